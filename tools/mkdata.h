// `zelmir mkdata SYSTEM [FILE ...] [--replace] [--migrate [--allow-loss]]
// [--directory DIR]`: the database files of a system (or of the files
// named), empty, in the workspace (or DIR); with --migrate a file that
// holds records in another structure is rewritten into the new one. One
// line per file on standard output; a file left undone (another structure,
// records that --replace refuses to overwrite, a migration that would lose
// values, each listed, fields that do not map) is named on standard error.
#pragma once

#include <string>
#include <vector>

namespace zelmir::tools {

// The command in the current directory (a workspace). Status 0 every file
// written or up to date; 1 a file left undone, or the command refused.
int runMkdata(const std::vector<std::string>& arguments);

}  // namespace zelmir::tools
