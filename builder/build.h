// `zelmir build REQUEST.json [-o FILE] [--compile]`: one complete program
// source in the request's dialect from a program's generation request. The
// steps (steps.h) run around CFORGE in the current directory (a
// workspace), each writing numbered lines into the numbers CFORGE leaves
// free; LINESORT puts them in order; the run-time library text follows.
// The request stays as it was, and two builds of one request give the same
// bytes.
#pragma once

#include <string>

namespace zelmir::builder {

struct BuildOptions {
  std::string request;   // the request file
  std::string output;    // "" for <program_name>.PRG in the current directory
  bool compile = false;  // compile and link an executable beside the source
  std::string cforge;    // the programs to run
  std::string linesort;
};

// Exit statuses of a build.
constexpr int kBuilt = 0;           // written (and compiled when asked)
constexpr int kRefused = 1;         // the request or the output was refused, or a step failed
constexpr int kAborted = 2;         // CFORGE took its abort end
constexpr int kWrittenWithFaults = 4;  // written, but not complete (see the messages)
constexpr int kCompileFailed = 5;   // written, but the compiler refused it or ran past its time limit
constexpr int kNotCompiled = 6;     // written whole, but --compile found no compiler for it (none, or FoxBASE)

// Wall time of the parts of a build, in seconds.
struct BuildTimes {
  double generation = 0;  // the steps and CFORGE
  double sorting = 0;     // LINESORT and the program file
  double compiling = 0;   // the compiler and linker
};

// Runs the build. Says on stdout where the program is, the faults and the
// executable; refusals and faults get one line each on stderr. Returns one
// of the statuses above.
int buildProgram(const BuildOptions& options, BuildTimes* times = nullptr);

}  // namespace zelmir::builder
