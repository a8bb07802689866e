// Writes the sorted lines without their first five characters, each with the
// end of line it was read with, then one end-of-file byte (26). A last input
// line without an end of line gets the one of the line before it (LF when it
// is the only line), so that the line written after it starts a line of its own.
//
// When the output is the input file itself, the lines go to a new file in the
// same directory that replaces the input only once it is complete and closed,
// so a failure on the way never loses the input.
#pragma once

#include <cstdint>
#include <string>

#include "linesort/line_table.h"

namespace zelmir::linesort {

enum class WriteStatus {
  kOk,
  kCannotCreate,  // the output (or its replacement file) could not be created
  kWriteError,    // a write, the close or the final rename failed
  kOutOfMemory,   // no memory to gather the lines in
};

// Writes the lines of text[0, size) that start at starts, in that order, to
// outputPath. replacesInput: outputPath names the input file. On kWriteError
// or kOutOfMemory the input is untouched and no replacement file is left
// behind (a new output may be incomplete).
// REQUIRES: each line has at least five characters before its end of line.
WriteStatus writeSorted(const char* text, size_t size, const LineStarts& starts,
                        const std::string& outputPath, bool replacesInput);

// True when the two names denote the same file: equal texts, or the same
// file on disk.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace zelmir::linesort
