// The list phase (the driver's `lists` hook), after the screen phase: for
// every list screen whose list definition pages through entries, the list
// procedure list_<n> that calls the browser zmbrowse with the list's file,
// options and geometry, and the list statement procedures bls_<n>
// (statements before the list starts) and blp_<n> (before a list record is
// displayed) when such statements exist. The list procedures continue the
// screen-procedures block; the statement procedures go to the
// field-procedures block.
#pragma once

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge {

// Runs generateLists() with a translator of its own.
void runListsPhase(GenerationContext& context);

// Screens 1 to 10 up to the first empty name; a screen whose layout file
// does not exist is passed over without a message. Leaves the counters of
// both blocks in context.blocks.
void generateLists(GenerationContext& context, translate::TranslatorContext& translator,
                   translate::TranslatorServices& services);

}  // namespace zelmir::cforge
