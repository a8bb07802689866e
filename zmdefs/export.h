// The definition writer run backwards: the description (the JSON zmdefs
// reads) of everything a data directory holds for one system, so that a
// system can live in version control as text. Reading the export back with
// zmdefs into an empty directory writes the same definition files.
//
// What belongs to the system: its system file <system>.ZM; every screen
// whose layout (.SD) names the system, with its .FD and .VP; every report
// whose definition (.RD) names it, with its .RV; its colours <system>.CLR;
// and its programs: the generation requests in the directory whose system
// it is (or the request of the program asked for). The main program (the
// master program, else the first request by name) brings its program
// definition file, its menu file and its section statement files
// <program>.P<n>; the others their requests.
//
// The text is stable: members in a fixed order, one element per line,
// screens and reports in name order, values that zmdefs would derive
// anyway left out. Values no reader interprets are written only when they
// are not what zmdefs writes by itself.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelmir::tools {

struct ExportOptions {
  std::string directory;  // the data directory
  std::string system;     // the system name
  std::string program;    // empty: every program of the system
};

struct ExportResult {
  bool ok = false;
  std::string error;               // when not ok: the reason, one line
  bool readFault = false;          // when not ok: a file is there but cannot be read
  nlohmann::ordered_json description;
  // What the files hold that a description cannot carry (each one line
  // naming the file).
  std::vector<std::string> notes;
};

// Reads the directory. A system file that opens but holds no system header
// is a read fault ("SHOP.ZM: cannot be read (it holds no system header)");
// other faults of the files, a keyed file that does not open among them,
// are run-time errors, and so is a layout of the system that cannot be
// read whole: an export never leaves out what it could not read.
ExportResult exportSystem(const ExportOptions& options);

// The description as text: two-blank indentation, one element a line.
std::string exportText(const nlohmann::ordered_json& description);

// zmdefs --export DIR SYSTEM [--program NAME]: the export on standard
// output, notes on standard error. Status 0 exported, 1 refused (usage, no
// such system), 2 a fault while reading (a file that cannot be read).
int runExport(const std::vector<std::string>& arguments);

}  // namespace zelmir::tools
