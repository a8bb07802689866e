// `zelmir generate REQUEST.json [-o FILE]`: one command from a generation
// request to a program source. CFORGE runs on a copy of the request into a
// fresh source file, LINESORT puts its lines in order into
// <program>.PRG (or FILE), and the request stays as it was, so that a second
// run gives the same program.
#pragma once

#include <string>

namespace zelmir::tools {

struct GenerateOptions {
  std::string request;  // the request file
  std::string output;   // "" for <program_name>.PRG in the current directory
  std::string cforge;   // the programs to run
  std::string linesort;
};

// Runs the generation in the current directory (a workspace). Reports on
// stdout where the program is and how many faults the listing holds; a
// refusal or a failure gets one line on stderr. Returns the exit status:
// 0 the program is written (faults or not), 1 the request was refused or a
// step failed, 2 CFORGE took its abort end.
int generateProgram(const GenerateOptions& options);

}  // namespace zelmir::tools
