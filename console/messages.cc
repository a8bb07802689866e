/*
 * Writes messages on the prompt and message lines and sees that each stays readable for a minimum
 * time. A line's state records that a message stands there and since when. A new text for that
 * line first waits out what is left of that time, while clearing the lines drops the state without
 * a wait.
 */
#include "console/messages.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/delay.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/prt.h"
#include "console/text_functions.h"
#include "console/zmcolor.h"

namespace zelmir::console {
namespace {

struct LineState {
  bool shown = false;
  double writtenAt = 0;
};

LineState& line(int row) {
  // Any row other than kMessageRow uses the prompt line's slot.
  static LineState lines[2];
  return lines[row == kMessageRow ? 1 : 0];
}

std::string centred(std::string_view text) {
  std::string out;
  CENTER(std::string(text), out, kCols);
  return out;
}

}  // namespace

void writeCentred(int row, std::string_view text) { PRT(row, 1, centred(text)); }

bool messageShown(int row) { return line(row).shown; }

bool awaitMessageLine(int row) {
  LineState& state = line(row);
  if (!state.shown) return false;
  const double left = kMessageSeconds - secondsSince(state.writtenAt);
  // The rest is rounded up to whole seconds: 2.3 left becomes 3, where truncation would cut the
  // message short.
  if (left > 0) DELAY(static_cast<int>(std::ceil(left)));
  state.shown = false;
  return true;
}

bool awaitMessageLines() {
  // Two separate statements, since a single || would skip the second wait whenever the first
  // returned true.
  const bool prompt = awaitMessageLine(kPromptRow);
  const bool message = awaitMessageLine(kMessageRow);
  return prompt || message;
}

void clearMessageLines() {
  clearWindow(kPromptRow, 1, kMessageRow, kCols);
  line(kPromptRow) = LineState{};
  line(kMessageRow) = LineState{};
}

void showMessages(std::string_view row24, std::string_view row25, MessageOptions options) {
  const int rows[2] = {kPromptRow, kMessageRow};
  const std::string_view texts[2] = {row24, row25};
  // Both lines wait first, so that neither new text shows beside an old
  // message and both count their four seconds from the same moment.
  for (int i = 0; i < 2; ++i)
    if (!texts[i].empty()) awaitMessageLine(rows[i]);
  for (int i = 0; i < 2; ++i) {
    if (texts[i].empty()) continue;
    reverseColours();
    writeCentred(rows[i], texts[i]);
    normalColours();
    line(rows[i]) = LineState{true, clockSeconds()};
  }
  Console& console = theConsole();
  // noWait skips the bell and the dropping of keys typed ahead, but not the wait for an older
  // message above.
  if (!options.noWait && console.hasTerminal()) {
    console.present();
    console.terminal().bell();
    flushKeyboard();
  }
  if (options.timed) {
    DELAY(keyTable().messageDelay);
    // Clearing resets both states, so the next message need not wait.
    clearMessageLines();
  }
}

}  // namespace zelmir::console
