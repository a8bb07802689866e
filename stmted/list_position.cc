/*
 * Moves the cursor and the page of both windows by plain arithmetic, keeping top and row at 1 or
 * above.
 */
#include "stmted/list_position.h"

#include <algorithm>

namespace zelmir::stmted {

void FieldListPosition::up() {
  if (row > 1) --row;
  else if (top > 1) --top;
}

void FieldListPosition::down() {
  if (current() >= count) return;
  if (row < kListRows) ++row;
  else ++top;
}

void FieldListPosition::end() {
  top = std::max(1, count - 12);
  // With 20 entries top is 8 and row 13, entry 20; an empty list gives row 1, not 0.
  row = std::max(1, count - top + 1);
}

void FieldListPosition::pageUp() { top = std::max(1, top - 12); }

void FieldListPosition::pageDown() {
  if (top + kListRows > count) return;
  top += 11;
  row = std::min(row, count - top + 1);
}

void EditorPosition::up() {
  if (row > 1) --row;
  else if (top > 1) --top;
}

void EditorPosition::down() {
  if (current() >= kBufferLines) return;
  if (row < kPageRows) ++row;
  else ++top;
}

void EditorPosition::end(int firstEmpty) {
  top = std::max(1, firstEmpty - (kPageRows - 1));
  row = kPageRows;
}

void EditorPosition::pageUp() { top = std::max(1, top - 15); }

void EditorPosition::pageDown() {
  if (top + kPageRows > kBufferLines) return;
  top += 14;
  row = std::min(row, kBufferLines - top + 1);
}

}  // namespace zelmir::stmted
