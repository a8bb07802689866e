// The workspace files a program needs before it starts (FD01, TABLE.KYS,
// SCREEN.KYS in the current directory). A missing one is told in one line
// that names the file and the directory it was looked for in, with the
// command that makes a workspace.
#pragma once

#include <string>
#include <vector>

namespace zelmir::console {

// "" when every file is there (whatever the case of its name); else the
// message for the first missing one, for example
// "FD01 not found in /home/ann: not a ZELMIR workspace (make one with: zelmir init DIR)".
std::string missingWorkspaceFile(const std::vector<std::string>& files);

}  // namespace zelmir::console
