// KBREAD: the one key read of every program, and the keyboard flush.
//
// While it waits it keeps a clock (hh:mm:ss) on the screen when asked, and
// it catches the interrupt key and the command-processor key (key-table
// entries 48 and 49, as extended keys): each is handed to its dialog, and
// the wait goes on. Until a program installs the dialogs these keys are
// ignored.
//
// The terminal's ends are acted on here: the key script running out ends the
// program with status 3, SIGTERM/SIGHUP close everything and end it.
#pragma once

#include <functional>
#include <string_view>

#include "console/key.h"

namespace zelmir::console {

using KeyDialog = std::function<void()>;
// The dialogs for the interrupt key and the command-processor key; an empty
// function restores the default (the key is ignored).
void setInterruptKeyDialog(KeyDialog dialog);
void setCommandKeyDialog(KeyDialog dialog);

// Waits for a key and returns it. The screen is presented first. With
// clockRow > 0 the time is written at (clockRow, clockCol) every second, in
// the current attribute, and the cursor put back after each update. The
// interrupt and command-processor keys go to their dialogs and are not
// returned. A program without a terminal (a tool that met an error report)
// cannot ask: the message lines go to standard error and the program ends
// with status 1.
Key KBREAD(int clockRow = 0, int clockCol = 0);

// The same, with the two special keys given as key-table entries (raw
// bytes); an empty entry catches nothing. The dialogs use this to read
// their answer.
Key KBREAD(int clockRow, int clockCol, std::string_view interruptKey, std::string_view commandKey);

// Reads and discards keys until none is waiting.
void flushKeyboard();

}  // namespace zelmir::console
