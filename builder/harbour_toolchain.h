// The Clipper-compatible compiler a user has installed, found as a user's
// install is found: the setting ZELMIR_HARBOUR naming a toolchain
// directory with bin/hbmk2 (and bin/harbour), else hbmk2 on PATH. The
// project copies nothing from it and works without it.
#pragma once

#include <string>

namespace zelmir::builder {

struct HarbourToolchain {
  std::string hbmk2;    // the compile-and-link driver; "" when none is found
  std::string harbour;  // the compiler alone; "" when none is found
  bool found() const { return !hbmk2.empty(); }
};

HarbourToolchain findHarbourToolchain();

// Compiles and links `source` into an executable beside it, named after its
// stem, with the platform module the build writes for it (file names in
// upper case, as DOS gave them; nothing of it is left beside the source).
// Returns "" when done, else the compiler's messages (or a line saying why
// it did not run).
// The compiler runs at most `seconds`; one that is still running then is
// stopped and `timedOut` set.
std::string compileProgram(const HarbourToolchain& toolchain, const std::string& source,
                           std::string& executable, int seconds, bool& timedOut);

// The compiler's time limit in seconds: the setting ZELMIR_COMPILE_TIMEOUT
// (a whole number of seconds above 0), else 600. `problem` says what is
// wrong with a setting that is not such a number (the default is taken).
constexpr int kDefaultCompileSeconds = 600;
int compileTimeLimit(std::string& problem);

// The compiler's syntax check with warnings as errors (harbour -s -m -q0
// -es2). Returns "" when it passes, else its messages.
std::string checkSyntax(const HarbourToolchain& toolchain, const std::string& source);

}  // namespace zelmir::builder
