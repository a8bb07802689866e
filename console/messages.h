// The two message lines at the foot of the screen: row 24 (prompt line) and
// row 25 (message line). A message stays at least four seconds before
// anything replaces it: a new message, a field's prompt or a question. The
// state is the time each line was last written and whether it still carries
// a message.
#pragma once

#include <string_view>

namespace zelmir::console {

constexpr int kPromptRow = 24;
constexpr int kMessageRow = 25;
constexpr int kMessageSeconds = 4;

struct MessageOptions {
  bool noWait = false;  // no bell, pending keys are kept
  bool timed = false;   // wait the configured message delay, then clear both rows
};

// Shows row24 on row 24 and row25 on row 25, each centred in 80 columns in
// reverse video; an empty text leaves its row alone. A line that still
// carries a message younger than four seconds is waited for first. Then,
// unless noWait: the bell and the pending keys discarded. With timed: the
// message delay of the key table, then rows 24 and 25 cleared and both
// lines forgotten. Colours are normal afterwards.
void showMessages(std::string_view row24, std::string_view row25, MessageOptions options = {});

// The four-second rule for one row (24 or 25) about to be replaced: waits
// the rest of the four seconds (whole seconds) when it carries a younger
// message; the row then counts as free. Returns true when the row carried a
// message.
bool awaitMessageLine(int row);
// The same for both rows; true when either carried a message.
bool awaitMessageLines();

// Whether a row (24 or 25) still carries a message.
bool messageShown(int row);

// Clears rows 24 and 25 in the current attribute and forgets both lines.
void clearMessageLines();

// Writes text centred in 80 columns on a row, in the current attribute.
// This is not a message: the row's message state is not changed.
void writeCentred(int row, std::string_view text);

}  // namespace zelmir::console
