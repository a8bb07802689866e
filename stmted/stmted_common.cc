// The helpers every part of STMTED uses.
#include "console/console.h"
#include "console/field_input.h"
#include "console/messages.h"
#include "console/terminal.h"
#include "orla/orla3.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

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
  // Given up only once the file is closed: the lock is on the file itself.
  s.hold.release();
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
