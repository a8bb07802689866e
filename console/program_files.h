// Finding the suite's program files for the hand-over: a program is found by
// its lower-case name where LocateProgramFile looks (the current directory,
// ZMRUN, beside the running executable).
#pragma once

#include <string>

namespace zelmir::console {

// The path of the program file for program ("DICTMT" looks for "dictmt"),
// or "" when there is none.
std::string locateProgram(const std::string& program);

// The path of the running executable.
std::string runningProgramPath();

}  // namespace zelmir::console
