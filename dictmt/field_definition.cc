// Field definition: the field names of the current file one after the
// other; each is inserted, amended, deleted or stepped over, or taken over
// from another file. The attributes themselves are in field_attributes.cc.
#include "console/ask.h"
#include "console/console.h"
#include "console/key_table.h"
#include "console/text_file.h"
#include "dictionary/definition_rules.h"
#include "dictionary/list_ff.h"
#include "dictmt/field_edit.h"
#include "dictmt/field_rules.h"
#include "dictmt/main_screen.h"
#include "orla/isam.h"
#include "orla/isam_group.h"
#include "orla/isam_report.h"

namespace zelmir::dictmt {

using namespace console;
using dictionary::FieldRecord;

namespace {

// One ISAM search on a channel; true when found. A failure goes to the
// ISAM error report.
bool isamSearch(const char* op, int channel, const std::string& key, std::string& found) {
  orla::IsamLayer& isam = orla::theIsam();
  isam.IsamOp = op;
  isam.IsamChannel = channel;
  isam.IsamKey = key;
  isam.IsamRecordIn = 1;
  isam.run();
  if (isam.IsamResult == orla::kIsamFailed) orla::IsamErrorReport(isam.request().errorCode);
  if (isam.IsamResult != orla::kIsamDone) return false;
  found = isam.IsamKey;
  return true;
}

bool isReserved(const std::string& name) {
  std::string key = name;
  key.resize(10, '\0');
  std::string found;
  return isamSearch("SK", kReservedChannel, key, found);
}

// The first "C" record at or after the field name (in any file).
bool firstFieldFrom(const std::string& name, FieldRecord& out) {
  std::string found;
  return isamSearch("SG", kSystemChannel, dictionary::fieldKey(name, ""), found) &&
         dictionary::decode(found, out);
}

// The checks of a new name. False when it clashes with an array field;
// mayBeArray tells whether it may become an array itself.
bool checkNewName(const std::string& name, bool& mayBeArray) {
  mayBeArray = true;
  if (name.size() > 9) return true;
  FieldRecord after;
  const bool foundAfter = firstFieldFrom(name + "1", after);
  if (foundAfter && after.name.compare(0, name.size(), name) == 0 &&
      parseDecimal(after.name.substr(name.size())) > 0)
    mayBeArray = false;
  std::string stem = name;
  while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.pop_back();
  if (name.size() - stem.size() > 2) return true;
  FieldRecord same;
  const bool foundStem = firstFieldFrom(stem, same);
  if (foundStem && same.name == stem && same.array == 'Y') {
    timedMessage("Field name entered will clash with a field defined as an array");
    return false;
  }
  if (foundAfter && foundStem) noWaitMessage("Field not previously defined");
  return true;
}

// The name of the first index key of the current file whose construction
// names the field, "" when none does: a construction must never point at a
// field the file no longer has.
std::string indexUsing(Dictmt& d, const std::string& field) {
  if (d.file.type != dictionary::kDbaseFileType || d.file.name == kTempFile) return "";
  dictionary::IndexSet indexes;
  d.system.loadIndexes(d.file.name, indexes);
  const std::string delimiter = d.delimiter.substr(0, 1);
  const std::string named = delimiter + field + delimiter;
  for (int slot = 1; slot <= dictionary::kMaxIndexes; ++slot) {
    std::string construction = indexes[slot - 1].construction;
    for (char& c : construction)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (construction.find(named) == std::string::npos) continue;
    std::string name = indexName(d.file.name, slot, d.clipper);
    std::erase(name, ' ');
    return name;
  }
  return "";
}

void deleteField(Dictmt& d, const FieldRecord& field) {
  if (const std::string index = indexUsing(d, field.name); !index.empty()) {
    message("FIELD " + field.name + " IS USED BY INDEX KEY " + index + ". NOT DELETED");
    return;
  }
  if (ask("Please confirm field deletion", "NNY", true, {}, kQuestionClock).answer != 'Y') return;
  orla::IsamAction action(kSystemChannel);  // the field and the record length together
  d.system.deleteField(field);
  if (d.file.name != kTempFile) setRecordLength(d, d.file.recordLength - fieldLength(field));
  action.finish();
}

// A field of this file: amend, delete or step to the next one.
void fieldOfThisFile(Dictmt& d, FieldRecord field) {
  for (;;) {
    showField(field);
    const AskResult a =
        ask("Amend field, Delete field or Next field", "AADN", true, {}, kQuestionClock);
    if (a.escape) return;
    if (a.answer == 'A') {
      editField(d, FieldEdit{field, Origin::kThisFile, true});
      return;
    }
    if (a.answer == 'D') {
      deleteField(d, field);
      return;
    }
    FieldRecord next;
    if (!d.system.nextField(d.file.name, field.name, next)) {
      timedMessage("End of File");
      return;
    }
    field = next;
  }
}

}  // namespace

bool reservedWord(const std::string& name) { return isReserved(name); }

void defineFields(Dictmt& d) {
  const bool indexed = d.file.type == dictionary::kDbaseFileType && d.file.name != kTempFile;
  for (;;) {
    clearValue(row::kFieldName, kValueCol, field::kName, 10);
    FieldInput f = fieldAt(row::kFieldName, kValueCol, field::kName, 10, "",
                           "Enter 1 to 10 characters, A to Z and 0 to 9. 'Return' for the first field",
                           indexed ? "Press F2 to define index constructions" : "");
    f.pickListKey = true;
    f.extraExitKey = indexed;
    const FieldResult r = fieldInput(f);
    if (r.escape) return;
    if (r.extraExit) {
      const ScreenImage saved = theConsole().screen().save();
      defineIndexKeys(d);
      theConsole().screen().restore(saved);
      continue;
    }
    std::string name = r.text.substr(0, r.text.find(' '));
    if (r.pickList || name.empty()) {
      std::string picked;
      dictionary::LISTFD(12, 36, 23, 78, d.file.name, picked, kSystemChannel, keyTable());
      if (picked.empty()) {
        display(row::kFieldName, kValueCol, field::kName, 10, name);
        continue;
      }
      name = picked;
      display(row::kFieldName, kValueCol, field::kName, 10, name);
    }
    if (const std::string why = dictionary::checkName(name, 10); !why.empty()) {
      message(why);
      continue;
    }
    if (isReserved(name)) {
      timedMessage("Field name entered is a reserved word");
      continue;
    }
    FieldRecord found;
    if (d.system.readField(name, d.file.name, found)) {
      fieldOfThisFile(d, found);
    } else if (d.system.findField(name, found)) {
      showField(found);
      message("WARNING! - Field is already in use by another file");
      editField(d, FieldEdit{found, Origin::kOtherFile, false});
    } else {
      FieldEdit edit;
      edit.field.name = name;
      edit.origin = Origin::kNew;
      if (!checkNewName(name, edit.mayBeArray)) continue;
      clearValue(row::kFieldDescription, kValueCol, field::kText, 25);
      editField(d, edit);
    }
  }
}

}  // namespace zelmir::dictmt
