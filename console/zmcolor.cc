/*
 * Computes attribute bytes from one shared colour state and scrolls or clears windows in the
 * console's video buffer. The attribute is worked out when a colour operation runs, so a
 * setColours call shows only after the next one. Clearing is a scroll by the full window height.
 */
#include "console/zmcolor.h"

#include <algorithm>

#include "console/console.h"

namespace zelmir::console {

ColourState& colourState() {
  // Created on first use, so callers need not care about initialisation order.
  static ColourState state;
  return state;
}

uint8_t currentAttribute() { return colourState().attr; }

void initColours(int fore, int back) {
  ColourState& s = colourState();
  s.fore = s.savedFore = fore;
  s.back = s.savedBack = back;
  normalColours();
}

void setColours(int fore, int back) {
  colourState().fore = fore;
  colourState().back = back;
}

// Colours come from a text file: anything outside 0..255 is cut to a byte,
// as the original's byte-wide attribute did.
uint8_t normalAttribute(int fore, int back) {
  // For 0..15 this keeps the top bit clear: fore 14, back 9 gives 1 * 16 + 14 = 30.
  if (back > 7) back -= 8;
  return static_cast<uint8_t>(back * 16 + fore);
}

uint8_t reverseAttribute(int fore, int back) {
  if (fore > 7) fore -= 8;
  return static_cast<uint8_t>(fore * 16 + back);
}

uint8_t brightAttribute(int fore, int back) {
  return normalAttribute(fore < 8 ? fore + 8 : fore, back);
}

void normalColours() { colourState().attr = normalAttribute(colourState().fore, colourState().back); }
void reverseColours() { colourState().attr = reverseAttribute(colourState().fore, colourState().back); }
void brightColours() { colourState().attr = brightAttribute(colourState().fore, colourState().back); }
void savedColours() {
  colourState().attr = normalAttribute(colourState().savedFore, colourState().savedBack);
}

void scrollWindow(int top, int left, int bottom, int right, int lines, int direction) {
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kRows);
  right = std::min(right, kCols);
  if (top > bottom || left > right) return;
  VideoBuffer& screen = theConsole().screen();
  const uint8_t attr = currentAttribute();
  const int height = bottom - top + 1;
  // At full height every source row falls outside the window, so all rows turn blank.
  if (lines <= 0 || lines >= height) lines = height;
  const Cell blank{' ', attr};
  // Up: row r takes row r + lines; down: row r takes row r - lines.
  for (int i = 0; i < height; ++i) {
    // Starts at the edge the text moves towards, so a row is read before it is overwritten: in
    // rows 1 to 5, up by 2 copies 3 to 1 first, down by 2 copies 3 to 5 first.
    const int row = direction == 1 ? top + i : bottom - i;
    const int from = direction == 1 ? row + lines : row - lines;
    const bool fromInside = from >= top && from <= bottom;
    for (int col = left; col <= right; ++col)
      screen.at(row, col) = fromInside ? screen.at(from, col) : blank;
  }
}

void clearWindow(int top, int left, int bottom, int right) {
  scrollWindow(top, left, bottom, right, 0, 1);
}

void clearScreen() { clearWindow(1, 1, kRows, kCols); }

int adapterType() {
  Console& console = theConsole();
  // The || binds tighter than ?:, and its left side keeps terminal() from being called when there
  // is none.
  return !console.hasTerminal() || console.terminal().hasColour() ? 1 : 0;
}

}  // namespace zelmir::console
