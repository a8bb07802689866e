// The statement buffer of one field and process: 300 lines of at most 100
// characters, each with the process-file key it was loaded from (empty when
// it was not loaded), and what saving it means for the process file.
//
// Stored keys stay with their buffer line: moving lines (insert, delete,
// block read) moves texts only, so that saving compares each line with the
// key that was loaded into its place.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "stmted/list_position.h"

namespace zelmir::stmted {

constexpr int kLineLength = 100;
constexpr int kMaxStoredLine = 255;  // the key holds the line number in one byte

class StatementBuffer {
 public:
  StatementBuffer() { clear(); }
  // 300 empty lines without keys.
  void clear();

  // Line n (1..300); "" outside the buffer.
  const std::string& line(int n) const;
  // Sets line n, cut to 100 characters (no-op outside the buffer).
  void setLine(int n, const std::string& text);
  const std::string& storedKey(int n) const;
  void setStoredKey(int n, const std::string& key);

  // The first empty line from n on; 300 when every line from n on is filled.
  int firstEmptyFrom(int n) const;
  // Line n - 1 .. 1 ending in ";" joined before line n, without separators.
  std::string statementEndingAt(int n) const;

  // Lines n .. 299 move down one place (line 300 is lost), line n empty.
  // Nothing when n is 300.
  void insertLine(int n);
  // Lines n + 1 .. 300 move up one place, line 300 empty.
  void deleteLine(int n);

  // The non-empty lines first .. last (either order), for a block file.
  std::vector<std::string> block(int first, int last) const;
  // Block read at line c: the lines from c to the last non-empty one move
  // aside, the given lines (empty ones skipped, each cut to 100) go in at c
  // as long as the free room lasts, and the moved lines follow them. No
  // line of the buffer is lost. Returns the number of lines read in.
  int readBlock(int c, const std::vector<std::string>& lines);

  // Whether the buffer holds only the marker: exactly one non-empty line,
  // and line 1, in upper case, is the command sign + "BEFORE".
  bool markerOnly(const std::string& commandSign) const;
  // The first non-empty line above 255, 0 when there is none.
  int firstUnstorableLine() const;

 private:
  std::array<std::string, kBufferLines> lines_;
  std::array<std::string, kBufferLines> keys_;
};

// What saving the buffer does to the process file: the stored keys to
// delete, then the keys to add, in this order. A line keeps its key only
// when the key is exactly the one it would be written as (its field,
// process, line number and text); every other stored key goes, so that the
// file afterwards holds exactly the buffer's lines under their numbers.
struct SavePlan {
  std::vector<std::string> deletes;
  std::vector<std::string> adds;
};
// REQUIRES: firstUnstorableLine() == 0 unless the buffer is the marker alone.
SavePlan planSave(const StatementBuffer& buffer, int fieldNumber, int process,
                  const std::string& commandSign);

}  // namespace zelmir::stmted
