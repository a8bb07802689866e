// The program's one console: the video buffer everything draws into and the
// terminal that presents it. Single-threaded, like every program of the suite,
// so one process-wide instance stands in for the original's globals.
//
// Also the two program-wide exits every module may need: closing every file
// and ORLA channel, and leaving through the main menu.
#pragma once

#include <functional>
#include <memory>

#include "console/terminal.h"
#include "console/video_buffer.h"

namespace zelmir::console {

class Console {
 public:
  VideoBuffer& screen() { return screen_; }
  // REQUIRES: a terminal was set (startup does it).
  Terminal& terminal() { return *terminal_; }
  bool hasTerminal() const { return terminal_ != nullptr; }
  void setTerminal(std::unique_ptr<Terminal> terminal) { terminal_ = std::move(terminal); }
  // Presents the buffer on the terminal (no-op without a terminal).
  void present();

 private:
  VideoBuffer screen_;
  std::unique_ptr<Terminal> terminal_;
};

Console& theConsole();

// Registers a routine that closes a kind of resource (the numbered files,
// the ORLA channels ...). closeEverything() runs them all, in reverse order
// of registration; it is safe to call more than once.
void registerCloser(std::function<void()> closer);
void closeEverything();

// Leaves the program's work through the main menu. The launcher installs the
// menu; until one is installed, the program closes everything and ends with
// status 1.
using MainMenuHandler = std::function<void()>;
void setMainMenuHandler(MainMenuHandler handler);
[[noreturn]] void goToMainMenu();

}  // namespace zelmir::console
