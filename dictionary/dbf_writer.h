// The writer beside the structure reader: an empty dBASE III database file
// (.DBF) for a list of fields, and the empty memo file (.DBT) that goes with
// one holding memo fields.
//
// The .DBF is a 32-byte header (version 3, or 131 with a memo file; the date
// of the last update; no records; the header length; the record length with
// its deletion flag), one 32-byte descriptor per field (the name, the type
// letter, the width and the decimals), the terminator 13 and the end-of-file
// mark 26. The .DBT is one 512-byte block whose first four bytes (low byte
// first) name the next free block, 1.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dbf_structure.h"

namespace zelmir::dictionary {

// The date of the last update stored in the header.
struct DbfDate {
  int year = 1980;  // 1900 to 2155
  int month = 1;
  int day = 1;
};

// A field list the format cannot hold: "" when it can, else the reason (a
// name empty or longer than 10 characters, a letter other than C, N, D, L,
// M, a width outside 1 to 255, decimals above the width, no fields, a record
// or a header longer than 65535 bytes).
std::string dbfFieldsProblem(const std::vector<DbfField>& fields);

// True when a field is a memo ("M"): the database needs its .DBT.
bool dbfHasMemo(const std::vector<DbfField>& fields);

// The bytes of an empty database of these fields.
// REQUIRES: dbfFieldsProblem(fields) is "".
std::string dbfEmptyFile(const std::vector<DbfField>& fields, const DbfDate& updated);

// The bytes of an empty memo file.
std::string dbtEmptyFile();

// True when two structures have the same fields in the same order (names
// compared without regard to case, letters, widths, decimals).
bool sameDbfFields(const std::vector<DbfField>& a, const std::vector<DbfField>& b);

}  // namespace zelmir::dictionary
