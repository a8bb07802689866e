#include "console/console.h"

#include <cstdlib>
#include <vector>

namespace zelmir::console {

void Console::present() {
  if (terminal_) terminal_->present(screen_);
}

Console& theConsole() {
  static Console console;
  return console;
}

namespace {
std::vector<std::function<void()>>& closers() {
  static std::vector<std::function<void()>> list;
  return list;
}
MainMenuHandler& mainMenuHandler() {
  static MainMenuHandler handler;
  return handler;
}
}  // namespace

void registerCloser(std::function<void()> closer) { closers().push_back(std::move(closer)); }

void closeEverything() {
  auto& list = closers();
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}

void setMainMenuHandler(MainMenuHandler handler) { mainMenuHandler() = std::move(handler); }

void goToMainMenu() {
  if (auto& handler = mainMenuHandler()) handler();
  // The handler hands the process over and does not come back; if it does,
  // or none is installed, end here.
  closeEverything();
  std::exit(1);
}

}  // namespace zelmir::console
