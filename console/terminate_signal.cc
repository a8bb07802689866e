/*
 * Records a termination signal in one flag that ordinary code polls later.
 */
#include "console/terminate_signal.h"

#include <csignal>

namespace zelmir::console {

namespace {
// volatile sig_atomic_t is the type a handler may store to while other code reads it.
volatile std::sig_atomic_t gSignal = 0;

extern "C" void onTerminateSignal(int signal) { gSignal = signal; }
}  // namespace

void installTerminateHandlers() {
  struct sigaction action {};
  action.sa_handler = onTerminateSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool terminateRequested() { return gSignal != 0; }
int terminateSignal() { return gSignal; }
void setTerminateRequest(int signal) { gSignal = signal; }

}  // namespace zelmir::console
