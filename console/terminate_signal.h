// SIGTERM and SIGHUP: the handlers only set a flag; the key loop sees it
// (readKey returns kTerminate) and the program closes everything and ends.
#pragma once

namespace zelmir::console {

// Installs the handlers (without SA_RESTART, so that a blocked read wakes).
void installTerminateHandlers();
// True once SIGTERM or SIGHUP arrived.
bool terminateRequested();
// The signal that arrived (0 when none).
int terminateSignal();
// Sets or clears the flag as the handler would (tests, and the start-up).
void setTerminateRequest(int signal);

}  // namespace zelmir::console
