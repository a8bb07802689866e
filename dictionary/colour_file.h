// The colour file <system>.CLR: 12 settings of 4 numbers each, read in the
// order setting 1 value 1, setting 1 value 2, ..., setting 12 value 4, as
// comma- or line-separated numbers. The writer puts one setting per line.
#pragma once

#include <array>
#include <string>

namespace zelmir::dictionary {

constexpr int kColourSettings = 12;
using ColourTable = std::array<std::array<int, 4>, kColourSettings>;

enum class ColourReadStatus { kOk, kMissing, kTruncated };

// Reads the 48 numbers (each a whole number -32768..32767; other values are
// a run-time error, as a number that does not fit).
ColourReadStatus readColourFile(const std::string& path, ColourTable& table);
void writeColourFile(const std::string& path, const ColourTable& table);

}  // namespace zelmir::dictionary
