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

// The exit status of a generation.
constexpr int kGenerateWritten = 0;            // the program is written, no fault listed
constexpr int kGenerateRefused = 1;            // the request was refused or a step failed
constexpr int kGenerateAborted = 2;            // CFORGE took its abort end
constexpr int kGenerateWrittenWithFaults = 4;  // written, but the listing holds faults

// Runs the generation in the current directory (a workspace). A request
// named without its directory is looked for in the workspace, then in the
// data directory (request_lookup.h). Reports on stdout where the program is
// and how many faults the listing holds; a refusal or a failure gets one
// line on stderr. Returns one of the statuses above.
int generateProgram(const GenerateOptions& options);

}  // namespace zelmir::tools
