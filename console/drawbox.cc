#include "console/drawbox.h"

#include <array>

#include "console/console.h"
#include "console/zmcolor.h"

namespace zelmir::console {
namespace {

// Arms of a line character: two bits each for up, down, left and right,
// 0 = none, 1 = single, 2 = double.
enum Arm { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
using Arms = std::array<uint8_t, 4>;

constexpr uint8_t kFirstLine = 179, kLastLine = 218;

// Indexed by character - 179: up, down, left, right.
constexpr std::array<Arms, kLastLine - kFirstLine + 1> kArms = {{
    {1, 1, 0, 0},  // 179 │
    {1, 1, 1, 0},  // 180 ┤
    {1, 1, 2, 0},  // 181 ╡
    {2, 2, 1, 0},  // 182 ╢
    {0, 2, 1, 0},  // 183 ╖
    {0, 1, 2, 0},  // 184 ╕
    {2, 2, 2, 0},  // 185 ╣
    {2, 2, 0, 0},  // 186 ║
    {0, 2, 2, 0},  // 187 ╗
    {2, 0, 2, 0},  // 188 ╝
    {2, 0, 1, 0},  // 189 ╜
    {1, 0, 2, 0},  // 190 ╛
    {0, 1, 1, 0},  // 191 ┐
    {1, 0, 0, 1},  // 192 └
    {1, 0, 1, 1},  // 193 ┴
    {0, 1, 1, 1},  // 194 ┬
    {1, 1, 0, 1},  // 195 ├
    {0, 0, 1, 1},  // 196 ─
    {1, 1, 1, 1},  // 197 ┼
    {1, 1, 0, 2},  // 198 ╞
    {2, 2, 0, 1},  // 199 ╟
    {2, 0, 0, 2},  // 200 ╚
    {0, 2, 0, 2},  // 201 ╔
    {2, 0, 2, 2},  // 202 ╩
    {0, 2, 2, 2},  // 203 ╦
    {2, 2, 0, 2},  // 204 ╠
    {0, 0, 2, 2},  // 205 ═
    {2, 2, 2, 2},  // 206 ╬
    {1, 0, 2, 2},  // 207 ╧
    {2, 0, 1, 1},  // 208 ╨
    {0, 1, 2, 2},  // 209 ╤
    {0, 2, 1, 1},  // 210 ╥
    {2, 0, 0, 1},  // 211 ╙
    {1, 0, 0, 2},  // 212 ╘
    {0, 1, 0, 2},  // 213 ╒
    {0, 2, 0, 1},  // 214 ╓
    {2, 2, 1, 1},  // 215 ╫
    {1, 1, 2, 2},  // 216 ╪
    {1, 0, 1, 0},  // 217 ┘
    {0, 1, 0, 1},  // 218 ┌
}};

bool isLineChar(uint8_t c) { return c >= kFirstLine && c <= kLastLine; }

// The line character with exactly these arms, or the nearest one: the same
// arms present, fewest arms in the other style, then most double arms.
uint8_t charWithArms(const Arms& want) {
  // Stays 0 only if no character has the wanted set of arms. Merges do not get there: the old
  // character brings at least two arms, and each combination of two or more is in the table.
  uint8_t best = 0;
  int bestMismatch = 5, bestDouble = -1;
  for (size_t i = 0; i < kArms.size(); ++i) {
    const Arms& have = kArms[i];
    int mismatch = 0, doubles = 0;
    bool samePresence = true;
    for (int a = 0; a < 4; ++a) {
      if ((have[a] != 0) != (want[a] != 0)) samePresence = false;
      if (have[a] != want[a]) ++mismatch;
      if (have[a] == 2) ++doubles;
    }
    if (!samePresence) continue;
    // Up and right double with down and left single differs from ┼, ╫, ╪ and ╬ in two arms each; ╬
    // wins with four double arms.
    if (mismatch < bestMismatch || (mismatch == bestMismatch && doubles > bestDouble)) {
      best = static_cast<uint8_t>(kFirstLine + i);
      bestMismatch = mismatch;
      bestDouble = doubles;
    }
  }
  return best;
}

bool& doubleLineFlag() {
  static bool flag = false;
  return flag;
}

void drawCell(int row, int col, uint8_t ch, char inward, uint8_t attr) {
  VideoBuffer& screen = theConsole().screen();
  if (!VideoBuffer::inside(row, col)) return;
  Cell& cell = screen.at(row, col);
  // mergeLineChar would keep the text as well, but returning here also spares the attribute of the
  // cell.
  if (cell.ch != ' ' && cell.ch != 0 && !isLineChar(cell.ch)) return;  // text stays
  cell = Cell{mergeLineChar(cell.ch, ch, inward), attr};
}

}  // namespace

uint8_t mergeLineChar(uint8_t existing, uint8_t drawn, char inward) {
  // A blank takes the whole character, even at the end of a line, because there is nothing to
  // join.
  if (existing == ' ' || existing == 0 || !isLineChar(drawn)) return drawn;
  if (!isLineChar(existing)) return existing;
  Arms arms = kArms[drawn - kFirstLine];
  const Arms& old = kArms[existing - kFirstLine];
  const int keep = inward == 'U' ? kUp : inward == 'D' ? kDown : inward == 'L' ? kLeft
                 : inward == 'R' ? kRight : -1;
  // At an end only the arm pointing into the line counts. │ with 'D' over ─ keeps just its down
  // arm, and the union is ┬; with both arms it would be ┼.
  if (keep >= 0) {
    for (int a = 0; a < 4; ++a)
      if (a != keep) arms[a] = 0;
  }
  // The old arms fill only the gaps, so the drawn style wins where both have an arm: ║ over ┤
  // gives ╢.
  for (int a = 0; a < 4; ++a)
    if (arms[a] == 0) arms[a] = old[a];
  return charWithArms(arms);
}

void setDoubleLineBox() { doubleLineFlag() = true; }
bool doubleLineBoxSet() { return doubleLineFlag(); }

// Foreground 14 on background 1 gives 1 * 16 + 14 = 30, the attribute 0x1E.
void DRAWBOX(int top, int left, int bottom, int right) {
  const ColourState& s = colourState();
  DRAWBOX(top, left, bottom, right, static_cast<uint8_t>(s.back * 16 + s.fore));
}

void forEachBoxCell(int top, int left, int bottom, int right, bool dbl, const BoxCellVisitor& draw) {
  using namespace boxch;
  if (top > bottom || left > right) return;
  const uint8_t horizontal = dbl ? kDoubleHorizontal : kSingleHorizontal;
  const uint8_t vertical = dbl ? kDoubleVertical : kSingleVertical;

  if (top == bottom) {  // a horizontal line; its ends join only inwards
    for (int col = left; col <= right; ++col) {
      const char inward = left == right ? 0 : col == left ? 'R' : col == right ? 'L' : 0;
      draw(top, col, horizontal, inward);
    }
    return;
  }
  if (left == right) {  // a vertical line
    for (int row = top; row <= bottom; ++row) {
      const char inward = row == top ? 'D' : row == bottom ? 'U' : 0;
      draw(row, left, vertical, inward);
    }
    return;
  }
  draw(top, left, dbl ? kDoubleTopLeft : kSingleTopLeft, 0);
  draw(top, right, dbl ? kDoubleTopRight : kSingleTopRight, 0);
  draw(bottom, right, dbl ? kDoubleBottomRight : kSingleBottomRight, 0);
  draw(bottom, left, dbl ? kDoubleBottomLeft : kSingleBottomLeft, 0);
  for (int col = left + 1; col < right; ++col) {
    draw(top, col, horizontal, 0);
    draw(bottom, col, horizontal, 0);
  }
  for (int row = top + 1; row < bottom; ++row) {
    draw(row, left, vertical, 0);
    draw(row, right, vertical, 0);
  }
}

void DRAWBOX(int top, int left, int bottom, int right, uint8_t attr) {
  const bool dbl = doubleLineFlag();
  doubleLineFlag() = false;
  forEachBoxCell(top, left, bottom, right, dbl,
                 [attr](int row, int col, uint8_t ch, char inward) { drawCell(row, col, ch, inward, attr); });
}

}  // namespace zelmir::console
