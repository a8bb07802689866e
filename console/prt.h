// PRT: writes text at the cursor in the current attribute, straight into the
// screen (nothing scrolls). Characters are code page 437 bytes.
#pragma once

#include <string_view>

namespace zelmir::console {

// Writes text from the cursor on in attribute A; cells continue on the next
// row after column 80, and cells past row 25, column 80 are dropped. The
// cursor goes behind the text: column + length, less 80 and one row down for
// every time it passes column 80; beyond row 25 it goes to row 25, column 1.
void PRT(std::string_view text);

// Cursor to (row, col), then PRT. Rows and columns are clamped to the screen.
void PRT(int row, int col, std::string_view text);

}  // namespace zelmir::console
