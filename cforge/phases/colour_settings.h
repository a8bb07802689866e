// The colour settings block of section 1: the generated program's colour
// variables set from the system's colour table <system>.CLR (12 settings of
// 4 numbers: foreground, intensity, background and one unused), or from a
// default table built on the installation's own colours when the system
// has none. Each setting is built as a statement of the statement language
// and sent through the translator, so the variable names come from the
// keyword table; the lines are written whatever the translator says.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge {

constexpr int kColourSettings = 12;
constexpr int kColourValues = 4;
constexpr int kUnderlineCode = 14;  // stands for the colour "underline" (8)

using ColourTable = std::array<std::array<int, kColourValues>, kColourSettings>;

// The table used without a .CLR file, from the configured foreground and
// background colour codes (FD01 lines 12 and 13).
ColourTable defaultColourTable(int foreground, int background);

// Reads the 48 numbers of a colour file, setting by setting (numbers
// separated by commas or line ends). Returns false, leaving `table` alone,
// when the file does not exist. A file with fewer numbers is the run-time
// error "input past end of file" (62); an item that is not a number reads
// as 0, and values beyond the range of an integer are held at its ends.
bool readColourFile(const std::string& path, ColourTable& table);

// The colour name of a code: 0..8 black, blue, green, cyan, red, magenta,
// brown, white, underline. Empty for any other code.
std::string colourName(int code);

// The statements of the block, in order: settings 1 to 9, setting 10 joined
// with setting 11, and the final SET COLOR line, each with `commandSign`
// for the command sign. Every value 14 of the table counts as 8.
std::vector<std::string> colourStatements(const ColourTable& table, char commandSign);

// Writes the block at the writer's current indentation: an empty line, each
// statement translated and written after one blank, an empty line. Reads
// <data directory><system name>.CLR or uses the default table. A colour
// code without a name is reported to the error listing (and written as an
// empty name); translator messages are not reported.
void writeColourSettings(GenerationContext& context, translate::TranslatorContext& translator,
                         translate::TranslatorServices& services);

}  // namespace zelmir::cforge
