// Database file definition: choosing, creating, amending and deleting the
// files of the open system; "Continue" leads to their fields.
#include "console/ask.h"
#include "console/key_table.h"
#include "dictionary/definition_rules.h"
#include "dictionary/list_ff.h"
#include "dictmt/dictmt.h"
#include "dictmt/main_screen.h"

namespace zelmir::dictmt {

using namespace console;
using dictionary::FileRecord;

namespace {

// Any other type shows as blank, such as the 0 a file carries until it has been created.
std::string typeName(int type) { return type == dictionary::kDbaseFileType ? "DBASE" : ""; }

void showFile(const FileRecord& f) {
  display(row::kFileDescription, kValueCol, field::kText, 25, f.description);
  display(row::kFileType, kValueCol, field::kText, 12, typeName(f.type));
  display(row::kRecordLength, kValueCol, field::kNumber, 5, number(f.recordLength));
}

void showFileName(const std::string& name) {
  display(row::kFileName, kValueCol, field::kName, 6, name);
}

void deleteFile(Dictmt& d) {
  if (ask("Please confirm File Deletion", "NNY", true, {}, kQuestionClock).answer != 'Y') return;
  d.system.deleteFile(d.file);
  noWaitMessage("FILE DELETED: " + d.file.name);
  d.fileExists = false;
  clearValue(row::kFileName, kValueCol, field::kName, 6);
  clearValue(row::kFileType, kValueCol, field::kText, 12);
}

// The description and, for a new file, its creation. False when the user
// went back to the file name.
bool amendFile(Dictmt& d) {
  const FieldResult r = fieldInput(fieldAt(row::kFileDescription, kValueCol, field::kText, 25,
                                           d.file.description));
  if (r.escape) return false;
  FileRecord now = d.file;
  now.description = r.text;
  if (!d.fileExists) {
    now.type = dictionary::kDbaseFileType;
    now.recordLength = 0;
    showFile(now);
    AskResult a;
    do a = ask("Proceed to create new file", "YYN", true, {}, kQuestionClock);
    while (a.escape);
    if (a.answer == 'N') return false;
  }
  d.system.writeFile(d.fileExists ? &d.file : nullptr, now);
  d.file = now;
  d.file.key = dictionary::encode(now);
  d.fileExists = true;
  return true;
}

}  // namespace

void defineFiles(Dictmt& d) {
  for (;;) {
    clearValue(row::kFileName, kValueCol, field::kName, 6);
    clearValue(row::kFileType, kValueCol, field::kText, 12);
    FieldInput f = fieldAt(row::kFileName, kValueCol, field::kName, 6, "",
                           "Enter at least 1 character upto a maximum of 6. A to Z and 0 to 9");
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) {
      d.system.readHeader(d.header);
      d.system.close();
      return;
    }
    std::string name = r.text.substr(0, r.text.find(' '));
    // A file picked from the list may have a name of up to 10 characters
    // (a system zmdefs wrote); a name typed has at most the prompt's 6.
    size_t most = 6;
    if (r.pickList || name.empty()) {
      most = 10;
      std::string picked;
      dictionary::LISTFF(7, 36, 23, 74, picked, kSystemChannel, keyTable());
      if (picked.empty()) {
        showFileName(name);
        continue;
      }
      name = picked;
      showFileName(name);
    }
    if (const std::string why = dictionary::checkName(name, most); !why.empty()) {
      message(why);
      continue;
    }
    d.fileExists = d.system.readFile(name, d.file);
    if (d.fileExists) {
      showFile(d.file);
    } else {
      noWaitMessage("File not previously defined");
      d.file = FileRecord{};
      d.file.name = name;
      d.file.type = 0;
      clearValue(row::kFileDescription, kValueCol, field::kText, 25);
    }
    if (d.fileExists) {
      const bool temp = d.file.name == kTempFile;
      const AskResult a =
          temp ? ask("Continue, Amend description or Print file", "CCAP", true, {}, kQuestionClock)
               : ask("Continue, Amend Description, Print, Delete", "CCADP", true, {},
                     kQuestionClock);
      if (a.escape) continue;
      if (a.answer == 'C') {
        defineFields(d);
        continue;
      }
      if (a.answer == 'D') {
        deleteFile(d);
        continue;
      }
      if (a.answer == 'P') {
        printDefinitions(d, false);
        redrawMainScreen(d);
        showFileName(d.file.name);
        showFile(d.file);
        continue;
      }
    }
    if (!amendFile(d)) continue;
    defineFields(d);
  }
}

}  // namespace zelmir::dictmt
