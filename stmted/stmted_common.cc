// The helpers every part of STMTED uses.
#include "console/console.h"
#include "console/field_input.h"
#include "console/messages.h"
#include "console/terminal.h"
#include "orla/orla3.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

// Sets what the program's inputs have in common and leaves the other members at their defaults;
// callers add to the result, as editLine does with maxLength and pickListKey.
FieldInput fieldAt(int row, int col, int type, int width, const std::string& start,
                   const std::string& prompt) {
  FieldInput f;
  f.row = row;
  f.column = col;
  f.type = type;
  f.width = width;
  f.start = start;
  f.prompt = prompt;
  f.clockRow = kClockRow;
  f.clockColumn = kClockCol;
  return f;
}

void display(int row, int col, int type, int width, const std::string& value) {
  FieldInput f = fieldAt(row, col, type, width, value);
  f.mode = field::kDisplay;
  fieldInput(f);
}

void message(const std::string& text) { showMessages("", text); }
void timedMessage(const std::string& text) { showMessages("", text, {.timed = true}); }

void bell() {
  // The console can run without a terminal, so the bell is skipped then.
  if (theConsole().hasTerminal()) theConsole().terminal().bell();
}

std::string processTitle(int process) {
  return std::string("SCREEN PROCESSING - ") + (process == kEdit ? "EDIT" : "DISPLAY");
}

void closeScreen(Stmted& s) {
  s.process.close();
  // The system file is open only for some screens. Clearing the flag afterwards lets a second call
  // skip it.
  if (s.systemOpen) s.system.close();
  s.systemOpen = false;
}

void leave() {
  orla::OrlaCloseAll();
  closeEverything();
  // Must be last: it does not come back, which the [[noreturn]] declaration relies on.
  goToMainMenu();
}

}  // namespace zelmir::stmted
