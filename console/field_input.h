// Field input: the one operation every form of the suite is built from. It
// edits (mode 1), displays (mode 2) or clears (mode 3) a single field of
// type 1 to 7 at a row and column, with the keys of the key table.
//
// Types: 1 text; 2 and 3 text with their own character sets; 4 number;
// 5 date (kept as a day number); 6 name, in upper case; 7 text in upper
// case with the characters of type 1 (answers, codes).
//
// Editing starts in overwrite mode; the first key typed at the first
// position, before any movement, replaces the whole value. Numbers and dates
// are checked on Return and their errors shown as timed messages, after
// which the input starts again with the starting value.
//
// Uses the console and the loaded key table; nothing else is kept between
// calls.
#pragma once

#include <cstdint>
#include <string>

namespace zelmir::console {

namespace field {
constexpr int kText = 1, kText2 = 2, kText3 = 3, kNumber = 4, kDate = 5, kName = 6, kCode = 7;
constexpr int kInput = 1, kDisplay = 2, kClear = 3;
}  // namespace field

struct FieldInput {
  int row = 1;
  int column = 1;
  int type = field::kText;
  int width = 1;
  int maxLength = 0;              // 0: the width; more scrolls the text sideways
  std::string justification = "0";  // "1" + fill character: right justification
  std::string start;              // starting value (types other than 5)
  int64_t startDay = 0;           // type 5: starting day number, 0 = empty
  int decimals = 0;               // type 4
  int mode = field::kInput;
  bool brackets = false;          // characters left and right of the field
  std::string prompt;             // row 24 while editing
  std::string help;               // row 25 while editing (blank when a prompt is given without it)
  bool pickListKey = false;       // enable the pick-list key
  bool extraExitKey = false;      // enable the extra exit key
  bool acceptUnchangedKey = false;  // enable the accept-unchanged key
  int clockRow = 0;               // clock position for the key read (0: none)
  int clockColumn = 0;
};

struct FieldResult {
  std::string text;        // the final text (type 5: "dd/mm/yyyy", "" when empty)
  bool escape = false;     // ESC or Up: text is the starting value
  bool pickList = false;   // the pick-list key: text is the text so far
  bool extraExit = false;  // the extra exit key: text is the starting value
  bool acceptUnchanged = false;  // the accept-unchanged key: the starting value
  double number = 0;       // type 4
  int64_t dayNumber = 0;   // type 5
};

// Runs the field input. Mode 1 returns when a key ends the input; modes 2
// and 3 draw and return at once (mode 3 returns an empty value). Any other
// mode is a programming error: "SERIOUS ERROR" / "INVALID INPUT/OUTPUT
// REQUEST" and the program ends once the user answers "Press E to end
// program". REQUIRES for mode 1: the console has a terminal.
FieldResult fieldInput(const FieldInput& field);

}  // namespace zelmir::console
