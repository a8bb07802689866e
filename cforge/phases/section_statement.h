// One statement of a statement section (and of the list statement and
// report loop procedures, which handle theirs the same way): a declaration
// goes to the declarations block; the statement is translated and its line
// written by its status; a statement that names a statement library is
// replaced by the library's lines, each of them handled the same way and
// written with the library's extra indentation.
#pragma once

#include <string_view>

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge {

// Handles `statement` at the writer's current indentation, in the block the
// writer is on (translator.block names it). A translator fault is reported
// as `errorPrefix` + message and the returned line is still written. The
// library state is closed again when the function returns.
void writeSectionStatement(GenerationContext& context, translate::TranslatorContext& translator,
                           translate::TranslatorServices& services, std::string_view statement,
                           std::string_view errorPrefix);

}  // namespace zelmir::cforge
