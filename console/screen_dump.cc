/*
 * Renders a screen buffer as text in two passes over the same cells, first the characters and then
 * the attribute classes, with the cursor and clock line between them. The sign of waitSeconds
 * selects the heading and whether the wait is appended.
 */
#include "console/screen_dump.h"

#include <cstdio>

#include "console/cp437.h"

namespace zelmir::console {

char attributeClass(uint8_t attr) {
  // 0x78 has background 7 above foreground 0 and bit 3 set, giving X; 0x7F compares 7 with 7, so
  // it is only B.
  bool reverse = ((attr >> 4) & 7) > (attr & 7);
  bool bright = (attr & 8) != 0;
  return reverse ? (bright ? 'X' : 'R') : (bright ? 'B' : '.');
}

std::string clockText(int64_t seconds) {
  // The second modulo handles negative input: -1 becomes 86399, shown as 23:59:59.
  int64_t s = ((seconds % 86400) + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

std::string formatScreenDump(const VideoBuffer& screen, int number, int64_t clockSeconds,
                             int64_t waitSeconds) {
  // Indexed by the numeric value of the cursor shape, so the order must follow that enumeration.
  static constexpr const char* kShapes[] = {"hidden", "underline", "block"};
  std::string out = (waitSeconds < 0 ? "--- snap " : "--- wait ") + std::to_string(number) + " ---\n";
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) appendUtf8(out, cp437ToUnicode(screen.at(r, c).ch));
    out += '\n';
  }
  out += "cursor " + std::to_string(screen.cursorRow()) + "," + std::to_string(screen.cursorCol()) +
         " " + kShapes[static_cast<int>(screen.cursorShape())] + " time " + clockText(clockSeconds);
  if (waitSeconds >= 0) out += " wait " + std::to_string(waitSeconds);
  out += '\n';
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) out += attributeClass(screen.at(r, c).attr);
    out += '\n';
  }
  return out;
}

}  // namespace zelmir::console
