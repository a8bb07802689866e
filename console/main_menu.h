// The main menu every interactive program ends its work in: options A to J
// start the suite's programs in place of the running one, X ends the user's
// work and leaves ZELMIR1.BAT for the launcher.
#pragma once

#include <string>

namespace zelmir::console {

struct MenuEntry {
  char key;
  const char* text;
  const char* program;  // "SYSTEM" for the end of the session
  int row;
  int col;
};

constexpr int kMenuEntries = 11;
extern const MenuEntry kMainMenu[kMenuEntries];

// Shows the menu and never returns: the chosen program replaces the running
// one, or the session ends. runningProgram is the name of the running
// program ("DICTMT" ...), so that choosing it starts it again from the
// beginning.
[[noreturn]] void showMainMenu(const std::string& runningProgram);

// Makes showMainMenu the program's way to the main menu (goToMainMenu).
void installMainMenu(const std::string& runningProgram);

}  // namespace zelmir::console
