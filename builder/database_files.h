// The database files step of a build (what MKDATA did): for each database
// file of a system, an empty dBASE III .DBF with the fields of its "D"
// records in the system's order, and its .DBT when it has a memo field.
//
// Types: "AN", "NA", "AO" and "CA" become C of the stored width; "NU" N with
// its width and decimals; "DA" D (8), "LG" L (1), "MO" M (10). An array
// field of n elements becomes n fields named as the program addresses the
// elements, the field name followed by the element number (CODE1, CODE2
// ...), each of the field's type and width, in element order.
//
// Nothing a user saved is destroyed: an existing .DBF of the same fields is
// left as it is ("up to date"); one of another structure is left as it is
// and named unless `replace` is set, and even then a .DBF that holds records
// (or cannot be read as a database) is refused, and so is one a running
// program holds open (the compiler's run-time keeps a shared lock on it).
// An existing .DBT is always kept. Each file is written beside its name and renamed over it while the
// old one is held, so a killed run leaves the old file or the new one.
//
// With `migrate` a file that holds records in another structure is
// rewritten into the dictionary's (database_migration.h) under the hold:
// the old file stays beside as <name>.DBF.OLD (a hard link, so the old file
// itself; the .OLD of an earlier migration is replaced), its memo file is
// shared by the new one and copied to <name>.DBT.OLD, the index files of
// the file (<name><n>.NTX or .IDX) are removed before the new file moves
// in, for the built program's open procedure builds a missing index again.
// The new file is written whole beside the name and renamed over it, so a
// kill at any moment leaves the old file or the new one (and a kill before
// the rename, the old file without its index files). A value the new
// structure cannot hold is listed record by record and the file left as it
// is unless `allowLoss` is set.
#pragma once

#include <string>
#include <vector>

#include "dictionary/dbf_structure.h"
#include "dictionary/dbf_writer.h"
#include "dictionary/system_records.h"

namespace zelmir::builder {

// The records of a system that describe its database files.
struct SystemDatabases {
  std::vector<dictionary::FileRecord> files;         // "B", in name order
  std::vector<dictionary::FieldRecord> fields;       // "C"
  std::vector<dictionary::MembershipRecord> members;  // "D", in file then field order
};

// Reads the "B", "C" and "D" records of the system file at path. "" when
// read, else a one-line reason (the file is missing, not an ORLA file, or
// fails to read).
std::string readSystemDatabases(const std::string& path, SystemDatabases& out);

// The .DBF fields of one database file. "" when every field maps, else the
// reason (a "D" record without its "C" record, an unknown type code, an
// array of no elements, a name that clashes or is too long with its element
// number, or a list the format cannot hold); out then holds what mapped.
std::string databaseFields(const SystemDatabases& system, const std::string& file,
                           std::vector<dictionary::DbfField>& out);

enum class DatabaseAction {
  kWritten,     // there was none: written
  kReplaced,    // an empty one of another structure: overwritten (replace)
  kUpToDate,    // the same fields already: left as it is
  kKept,        // another structure, replace not set: left as it is
  kRefused,     // replace set, but the file holds records or is no database; or
                // migrate set, but values would be lost (allowLoss not set)
  kMigrated,    // records in another structure: rewritten into the dictionary's (migrate)
  kFailed,      // the fields do not map, or writing failed
};

struct DatabaseOutcome {
  std::string file;      // the database file's name in the system
  std::string path;      // the .DBF
  DatabaseAction action = DatabaseAction::kFailed;
  std::string message;   // one line for the user
  bool memoWritten = false;
  // A file in another structure that holds records: what changes ("EMAIL
  // added"), the records it holds and what migrating would lose, one line
  // a record and field. Filled whether or not it is migrated.
  std::vector<std::string> changes;
  long records = 0;
  std::vector<std::string> losses;
  // planOnly: the action is what a run would do; nothing was written.
  bool planned = false;
};

struct DatabaseFilesOptions {
  std::string systemFile;  // <data directory><system>.ZM
  std::string directory;   // where the .DBF files go ("" for the current directory)
  std::vector<std::string> files;  // empty: every database file of the system
  bool replace = false;
  bool migrate = false;    // rewrite files that hold records in another structure
  bool allowLoss = false;  // ... even when values are lost
  bool planOnly = false;   // look at every file, write nothing
  dictionary::DbfDate updated;     // the header's date of last update
};

// Runs the step. Fills outcomes (one per file, in the system's order, or
// in the order named) and returns "" unless the system cannot be read or
// a named file is not one of its database files (then nothing is written).
std::string makeDatabaseFiles(const DatabaseFilesOptions& options, std::vector<DatabaseOutcome>& outcomes);

// The header's date of a working date "DD/MM/YYYY" (FD01's); false when it
// is not one.
bool dbfDateOf(const std::string& workingDate, dictionary::DbfDate& out);

// True for the outcomes that leave the user's request undone (kept,
// refused, failed).
bool leftUndone(DatabaseAction action);

}  // namespace zelmir::builder
