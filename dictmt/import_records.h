// The copying behind DICTMT's import: the fields, record length and index
// keys of one file under a new name, every file of a system that the
// current one lacks, and the structure of a dBASE database.
//
// Additions are not checked: an entry that exists already stays as it was
// and the import goes on. The target's file record is written first and kept
// in step with every field stored under it, so that an import stopped half
// way leaves a record length that matches the fields the file has.
#pragma once

#include <functional>
#include <string>

#include "dictionary/dbf_structure.h"
#include "dictionary/system_file.h"

namespace zelmir::dictmt {

// What the import screen shows while the records go.
struct ImportDisplay {
  std::function<void(const std::string& name)> field;                    // a field, or "INDEX"
  std::function<void(const dictionary::FileRecord& target)> target;      // a system's next file
  std::function<void(const std::string& text)> skipped;                  // a field left out
  std::function<bool(const std::string& name)> reserved;                 // a reserved word?
  std::function<void(const std::string& text)> warned;                  // a field kept, with a warning
};

// Copies file f of source into target as t with the description. "TMPFLD"
// on either side copies the fields only.
void importFile(dictionary::SystemFile& source, dictionary::SystemFile& target,
                const std::string& f, const std::string& t, const std::string& description,
                const ImportDisplay& show);

// Every file of source that target lacks, under its own name and
// description, and always the fields of "TMPFLD".
void importSystem(dictionary::SystemFile& source, dictionary::SystemFile& target,
                  const ImportDisplay& show);

// The fields of a database structure as file t. A field whose type letter
// has no field type, or that has no name, is left out with a message. A
// field named by a reserved word is kept as the database has it, with a
// warning that the name would clash in generated code.
void importDatabase(const dictionary::DbfStructure& dbf, dictionary::SystemFile& target,
                    const std::string& t, const std::string& description,
                    const ImportDisplay& show);

}  // namespace zelmir::dictmt
