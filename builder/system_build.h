// `zelmir build SYSTEM`: every program of a system (the generation requests
// of the data directory that name it), each built as `zelmir build REQUEST
// --compile` builds it, several at once, and only those whose inputs
// changed since their last good build (build_stamp.h). Each program runs
// in a process of its own, so that their ORLA channels and files never
// meet. Menu option H runs the same code, so the command and the menu say
// the same.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zelmir::builder {

struct SystemBuildOptions {
  std::string system;
  std::string program;  // "": every program of the system; else only this one
  int jobs = 0;         // programs built at once; 0: as many as the machine has cores
  std::string zelmir;   // the program that builds one request
  std::string cforge;   // the build's own programs, part of every program's inputs
  std::string linesort;
};

enum class ProgramStatus { kBuilt, kUpToDate, kFaults, kCompileFailed, kAborted, kRefused };

struct ProgramResult {
  size_t index = 0;      // its place in the system's order, from 0
  std::string program;   // the program's name
  std::string request;   // its request file
  ProgramStatus status = ProgramStatus::kRefused;
  std::string detail;    // what the line says after the status
  std::string messages;  // what the program's build printed (empty when it was up to date)
};

struct SystemBuildReport {
  std::string refusal;  // nothing was built: why ("" when the programs ran)
  std::vector<ProgramResult> programs;  // in the system's order: the master first
  int exitStatus = 0;
};

// "built", "up to date", "faults", "compiler refused", "aborted", "refused".
const char* statusWord(ProgramStatus status);
// The exit status of `zelmir build REQUEST` a status stands for: 0 built or
// up to date, 4 faults, 5 compiler refused, 2 aborted, 1 refused.
int exitStatusOf(ProgramStatus status);
// The worse of two exit statuses: refused (1), aborted (2), compiler
// refused (5), faults (4), built (0), in that order.
int worseExitStatus(int a, int b);

// The line of one program: name, status and detail in columns.
std::string resultLine(const ProgramResult& result);
// The closing line: "SHOP: 5 programs: 2 built, 3 up to date", or, when
// nothing was built, "SHOP: 5 programs up to date, nothing built".
std::string summaryLine(const std::string& system, const SystemBuildReport& report);

// The system's programs in the order they are built (the master first):
// name and request path. Empty with `message` when there are none.
struct SystemProgram {
  std::string name;
  std::string request;
};
std::vector<SystemProgram> systemPrograms(const std::string& dataDirectory, const std::string& system,
                                          std::string& message);

// Runs the build in the current directory (a workspace). `started` is told
// of each program as its build begins, `done` of each result as it comes
// (in the order they finish); either may be empty.
SystemBuildReport buildSystem(const SystemBuildOptions& options,
                              const std::function<void(size_t index, const std::string& program)>& started,
                              const std::function<void(const ProgramResult&)>& done);

// The command: the lines in the system's order as they are ready, then the
// summary; a refusal is one line on stderr. Returns the worst exit status.
int runSystemBuild(const SystemBuildOptions& options);

}  // namespace zelmir::builder
