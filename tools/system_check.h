// zelmir check SYSTEM [--program NAME]: every stored statement of a system
// before a build. Each statement goes through the check the statement
// editor applies as it is typed (with the lines before it that end in ";")
// and through the translator with the context a generation gives it: the
// field it belongs to, its screen, the program's declared files (from the
// program's generation request; without one, every file of the system
// with every index open).
//
// Statements checked: the screens' field statements (.VP) and the reports'
// field statements (.RV), each in the context of the first program that
// uses the screen or names the report (the main program first); one that no
// program uses, only when no program is named, with every file of the
// system. And of each program (the one named, else every program whose
// request names the system): the list statements and report loop
// statements of its program definition file and its section files
// <program>.P<n>.
//
// Each fault is one line, as a compiler lists them: `FILE:LINE: message`
// for a section file; for keyed stores the file and where the statement
// stands, `data/CUST.VP: field 1 CUSTNO, EDIT, line 3: message`.
#pragma once

#include <string>
#include <vector>

#include "cforge/generation_context.h"

namespace zelmir::tools {

struct CheckOptions {
  cforge::StartupSettings settings;  // data directory, dialect, sign, delimiter
  std::string system;
  std::string program;  // empty: every program of the system
};

struct CheckResult {
  bool systemFound = false;
  std::vector<std::string> faults;  // one line each
  std::vector<std::string> notes;   // choices made (a program without a request)
  int statements = 0;               // how many were checked
};

// Faults of the files are run-time errors.
CheckResult checkSystem(const CheckOptions& options);

// The command: reads FD01, TABLE.KYS and SCREEN.KYS of the current
// directory, lists the faults on standard output and a last line with the
// count on standard error. Status 0 nothing found, 1 faults found or the
// command refused.
int runCheck(const std::vector<std::string>& arguments);

}  // namespace zelmir::tools
