// STMTED, the screen-processing statement editor: the state its parts
// share and the small helpers they use. The chosen screen's process file
// (<screen>.VP) is open on channel 1 and its system file on channel 2
// exactly while a field list, the statement editor or the print runs, and
// the process file is held (console/file_hold.h) for as long, so that a
// second STMTED cannot choose the same screen; every ISAM failure other
// than "not found" ends the work through the ISAM error report.
#pragma once

#include <string>
#include <vector>

#include "console/ask.h"
#include "console/field_input.h"
#include "console/file_hold.h"
#include "console/form_field.h"
#include "dictionary/keyed_file.h"
#include "dictionary/system_file.h"
#include "stmted/field_list.h"

namespace zelmir::stmted {

constexpr int kProcessChannel = 1;
constexpr int kSystemChannel = 2;
constexpr int kClockRow = console::kHeadingClockRow, kClockCol = console::kHeadingClockCol;
// Questions asked over the program's own screens keep its clock running.
constexpr console::QuestionClock kQuestionClock{kClockRow, kClockCol};

struct Stmted {
  // From the start-up files.
  std::string directory;    // FD01 line 1: prefix of every data file name
  std::string commandSign;  // SCREEN.KYS, first value
  std::string delimiter;    // SCREEN.KYS, second value: encloses field names

  // The chosen screen.
  std::string screenName;
  std::string screenDescription;
  std::string systemName;  // empty: the screen belongs to no system
  std::string systemDescription;
  bool systemOpen = false;
  dictionary::KeyedFile process{kProcessChannel};
  console::FileHold hold;  // on the process file, while the screen is open
  dictionary::SystemFile system{kSystemChannel};

  // The field list of the current process.
  int currentProcess = kEdit;
  std::vector<FieldEntry> fields;

  std::string path(const std::string& extension) const {
    return directory + screenName + extension;
  }
};

// One field input with the program's clock, and a value shown in a
// field's place (console/form_field.h).
using console::display;
using console::fieldAt;

// Messages on the message line: with the bell, or timed.
void message(const std::string& text);
void timedMessage(const std::string& text);
void bell();

// "SCREEN PROCESSING - EDIT" or "... - DISPLAY".
std::string processTitle(int process);

// Closes the process file and the system file.
void closeScreen(Stmted& s);
// Closes every ORLA channel and every file and goes to the main menu.
[[noreturn]] void leave();

// The selection screen without values.
void drawSelectionScreen();

// The parts of the program.
[[noreturn]] void runStmted();
// The field lists of the open screen, from EDIT on; returns once the screen
// is closed.
void fieldLists(Stmted& s);
// The statements of field `index` of the list for the current process.
void editStatements(Stmted& s, int index);
// The statements of a program's section, edited as a field's are (the
// statement check, block files, the field pick list when the system is
// open): `lines` in, the edited lines back when saved with Return; true
// when they changed. ESC leaves them as they were.
struct SectionToEdit {
  std::string title;        // row 2: "PROGRAM DEFINITION - SECTIONS"
  std::string name;         // "3"
  std::string description;  // "Before the files are closed"
  std::string ownerLabel;   // "Program:"
  std::string owner;        // "BOOKS"
};
bool editSection(Stmted& s, const SectionToEdit& what, std::vector<std::string>& lines);
// The printout of the open screen's statements; closes the screen.
void printProcessing(Stmted& s);

}  // namespace zelmir::stmted
