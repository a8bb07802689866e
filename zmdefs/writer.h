// Writes the files of a checked description into one directory (the data
// directory of a workspace): the system file with its companions (the
// statement library <system>.slb and the library texts *.lt?, copied from
// the installation directory when it has them), screens (.SD, .FD, .VP),
// reports (.RD, .RV), the program definition file, the menu (.QXF), the
// colours (.CLR), the section statement files (.P<n>) and the request.
// Each file is written beside its old one and renamed over it, in one
// step: a program holding the old file keeps it whole, and a fault leaves
// the old file as it was. A file held by another program is refused (a
// run-time error naming it); callers check filesToWrite first.
#pragma once

#include <string>
#include <vector>

#include "zmdefs/description.h"

namespace zelmir::tools {

// The files writeDescription would write (without the library texts),
// each as the directory joined with its name.
std::vector<std::string> filesToWrite(const Description& description, const std::string& directory);

// The files of a description written by a writer that was killed once they
// were all written are put in place; "" when done (or there was nothing),
// else the reason. writeDescription does it first itself.
std::string completeInterruptedWrite(const std::string& directory);

// The files are put in place together: a kill leaves all the old files or
// (once the next writer or designer has started) all the new ones.
// Returns the names of the files written (without the directory). Faults of
// the files are run-time errors; ORLA faults end through the ISAM error
// report. Statements the directory holds for what the description leaves
// out are kept (zmdefs/kept_statements.h), by readDescription or else here;
// statements that could not be kept are a run-time error naming them, with
// nothing written.
std::vector<std::string> writeDescription(const Description& description,
                                          const std::string& directory,
                                          const std::string& installDirectory);

}  // namespace zelmir::tools
