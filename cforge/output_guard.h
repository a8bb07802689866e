// What a program's output may never be: the generated program is written
// over its output file whole, so an output that names one of the run's
// inputs or a file of the dictionary would be destroyed by it. `zelmir
// generate -o FILE` and `zelmir build` ask here before they write anything.
#pragma once

#include <string>

namespace zelmir::cforge {

// "" when `output` may be written; else the refusal, naming the output
// ("OUT: is the request file", "OUT: is an ORLA file", "OUT: is a
// dictionary file of the data directory (SHOP.ZM)"). Refused are the
// request itself, any ORLA file wherever it lies, and every dictionary file
// of `dataDirectory` (the system, statement, screen, report, program, menu,
// colour, library and block files). Files are compared by device and inode,
// so another spelling of a name, a link or a name in another case that the
// programs would resolve to the file is caught as well. An output that does
// not exist yet is no such file. A data directory that cannot be listed
// leaves only the first two checks.
std::string outputFileConflict(const std::string& output, const std::string& requestPath,
                               const std::string& dataDirectory);

// True when the file at path begins as an ORLA file does (a SQLite database
// with the ORLA application id). Reads only its first 100 bytes.
bool looksLikeOrlaFile(const std::string& path);

// True for a name whose extension is one of the dictionary's
// (.ZM .VP .SD .FD .RD .RV .CLR .QXF .P<n> .lt<letter> .slb .$$$), without
// regard to case.
bool isDictionaryFileName(const std::string& name);

}  // namespace zelmir::cforge
