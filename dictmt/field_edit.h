// The attributes of one field: showing them, taking them one input after
// the other (ESC steps back to the input asked before), and writing the
// field with the file's record length kept in step.
#pragma once

#include "dictionary/system_records.h"
#include "dictmt/dictmt.h"

namespace zelmir::dictmt {

// Where the field being edited was found.
enum class Origin { kNew, kThisFile, kOtherFile };

struct FieldEdit {
  dictionary::FieldRecord field;  // as loaded (its key names the stored entry)
  Origin origin = Origin::kNew;
  bool amend = false;             // amend mode: the accept-unchanged key is offered
  bool mayBeArray = true;         // false when a field named like it + digits exists
};

// Rows 13 to 21 with the field's values ("Y" as right-justify for "NU").
void showField(const dictionary::FieldRecord& f);

// New and amended fields go through the attributes, a field of another file
// straight to the confirmation. On "Y" the field is written into the current
// file (its old entries replaced when it was this file's) and, unless the
// file is "TMPFLD", the record length adjusted. Returns when the user is
// back at the field name.
void editField(Dictmt& d, FieldEdit edit);

// Stores a new record length in the current file's record and shows it.
void setRecordLength(Dictmt& d, int length);

}  // namespace zelmir::dictmt
