// The fatal ORLA report of ORLA3: a full screen that lists the module's
// request block as the failing call left it, waits for a key and ends the
// program after closing every file and ORLA channel.
#pragma once

#include <string>
#include <vector>

namespace zelmir::orla {

// The running program's name for the report's first line (each main
// program sets its own at start; empty until then).
void setOrlaProgramName(const std::string& name);
const std::string& orlaProgramName();

// The module's own text for an error code (codes 1 to 26, message block 5);
// "" for any other code.
std::string orlaFatalText(int code);

// The lines of the report for code and the module's request block, as they
// are printed (long lines run on to the next rows).
std::vector<std::string> orlaFatalLines(int code);

// Clears the screen, rings the bell, prints the report in white on black
// from row 1, waits for a key, closes everything and ends the program.
// REQUIRES: the console has a terminal.
[[noreturn]] void OrlaFatal(int code);

}  // namespace zelmir::orla
