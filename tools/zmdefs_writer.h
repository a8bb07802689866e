// Writes the files of a checked description into one directory (the data
// directory of a workspace): the system file with its companions (the
// statement library <system>.slb and the library texts *.lt?, copied from
// the installation directory when it has them), screens (.SD, .FD, .VP),
// reports (.RD, .RV), the program definition file, the menu (.QXF), the
// colours (.CLR), the section statement files (.P<n>) and the request.
// Keyed files are written afresh: an older file of the same name is
// removed first.
#pragma once

#include <string>
#include <vector>

#include "tools/zmdefs_description.h"

namespace zelmir::tools {

// Returns the names of the files written (without the directory). Faults of
// the files are run-time errors; ORLA faults end through the ISAM error
// report.
std::vector<std::string> writeDescription(const Description& description,
                                          const std::string& directory,
                                          const std::string& installDirectory);

}  // namespace zelmir::tools
