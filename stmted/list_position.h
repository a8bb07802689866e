// The cursor arithmetic of STMTED's two windows, apart from the screen: the
// field list (14 rows) and the statement editor's page (17 rows over the
// 300-line buffer). Lines, entries and rows count from 1.
#pragma once

namespace zelmir::stmted {

constexpr int kListRows = 14;

// The field list: `count` entries, `top` the entry on row 1, `row` the
// cursor's row. The cursor always stands on an existing entry.
struct FieldListPosition {
  int count = 0;
  int top = 1;
  int row = 1;
  int current() const { return top + row - 1; }
  // Up at row 1 scrolls back one entry while there is one.
  void up();
  // Down when a next entry exists; at row 14 the page scrolls.
  void down();
  void home() { top = row = 1; }
  // The page from entry count - 12 (not before 1), so that the last entry
  // stands on row 13 and row 14 stays empty; the cursor on the last entry.
  void end();
  // The top entry 12 back (not before entry 1); the row stays.
  void pageUp();
  // When the entry 14 below the top exists, the top moves 11 forward; the
  // cursor row stays unless that would put it past the last entry.
  void pageDown();
};

constexpr int kBufferLines = 300;
constexpr int kPageRows = 17;

// The editor's page over the buffer: `top` the line on row 1.
struct EditorPosition {
  int top = 1;
  int row = 1;
  int current() const { return top + row - 1; }
  void up();
  void down();
  void home() { top = row = 1; }
  // With e the first empty line from the current one on (300 when there
  // is none): the top becomes e - 16 (not below 1) and the cursor row 17.
  void end(int firstEmpty);
  // 15 lines back (not before line 1).
  void pageUp();
  // 14 lines forward when top + 17 does not pass line 300; the cursor
  // stays within the buffer.
  void pageDown();
};

}  // namespace zelmir::stmted
