// DICTMT, the dictionary definition program: the state its screens share
// and the small helpers every screen uses. The program keeps the current
// system file open on channel 1 and the reserved-word file on channel 2
// (channel 3 is the import source's); every ISAM failure other than "not
// found" ends its work through the ISAM error report.
#pragma once

#include <string>

#include "console/ask.h"
#include "console/field_input.h"
#include "console/form_field.h"
#include "dictionary/system_file.h"
#include "dictionary/system_records.h"
#include "console/file_hold.h"

namespace zelmir::dictmt {

constexpr int kSystemChannel = 1;
constexpr int kReservedChannel = 2;
// True when the name is a word of the reserved-word file (channel 2).
bool reservedWord(const std::string& name);
constexpr int kClockRow = console::kHeadingClockRow, kClockCol = console::kHeadingClockCol;
// Questions asked over the program's own screens keep its clock running.
constexpr console::QuestionClock kQuestionClock{kClockRow, kClockCol};
constexpr const char* kTempFile = "TMPFLD";

struct Dictmt {
  // From the start-up files.
  std::string directory;      // development directory (FD01 line 1), may be empty
  std::string defaultSystem;  // FD01 line 2
  bool clipper = true;        // dialect "C": index files ".NTX", else ".IDX"
  std::string commandSign;    // SCREEN.KYS, first value
  std::string delimiter;      // SCREEN.KYS, second value: encloses field names

  dictionary::SystemFile system{kSystemChannel};
  console::FileHold lock;  // held while the system is chosen

  // The current system.
  std::string systemName;
  dictionary::SystemHeader header;
  bool systemNew = false;

  // The current database file.
  dictionary::FileRecord file;
  bool fileExists = false;
};

// One field input with the program's clock, and a value shown in a
// field's place (console/form_field.h).
using console::display;
using console::fieldAt;
// Clears (mode 3) a value.
void clearValue(int row, int col, int type, int width);
// A number as field inputs take it.
std::string number(int value);

// Messages on the message line: with the bell, without waiting, or timed.
void message(const std::string& text);
void noWaitMessage(const std::string& text);
void timedMessage(const std::string& text);

// Whether the first character of a name is a digit.

// Closes every ORLA channel and every file and goes to the main menu.
[[noreturn]] void leave();

// The parts of the program.
[[noreturn]] void runDictmt();
void defineFiles(Dictmt& d);          // database files of the open system
void defineFields(Dictmt& d);         // fields of the current file
void defineIndexKeys(Dictmt& d);      // index keys of the current file
void importDefinitions(Dictmt& d);
// Every file of the open system, or the current file, on the screen or the
// printer; the caller redraws its screen afterwards.
void printDefinitions(Dictmt& d, bool wholeSystem);
// The main screen again with the open system's name and description.
void redrawMainScreen(const Dictmt& d);    // a system, a file or a dBASE structure into the open system

}  // namespace zelmir::dictmt
