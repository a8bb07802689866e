// The frame every interactive program runs in: start-up (the console,
// FD01, TABLE.KYS, the colours, the key dialogs, the main menu), the one
// run-time error trap, and the way out through the main menu.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/command_help.h"

namespace zelmir::console {

struct ProgramInfo {
  std::string name;  // as the menu and the error screen show it: "DICTMT"
  // The workspace files the program reads at start; a missing one ends the
  // program before its screen (one line on stderr naming the file and the
  // directory, status 1).
  std::vector<std::string> workspaceFiles = {"FD01", "TABLE.KYS"};
  // What --help and -h print (on stdout, status 0, before anything is read).
  std::vector<CommandUsage> usage = {};
};

// Runs work under the trap and returns the program's exit status:
// - 0 after the usage, when asked for it;
// - 1 when one of the workspace files is missing;
// - 2 when there is neither a terminal nor --keys;
// - otherwise it never returns: after work (or a run-time error, shown on the
//   error screen with the bell three times) the program goes to the main
//   menu, which ends it.
// A run-time error during start-up (FD01 or TABLE.KYS missing or bad) is
// shown the same way.
int runInteractiveProgram(const ProgramInfo& info, int argc, char** argv,
                          const std::function<void()>& work);

// Start-up as every program does it: FD01, TABLE.KYS, colours, key dialogs.
// Throws RuntimeError for a missing or bad file.
void standardStartUp();

}  // namespace zelmir::console
