// The field list of a screen for one process, built from its layout and
// field definition files: the layout's field entries in file order, each
// completed from the definition record it names; for EDIT only the fields
// whose input flag is "Y".
#pragma once

#include <string>
#include <vector>

#include "dictionary/field_definition_file.h"

namespace zelmir::stmted {

constexpr int kEdit = 0, kDisplay = 1;
constexpr int kMaxListFields = 100;

struct FieldEntry {
  std::string displayName;  // the name, with "(n)" or "(element name)" for an array
  std::string description;
  int number = 0;           // the field number of the process file's keys
};

// The name as the lists show it: for an array field the element number in
// brackets when it is above 0, else the element name.
std::string displayName(const dictionary::FieldDefinition& definition);

enum class FieldListStatus {
  kOk,
  kTooMany,        // the layout has more than 100 entries: the first 100 are used
  kLayoutDamaged,  // the layout cannot be read (missing, truncated, malformed)
  kRecordMissing,  // an entry names a definition record the file does not hold
};

// Fills out with the list of process (kEdit or kDisplay) for the screen
// files <stem>.SD and <stem>.FD. Entries whose record is missing are left
// out. Other faults of the files are run-time errors.
FieldListStatus buildFieldList(const std::string& stem, int process, std::vector<FieldEntry>& out);

}  // namespace zelmir::stmted
