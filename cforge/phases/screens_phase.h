// The screen phase (the driver's `screens` hook): for every screen of the
// program a get procedure read_<n> that walks the input fields in a loop
// and a say procedure say_<n> that displays every field; the fields'
// processing statements as procedures gs_/ss_ (Clipper) or as branches of
// one get_say procedure (FoxBASE); reference reads, key searches (program
// type 3) and the return block (program type 1); and, for a list screen,
// lred_<n> and lsay_<n> for the fields of its list area.
//
// Numbering: read_<n> starts at the screen-procedures block's number G and
// say_<n> at G + 30 x fields + 30; the next screen starts where the say
// procedure ended. A get procedure that would run into its say procedure's
// numbers (a field can take more than 30 lines) moves the say procedure to
// start after the get procedure's end, so that the sorted program keeps
// each procedure whole; a screen that fits keeps these numbers. The
// statement procedures go to the field-procedures block.
#pragma once

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge {

// Runs generateScreens() with a translator of its own.
void runScreensPhase(GenerationContext& context);

// Screens 1 to 10 in order up to the first empty name. Leaves the
// screen-procedures and field-procedures counters (and the field
// procedures' indentation) in context.blocks where the phase ended them.
void generateScreens(GenerationContext& context, translate::TranslatorContext& translator,
                     translate::TranslatorServices& services);

}  // namespace zelmir::cforge
