/*
 * Waits and clock readings go through the console's terminal, so a headless terminal's virtual
 * clock governs them too.
 */
#include "console/delay.h"

#include "console/console.h"

namespace zelmir::console {

void DELAY(int seconds) {
  Console& console = theConsole();
  if (seconds <= 0 || !console.hasTerminal()) return;
  console.present();
  console.terminal().waitSeconds(console.screen(), seconds);
}

double clockSeconds() {
  Console& console = theConsole();
  return console.hasTerminal() ? console.terminal().secondsSinceMidnight() : 0.0;
}

// Holds for spans under a day: from 86390 to 5 the difference is -86385, and adding 86400 gives
// 15.
double secondsSince(double since) {
  double elapsed = clockSeconds() - since;
  if (elapsed < 0) elapsed += 24 * 3600;  // the clock passed midnight
  return elapsed;
}

}  // namespace zelmir::console
