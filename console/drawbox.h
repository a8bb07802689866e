// DRAWBOX: box outlines in single or double lines, merged with the line
// characters already on the screen so that boxes and lines that meet form
// proper junctions, while text under an outline stays readable.
//
// Line characters are the code page 437 set 179..218. Each has arms (up,
// down, left, right), each arm single or double. A merge joins the arms of
// both characters; see mergeLineChar.
#pragma once

#include <cstdint>
#include <functional>

namespace zelmir::console {

// The box characters.
namespace boxch {
constexpr uint8_t kSingleTopLeft = 218, kSingleHorizontal = 196, kSingleTopRight = 191,
                  kSingleVertical = 179, kSingleBottomRight = 217, kSingleBottomLeft = 192;
constexpr uint8_t kDoubleTopLeft = 201, kDoubleHorizontal = 205, kDoubleTopRight = 187,
                  kDoubleVertical = 186, kDoubleBottomRight = 188, kDoubleBottomLeft = 200;
}  // namespace boxch

// Draws the outline of (top, left)-(bottom, right): corners, horizontal lines
// between them on the top and bottom rows, vertical lines on the left and
// right columns. top == bottom draws a horizontal line, left == right a
// vertical one. Lines are double when the double-line flag is set (the flag
// is then cleared), else single. Cells get the attribute B*16 + F of the
// colour state unless they keep text; cells outside the screen are skipped.
void DRAWBOX(int top, int left, int bottom, int right);
// The same with an explicit attribute (the error screen draws white on black).
void DRAWBOX(int top, int left, int bottom, int right, uint8_t attr);

// The cells of that outline as DRAWBOX draws them, each with its line
// character and the inward arm a merge keeps (0: all arms); a designer
// drawing into a picture of its own merges them with mergeLineChar.
using BoxCellVisitor = std::function<void(int row, int col, uint8_t ch, char inward)>;
void forEachBoxCell(int top, int left, int bottom, int right, bool doubleLines, const BoxCellVisitor& draw);

// Double lines for the next box only.
void setDoubleLineBox();
bool doubleLineBoxSet();

// The character that results when `drawn` is drawn over `existing`:
// - existing blank or 0: drawn;
// - existing outside 179..218: existing (lines pass under text);
// - otherwise the line character with the union of both arm sets. A straight
//   `drawn` at the end of a side counts only with its inward arm (`inward`
//   names it: 'U', 'D', 'L' or 'R'). Where both have an arm, the drawn style
//   wins; where the character set has no character for the mix of styles,
//   the nearest one is taken, preferring double lines.
// A `drawn` outside 179..218 simply replaces existing.
uint8_t mergeLineChar(uint8_t existing, uint8_t drawn, char inward = 0);

}  // namespace zelmir::console
