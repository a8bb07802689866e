// The ISAM error report of DICTMT and STMTED: what a failing ISAM operation
// (result 71) leads to. It shows "ISAM ERROR - " and the error's text on row
// 24 and "SEEK ADVICE BEFORE PROCEEDING" on row 25 with the bell, waits for
// E, closes every ORLA channel and every other file and leaves through the
// main menu. CFORGE builds the same first line for its own fatal exit.
#pragma once

#include <functional>
#include <string>

namespace zelmir::orla {

// The report's text for an error code; "" for a code without one.
std::string isamErrorText(int code);
// "ISAM ERROR - " + isamErrorText(code).
std::string isamErrorLine(int code);
// CFORGE's form: isamErrorLine(code) + " IN PROGRAM " + program.
std::string isamErrorLineInProgram(int code, const std::string& program);

// A program that must not go to the main menu after a store fault (CFORGE,
// which hands back to the build) sets a handler: the report then calls it
// with the code instead, and the handler must not return.
using IsamReportHandler = std::function<void(int code)>;
void setIsamReportHandler(IsamReportHandler handler);

// Shows the report and goes to the main menu; does not return.
// REQUIRES: the console has a terminal.
[[noreturn]] void IsamErrorReport(int code);

}  // namespace zelmir::orla
