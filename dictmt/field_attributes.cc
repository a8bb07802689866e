// The attribute inputs of a field, its confirmation and its writing.
#include <vector>

#include "console/ask.h"
#include "dictmt/field_edit.h"
#include "dictmt/field_rules.h"
#include "dictmt/main_screen.h"
#include "orla/isam_group.h"

namespace zelmir::dictmt {

using namespace console;
using dictionary::FieldRecord;

namespace {

using dictionary::kMaxRecordLength;

// The steps of editField(). Only the names matter there, as each step chooses its successor
// itself.
enum Step { kDescription, kType, kWidth, kDecimals, kRightJustify, kFill, kArray, kElements,
            kConfirm };

using dictionary::fixedWidthType;

// Code 0 means no character and must become an empty text, not a text holding a zero byte.
std::string oneChar(char c) { return c == '\0' ? "" : std::string(1, c); }

void showElements(const FieldRecord& f) {
  display(row::kElements, kValueCol, field::kNumber, 4, number(f.elements));
}

}  // namespace

void showField(const FieldRecord& f) {
  display(row::kFieldName, kValueCol, field::kName, 10, f.name);
  display(row::kFieldDescription, kValueCol, field::kText, 25, f.description);
  display(row::kFieldType, kValueCol, field::kName, 2, f.type);
  display(row::kWidth, kValueCol, field::kNumber, 3, number(f.width));
  display(row::kDecimals, kValueCol, field::kNumber, 3, number(f.decimals));
  // The stored flag of a numeric field is 'N', but the screen shows "Y", as in the definition
  // print.
  display(row::kRightJustify, kFlagCol, field::kName, 1,
          f.type == "NU" ? "Y" : oneChar(f.rightJustify));
  display(row::kFill, kFlagCol, field::kText, 1, oneChar(f.fill));
  display(row::kArray, kFlagCol, field::kName, 1, oneChar(f.array));
  showElements(f);
}

// The record is its own key, so a new length means a new entry. writeFile() therefore gets the old
// record, whose key names the stored entry, together with the new one.
void setRecordLength(Dictmt& d, int length) {
  dictionary::FileRecord now = d.file;
  now.recordLength = length;
  d.system.writeFile(&d.file, now);
  d.file = now;
  // The copy still carries the key from before the change. It is encoded anew so that the next
  // update names the entry now stored.
  d.file.key = dictionary::encode(now);
  display(row::kRecordLength, kValueCol, field::kNumber, 5, number(length));
}

void editField(Dictmt& d, FieldEdit edit) {
  FieldRecord f = edit.field;
  const std::string name = f.name;
  const int digits = elementDigits(name);
  std::vector<Step> asked;  // the inputs asked so far, for ESC
  Step step = edit.origin == Origin::kOtherFile ? kConfirm : kDescription;
  auto go = [&](Step next) {
    asked.push_back(step);
    step = next;
  };
  // ESC: back to the input asked before; false when there is none.
  auto back = [&] {
    if (asked.empty()) return false;
    step = asked.back();
    asked.pop_back();
    return true;
  };
  auto afterFill = [&] {
    if (f.type != "MO") return kArray;
    f.array = 'N';
    f.elements = 0;
    display(row::kArray, kFlagCol, field::kName, 1, "N");
    showElements(f);
    return kConfirm;
  };

  for (;;) {
    switch (step) {
      case kDescription: {
        FieldInput in = fieldAt(row::kFieldDescription, kValueCol, field::kText, 25, f.description);
        in.acceptUnchangedKey = edit.amend;
        const FieldResult r = fieldInput(in);
        if (r.escape) return;
        f.description = r.text;
        go(r.acceptUnchanged ? kConfirm : kType);
        break;
      }
      case kType: {
        const FieldResult r = fieldInput(fieldAt(
            row::kFieldType, kValueCol, field::kName, 2, f.type,
            "AN - Alphanumeric   NA - 0 to 9 alpha   AO - Alpha   CA - Capitals & 0 to 9",
            "NU - Numeric   DA - Date   LG - Logic   MO - Memo"));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        const std::string code = r.text.substr(0, r.text.find(' '));
        if (!isTypeCode(code)) {
          message("Unknown Type Code");
          break;
        }
        f.type = code;
        if (fixedWidthType(code)) {
          f.width = dictionary::fixedWidth(code);
          f.decimals = 0;
          display(row::kWidth, kValueCol, field::kNumber, 3, number(f.width));
          display(row::kDecimals, kValueCol, field::kNumber, 3, "0");
          go(kRightJustify);
        } else {
          go(kWidth);
        }
        break;
      }
      case kWidth: {
        const bool numeric = f.type == "NU";
        const int most = dictionary::maxWidth(f.type);
        const FieldResult r = fieldInput(fieldAt(
            row::kWidth, kValueCol, field::kNumber, 3, number(f.width),
            numeric ? "Enter width 1-16, include decimal point and decimals, eg. 999.99 is width 6"
                    : "Enter no. of characters 1-80"));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        if (r.number < 1 || r.number > most) {
          message("Range is 1-" + number(most));
          break;
        }
        f.width = static_cast<int>(r.number);
        if (!numeric || f.width == 1) {
          f.decimals = 0;
          display(row::kDecimals, kValueCol, field::kNumber, 3, "0");
          go(kRightJustify);
        } else {
          go(kDecimals);
        }
        break;
      }
      case kDecimals: {
        const std::string most = " " + number(dictionary::maxDecimals(f.type, f.width));
        const FieldResult r = fieldInput(
            fieldAt(row::kDecimals, kValueCol, field::kNumber, 3, number(f.decimals),
                    "Enter no. of decimals, 0-" + most + ". eg. for 999.99 enter 2"));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        if (r.number < 0 || r.number > dictionary::maxDecimals(f.type, f.width)) {
          message("Range is 0-" + most);
          break;
        }
        f.decimals = static_cast<int>(r.number);
        go(kRightJustify);
        break;
      }
      case kRightJustify: {
        if (fixedWidthType(f.type) || f.type == "NU") {
          f.rightJustify = 'N';
          display(row::kRightJustify, kFlagCol, field::kName, 1, f.type == "NU" ? "Y" : "N");
          step = kFill;
          break;
        }
        const std::string start = f.rightJustify == 'Y' ? "Y" : "N";
        const FieldResult r = fieldInput(
            fieldAt(row::kRightJustify, kFlagCol, field::kName, 1, start,
                    "If the data is to be moved to the right hand side, enter Y otherwise enter N"));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        if (r.text != "Y" && r.text != "N") {
          message("Reply must be Yes or No");
          break;
        }
        f.rightJustify = r.text[0];
        go(kFill);
        break;
      }
      case kFill: {
        if (f.rightJustify == 'N') {
          f.fill = '\0';
          clearValue(row::kFill, kFlagCol, field::kText, 1);
          step = afterFill();
          break;
        }
        const FieldResult r = fieldInput(fieldAt(row::kFill, kFlagCol, field::kText, 1,
                                                 oneChar(f.fill),
                                                 "Enter any valid alphanumeric character"));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        if (r.text.empty()) {
          message("Data entry required");
          break;
        }
        f.fill = r.text[0];
        asked.push_back(kFill);
        step = afterFill();
        break;
      }
      case kArray: {
        if (name.size() >= 10) {
          f.array = 'N';
          f.elements = 0;
          display(row::kArray, kFlagCol, field::kName, 1, "N");
          showElements(f);
          step = kConfirm;
          break;
        }
        const FieldResult r = fieldInput(
            fieldAt(row::kArray, kFlagCol, field::kName, 1, f.array == 'Y' ? "Y" : "N",
                    "If the field is to be an array, enter Y otherwise enter N"));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        if (r.text != "Y" && r.text != "N") {
          message("Reply must be Yes or No");
          break;
        }
        if (r.text == "Y" && !edit.mayBeArray) {
          message("Field cannot be used as an array as it might clash with another field");
          break;
        }
        f.array = r.text[0];
        if (f.array == 'N') {
          f.elements = 0;
          showElements(f);
          go(kConfirm);
        } else {
          go(kElements);
        }
        break;
      }
      case kElements: {
        const std::string most = nines(digits);
        const FieldResult r =
            fieldInput(fieldAt(row::kElements, kValueCol, field::kNumber, digits + 1,
                               number(f.elements), "Enter maximum number of elements 1-" + most));
        if (r.escape) {
          if (!back()) return;
          break;
        }
        if (r.number < 1 || r.number > std::stod(most)) {
          message("Range is 1 to " + most);
          break;
        }
        f.elements = static_cast<int>(r.number);
        go(kConfirm);
        break;
      }
      case kConfirm: {
        const bool update = edit.origin == Origin::kThisFile;
        // The record length is stored in 16 bits: a field that would take it
        // past 32767 is refused, so that the stored length never wraps.
        if (d.file.name != kTempFile) {
          const long length = static_cast<long>(d.file.recordLength) + fieldLength(f) -
                              (update ? fieldLength(edit.field) : 0);
          if (length > kMaxRecordLength) {
            message("Record length would exceed " + std::to_string(kMaxRecordLength));
            go(f.array == 'Y' ? kElements : kWidth);
            break;
          }
        }
        const AskResult a =
            ask(update ? "Proceed to update field" : "Proceed to insert field", "YYN", true, {},
                kQuestionClock);
        if (a.escape) {
          if (!back()) return;
          break;
        }
        if (a.answer == 'N') return;
        FieldRecord now = f;
        now.file = d.file.name;
        now.definedWidth = now.width;
        now.valueClass = dictionary::valueClassOf(now.type, now.width, now.decimals);
        now.key.clear();
        // The field and its file's record length are one change.
        orla::IsamAction action(kSystemChannel);
        d.system.writeField(update ? &edit.field : nullptr, now);
        if (d.file.name != kTempFile) {
          int length = d.file.recordLength + fieldLength(now);
          if (update) length -= fieldLength(edit.field);
          setRecordLength(d, length);
        }
        action.finish();
        return;
      }
    }
  }
}

}  // namespace zelmir::dictmt
