// A database file that holds records in another structure rewritten into
// the dictionary's: every record copied field by field by name (fields
// compared without regard to case), its deletion mark kept; a field the
// old file lacks starts blank.
//
// A value is carried where it stays the same value: text into text (a
// wider field, or a narrower one its text still fits, trailing blanks
// aside), a number into a number of other width or decimals it fits, a
// number into text (its digits) and text that is a number into a number,
// a date and text of the form YYYYMMDD both ways, a logical and its letter
// (T, F, Y, N) both ways, a memo into a memo (its text stays where it is in
// the memo file, which the new file shares). A blank value is always
// carried, as blanks. Everything else loses data: a text or number that
// does not fit, a text that is no number, no date or no logical, a value
// of a type that does not convert, a field the dictionary no longer has
// that holds a value, bytes after the records the header counts. Each is
// listed, record by record.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dbf_structure.h"
#include "dictionary/dbf_writer.h"

namespace zelmir::builder {

struct MigrationPlan {
  std::string bytes;                 // the whole new .DBF
  long records = 0;                  // records carried (deleted ones among them)
  std::vector<std::string> changes;  // "EMAIL added", "CNAME C 20 -> C 30", "FAX removed"
  std::vector<std::string> losses;   // "record 3: CNAME \"Johnson\" is longer than 5 characters"
};

// Plans the rewrite of the database whose bytes are `old` into `fields`.
// "" when planned (losses may still be listed), else why the old file
// cannot be read as a database (then nothing is planned).
// REQUIRES: dictionary::dbfFieldsProblem(fields) is "".
std::string planMigration(const std::string& old, const std::vector<dictionary::DbfField>& fields,
                          const dictionary::DbfDate& updated, MigrationPlan& out);

}  // namespace zelmir::builder
