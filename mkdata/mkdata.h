// MKDATA, menu option "I. Create Database Structure": the interactive face
// of `zelmir mkdata`. The user chooses a system (the pick list of system
// files), sees for each of its database files what will happen (new, up to
// date, records in another structure to be migrated and what migrating
// would lose) and confirms; the work is the command's
// (builder/database_files.h), and like the command it never destroys data:
// a file whose migration would lose values is left as it is unless the
// user chooses to allow the losses listed (the old file then stays as
// <file>.DBF.OLD). The system file is held while its files are made, so a
// second session (MKDATA, or DICTMT changing the definitions) is told.
#pragma once

#include <string>
#include <vector>

#include "builder/database_files.h"

namespace zelmir::mkdata {

// The lines that show what a run would do (or did) with each file, in the
// window's width: the file's name and what happens, then each loss a line
// of its own, long texts continued on indented lines.
std::vector<std::string> outcomeLines(const std::vector<builder::DatabaseOutcome>& outcomes, size_t width);

// The dialogue; ends in the main menu.
[[noreturn]] void runMkdata();

}  // namespace zelmir::mkdata
