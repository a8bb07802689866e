// The input of LINESORT: the whole file in one buffer and an index of its
// lines. A line keeps its end of line (LF or CR LF) so that it is written
// with it; a byte 26 ends the input, so a sorted output can be sorted again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelmir::linesort {

// Every line must hold at least this many characters before its end of line:
// they are its sort key and are dropped on output.
constexpr size_t kKeyLength = 5;

struct LineTable {
  std::string text;              // the input up to the first byte 26
  std::vector<uint64_t> starts;  // start of each line in text; plus one entry at the end

  size_t size() const { return starts.empty() ? 0 : starts.size() - 1; }
  const char* line(size_t i) const { return text.data() + starts[i]; }
  size_t lineLength(size_t i) const { return starts[i + 1] - starts[i]; }  // with its end of line
};

enum class ReadStatus { kOk, kCannotOpen, kReadError, kShortLine };

// Reads the file at path into table.
// kOk: table holds every line. kCannotOpen / kReadError: the file could not
// be opened or read. kShortLine: line number *badLine (counted from 1) has
// fewer than five characters before its end of line. On failure table is
// left in an unspecified state.
ReadStatus readLineTable(const std::string& path, LineTable& table, size_t* badLine);

// Splits text into lines (exposed for tests). Returns false with *badLine set
// when a line is shorter than the key.
bool indexLines(LineTable& table, size_t* badLine);

}  // namespace zelmir::linesort
