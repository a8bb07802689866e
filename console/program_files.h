// Finding the suite's program files. A program is found by its lower-case
// name in the current directory, then in each directory of ZMRUN (separated
// by ';' or ':'), then beside the running executable.
#pragma once

#include <string>

namespace zelmir::console {

// The path of the executable file for program ("DICTMT" looks for
// "dictmt"), or "" when none of the places holds one.
std::string locateProgram(const std::string& program);

// The path of the running executable.
std::string runningProgramPath();

}  // namespace zelmir::console
