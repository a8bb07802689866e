#include "console/error_report.h"

#include <map>

#include "console/console.h"
#include "console/drawbox.h"
#include "console/kbread.h"
#include "console/prt.h"
#include "console/screen_save.h"
#include "console/session_files.h"
#include "console/startup.h"
#include "console/zmcolor.h"

namespace zelmir::console {

namespace {

const std::map<int, std::string>& texts() {
  static const std::map<int, std::string> table = {
      {2, "Syntax error"},
      {3, "Return without a matching call"},
      {4, "Out of data items"},
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {10, "Duplicate definition"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {16, "String formula too complex"},
      {19, "Error handler ended without resuming"},
      {20, "Resume without an error"},
      {24, "Device timeout"},
      {25, "Device fault"},
      {27, "Out of paper"},
      {39, "No branch of a choice matched"},
      {40, "Variable required"},
      {50, "Record buffer overflow"},
      {51, "Internal error"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {56, "Record buffer in use by another file"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {59, "Bad record length"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {63, "Bad record number"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {69, "Communication buffer overflow"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk-media error"},
      {73, "Advanced feature unavailable"},
      {74, "Rename across disks"},
      {75, "Path/File access error"},
      {76, "Path not found"},
  };
  return table;
}

// One character from the keyboard, as the report reads it.
Key readCharacter() { return KBREAD(0, 0, "", ""); }

// An extended key whose code happens to equal that of a blank counts as any other key.
bool isSpace(const Key& key) { return !key.isExtended() && key.code == ' '; }

}  // namespace

// The table has gaps, such as 8 and 12; the fallback text covers them and numbers outside its
// range.
std::string errorText(int number) {
  auto it = texts().find(number);
  return it == texts().end() ? "Unprintable error" : it->second;
}

bool errorEndsWork(int number) { return number == 7 || number == 14; }

void ERROR(int location, int number, const std::string& program, const std::string& file) {
  saveScreen(1);
  normalColours();
  clearWindow(6, 2, 20, 79);
  setDoubleLineBox();
  DRAWBOX(6, 2, 20, 79, 0x07);
  reverseColours();
  PRT(7, 3, " A Run-Time Error Has Occurred in ZELMIR ");
  normalColours();
  std::string where = std::to_string(location);
  if (location >= 0) where.insert(where.begin(), ' ');  // signed: a blank before a positive number
  PRT(9, 3, " The error is in line" + where + " of program " + program);
  PRT(10, 3, " Error Description:");
  PRT(11, 6, errorText(number));
  // Inside the box: columns 3 to 78.
  if (!file.empty()) PRT(12, 3, (" In file " + file).substr(0, 76));
  PRT(17, 3, " Press SPACE BAR to toggle between this screen and the original screen");
  PRT(18, 3, " Press any other key to terminate ZELMIR");
  theConsole().screen().setCursorShape(CursorShape::Hidden);

  closeEverything();
  flushKeyboard();

  Key key = readCharacter();
  while (isSpace(key)) {
    saveScreen(2);
    restoreScreen(1);
    readCharacter();
    restoreScreen(2);
    key = readCharacter();
  }
  if (errorEndsWork(number)) {
    writeSessionEndBatch();
    theConsole().screen().setCursor(24, 1);
    endProgram(1);
  }
}

}  // namespace zelmir::console
