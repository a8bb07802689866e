// The helpers every screen of DICTMT uses.
#include "console/console.h"
#include "console/messages.h"
#include "dictmt/dictmt.h"
#include "orla/orla3.h"

namespace zelmir::dictmt {

using namespace console;

void clearValue(int row, int col, int type, int width) {
  // Takes the same place, type and width as the display call, so exactly the shown value is
  // cleared.
  FieldInput f = fieldAt(row, col, type, width, "");
  f.mode = field::kClear;
  fieldInput(f);
}

std::string number(int value) { return std::to_string(value); }

void message(const std::string& text) { showMessages("", text); }
void noWaitMessage(const std::string& text) { showMessages("", text, {.noWait = true}); }
void timedMessage(const std::string& text) { showMessages("", text, {.timed = true}); }

void leave() {
  // The menu call comes last: this function is declared noreturn, so nothing after it may be
  // relied on.
  orla::OrlaCloseAll();
  closeEverything();
  goToMainMenu();
}

}  // namespace zelmir::dictmt
