// Where a command finds the request it is given: a name with a directory
// is taken as it stands; a bare name (SHOPMAIN.json) is looked for in the
// current directory, the workspace, then in the data directory FD01 names,
// where zmdefs writes requests. zelmir generate and zelmir build both use
// it, so that both say the same where they looked.
#pragma once

#include <string>

namespace zelmir::tools {

// The path of the request. "" when a bare name is in neither place, with
// `message` saying where it looked ("SHOPMAIN.json: no such request in the
// workspace or the data directory (looked for ./SHOPMAIN.json and
// data/SHOPMAIN.json)"). A name with a directory is returned as given (its
// reader names it when it cannot be read).
std::string findRequest(const std::string& given, std::string& message);

}  // namespace zelmir::tools
