// What a program's output may never be: the generated program is written
// over its output file whole, so an output that names one of the run's
// inputs or a file of the dictionary would be destroyed by it. `zelmir
// generate -o FILE` and `zelmir build` ask here before they write anything.
#pragma once

#include <string>

namespace zelmir::cforge {

// "" when `output` may be written; else the refusal, naming the output
// ("OUT: is the request file", "OUT: is an ORLA file", "OUT: is a
// dictionary file of the data directory (SHOP.ZM)", "OUT: is a database
// file", "OUT: is an installation file", "OUT: is no program text").
// Refused, whether they exist or not, are names of database files (.DBF
// .DBT .FPT .NTX .IDX) and of the installation files (FD01, TABLE.KYS,
// SCREEN.KYS, RESERVED); of existing files, the request itself, any ORLA
// file wherever it lies, every dictionary file of `dataDirectory` (the
// system, statement, screen, report, program, menu, colour, library and
// block files) and any file that is not a program text (isProgramText).
// Files are compared by device and inode, so another spelling of a name, a
// link or a name in another case that the programs would resolve to the
// file is caught as well. A data directory that cannot be listed leaves
// the others.
std::string outputFileConflict(const std::string& output, const std::string& requestPath,
                               const std::string& dataDirectory);

// True when the file at path begins as an ORLA file does (a SQLite database
// with the ORLA application id). Reads only its first 100 bytes.
bool looksLikeOrlaFile(const std::string& path);

// True for a name whose extension is one of the dictionary's
// (.ZM .VP .SD .FD .RD .RV .CLR .QXF .P<n> .lt<letter> .slb .$$$), without
// regard to case.
bool isDictionaryFileName(const std::string& name);

// True for a name (its last part) that a database file of a built program
// has (.DBF .DBT .FPT .NTX .IDX) or that is one of the installation files
// (FD01 TABLE.KYS SCREEN.KYS RESERVED), without regard to case.
bool isDatabaseFileName(const std::string& name);
bool isInstallationFileName(const std::string& name);

// True when the file at path may be replaced by a program: a regular file
// that is empty, or holds text (no code 0 nor control bytes but tab, line
// ends, form feed and the end-of-file mark 26) and is either named .PRG or
// ends with the mark 26 that every program zelmir writes ends with.
bool isProgramText(const std::string& path);

}  // namespace zelmir::cforge
