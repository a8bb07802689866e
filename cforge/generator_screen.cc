/*
 * Draws generation progress and the error report on the shared console, and polls the keyboard for
 * Tab. Text goes to the console and is presented at once, while the bell and key reading are
 * skipped when no terminal is attached.
 */
#include "cforge/generator_screen.h"

#include "console/console.h"
#include "console/key.h"
#include "console/prt.h"
#include "console/startup.h"
#include "console/zmcolor.h"

namespace zelmir::cforge {

using namespace zelmir::console;

void ConsoleGeneratorScreen::showText(int row, int col, std::string_view text) {
  normalColours();
  PRT(row, col, text);
  theConsole().present();
}

void ConsoleGeneratorScreen::showError(std::string_view message) {
  Console& console = theConsole();
  if (console.hasTerminal()) console.terminal().bell();
  normalColours();
  clearWindow(21, 1, 24, 80);
  brightColours();
  PRT(22, 1, "FATAL ERROR IN GENERATION CYCLE ");
  normalColours();
  PRT(message);
  console.present();
}

bool ConsoleGeneratorScreen::abortRequested() {
  Console& console = theConsole();
  if (!console.hasTerminal()) return false;
  Terminal& terminal = console.terminal();
  bool tab = false;
  Key key;
  if (headlessRun()) {
    // The scripted user types one key for every line written, so that a
    // script can abort after a chosen number of lines.
    const ReadStatus status = terminal.readKey(key, 0);
    if (status == ReadStatus::kTerminate) actOnReadStatus(status);
    return status == ReadStatus::kKey && key == Key::plain(kTab);
  }
  // The queue is drained even after Tab was found, so keys typed around it do not wait for the
  // next poll: with x, Tab, y waiting, three keys are read and the result is true.
  while (terminal.keyWaiting()) {
    const ReadStatus status = terminal.readKey(key, 0);
    if (status == ReadStatus::kTerminate) actOnReadStatus(status);
    if (status != ReadStatus::kKey) break;
    if (key == Key::plain(kTab)) tab = true;
  }
  return tab;
}

}  // namespace zelmir::cforge
