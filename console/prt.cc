/*
 * Writes text straight into the cells of the console's screen buffer and then works out the cursor
 * by arithmetic. The positioned form sets the cursor and calls the other.
 */
#include "console/prt.h"

#include "console/console.h"
#include "console/zmcolor.h"

namespace zelmir::console {

void PRT(std::string_view text) {
  VideoBuffer& screen = theConsole().screen();
  const uint8_t attr = currentAttribute();
  const int row = screen.cursorRow();
  const int col = screen.cursorCol();
  // Offset of the cell from the top left corner; the screen ends at 2000.
  long offset = static_cast<long>(row - 1) * kCols + (col - 1);
  for (char c : text) {
    // Only the writing stops here; the cursor below still counts the full text length.
    if (offset >= kRows * kCols) break;
    screen.at(static_cast<int>(offset / kCols) + 1, static_cast<int>(offset % kCols) + 1) =
        Cell{static_cast<uint8_t>(c), attr};
    ++offset;
  }
  long newRow = row;
  // From column 76, 10 characters give 86: 85 / 80 adds one row and 85 % 80 + 1 is column 6.
  long newCol = col + static_cast<long>(text.size());
  newRow += (newCol - 1) / kCols;
  newCol = (newCol - 1) % kCols + 1;
  if (newRow > kRows) {
    newRow = kRows;
    newCol = 1;
  }
  screen.setCursor(static_cast<int>(newRow), static_cast<int>(newCol));
}

void PRT(int row, int col, std::string_view text) {
  theConsole().screen().setCursor(row, col);
  PRT(text);
}

}  // namespace zelmir::console
