#include "linesort/mapped_input_guard.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace zelmir::linesort {
namespace {

// The handler may use only what is safe in a signal: a fixed buffer, write,
// unlink and _exit.
char pendingOutput[4096];
std::atomic<bool> pendingSet{false};

void onBusError(int) {
  if (pendingSet.load()) ::unlink(pendingOutput);
  static const char message[] = "linesort: the input changed while it was read\n";
  ssize_t ignored = ::write(STDERR_FILENO, message, sizeof message - 1);
  (void)ignored;
  ::_exit(1);
}

}  // namespace

void guardMappedInput() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = onBusError;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, nullptr);
}

void setPendingOutput(const std::string& path) {
  pendingSet.store(false);
  if (path.empty() || path.size() >= sizeof pendingOutput) return;
  std::memcpy(pendingOutput, path.c_str(), path.size() + 1);
  pendingSet.store(true);
}

}  // namespace zelmir::linesort
