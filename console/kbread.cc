/*
 * Reads keys for the program, handling the clock and the two special keys on the way. Each pass of
 * the loop draws the time, presents the screen and reads with a timeout that ends just after the
 * next second. Timeouts and special keys start another pass; an ordinary key is returned. The
 * dialogs are held in function statics shared by all reads, and stay until replaced.
 */
#include "console/kbread.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/key_table.h"
#include "console/prt.h"
#include "console/screen_dump.h"
#include "console/startup.h"

namespace zelmir::console {
namespace {

KeyDialog& interruptDialog() {
  static KeyDialog dialog;
  return dialog;
}
KeyDialog& commandDialog() {
  static KeyDialog dialog;
  return dialog;
}

// An extended key's entry is two raw bytes, a zero and the scan code, so a one-byte or empty entry
// never matches.
bool isSpecial(const Key& key, std::string_view entry) {
  return key.isExtended() && entry.size() == 2 && keyMatchesEntry(key, entry);
}

void showClock(int row, int col, double now) {
  VideoBuffer& screen = theConsole().screen();
  const int cursorRow = screen.cursorRow(), cursorCol = screen.cursorCol();
  PRT(row, col, clockText(static_cast<int64_t>(std::floor(now))));
  screen.setCursor(cursorRow, cursorCol);
}

}  // namespace

void setInterruptKeyDialog(KeyDialog dialog) { interruptDialog() = std::move(dialog); }
void setCommandKeyDialog(KeyDialog dialog) { commandDialog() = std::move(dialog); }


namespace {

// What the screen's message lines say, on standard error, then the end.
[[noreturn]] void endWithoutTerminal() {
  const VideoBuffer& screen = theConsole().screen();
  for (int row = 24; row <= 25; ++row) {
    std::string line;
    for (int col = 1; col <= kCols; ++col) line += static_cast<char>(screen.at(row, col).ch);
    // On a blank row npos + 1 wraps to 0, so the whole line is erased and nothing is printed.
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty()) std::fprintf(stderr, "%s\n", cp437ToUtf8(line).c_str());
  }
  endProgram(1);
}

}  // namespace

Key KBREAD(int clockRow, int clockCol) {
  const KeyTable& table = keyTable();
  return KBREAD(clockRow, clockCol, table.entry(kt::kInterrupt), table.entry(kt::kCommandProcessor));
}

Key KBREAD(int clockRow, int clockCol, std::string_view interruptKey, std::string_view commandKey) {
  Console& console = theConsole();
  if (!console.hasTerminal()) endWithoutTerminal();
  Terminal& terminal = console.terminal();
  for (;;) {
    int timeoutMs = -1;
    if (clockRow > 0) {
      // At 43200.25 the timeout is 750 + 1 ms; the extra one makes up for the truncation, which
      // could wake the loop before the second has changed.
      const double now = terminal.secondsSinceMidnight();
      showClock(clockRow, clockCol, now);
      // Wake just after the next whole second.
      timeoutMs = static_cast<int>((std::floor(now) + 1 - now) * 1000) + 1;
    }
    console.present();
    Key key;
    const ReadStatus status = terminal.readKey(key, timeoutMs);
    if (status == ReadStatus::kTimeout) continue;
    if (status != ReadStatus::kKey) {
      actOnReadStatus(status);  // ends the program
      continue;
    }
    if (isSpecial(key, interruptKey)) {
      if (interruptDialog()) interruptDialog()();
      continue;
    }
    if (isSpecial(key, commandKey)) {
      if (commandDialog()) commandDialog()();
      continue;
    }
    return key;
  }
}

// Reads the terminal directly, so interrupt and command keys are thrown away too, without their
// dialogs. Timeout 0 keeps it from waiting.
void flushKeyboard() {
  Console& console = theConsole();
  if (!console.hasTerminal()) return;
  Terminal& terminal = console.terminal();
  Key key;
  while (terminal.keyWaiting()) {
    if (terminal.readKey(key, 0) != ReadStatus::kKey) break;
  }
}

}  // namespace zelmir::console
