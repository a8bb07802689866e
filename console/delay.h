// DELAY: waits whole seconds on the program's one clock. The screen is
// presented first, so that what the wait is for can be seen.
#pragma once

namespace zelmir::console {

// Waits `seconds` whole seconds; 0 or less returns at once. Without a
// terminal it does nothing.
void DELAY(int seconds);

// The program's clock in seconds since midnight (0 without a terminal).
double clockSeconds();

// Seconds from `since` to now on the clock, across midnight.
double secondsSince(double since);

}  // namespace zelmir::console
