// FD01, the configuration every program reads at start: fourteen lines in
// the current directory (data directory, working date, installation title,
// printer page settings, colours, dialect letter).
//
// A missing FD01 is "File not found" (53), one that ends early "Input past
// end of file" (62), a malformed number "Type mismatch" (13) and a colour
// outside 0..15 "Illegal function call" (5): run-time errors, never a crash.
#pragma once

#include <string>

namespace zelmir::console {

struct PrinterSetting {
  std::string setup;  // the set-up text sent before printing
  long width = 80;    // its line width
};

struct Configuration {
  std::string dataDirectory;  // 1: prefix of every dictionary file name
  std::string line2;          // 2
  std::string workingDate;    // 3: shown under "Date" and in printouts
  double line4 = 0;           // 4
  std::string title;          // 5: installation title of the menu heading
  std::string line6;          // 6
  double line7 = 0;           // 7
  long pageGap = 0;           // 8: blank lines between two printed pages
  long pageLength = 66;       // 9: printed page length in lines
  PrinterSetting normalPrint;      // 10
  PrinterSetting compressedPrint;  // 11
  int foreground = 7;         // 12
  int background = 0;         // 13
  std::string dialect = "C";  // 14: "C" Clipper family, anything else FoxBASE

  // The dialect line is "C" for the Clipper family (trailing blanks aside);
  // any other line selects FoxBASE.
  bool clipper() const { return dialect.substr(0, dialect.find_last_not_of(' ') + 1) == "C"; }
  // The dialect letter as the generator uses it: "C", or "F" for FoxBASE.
  char dialectLetter() const { return clipper() ? 'C' : 'F'; }
};

// Reads FD01 (or the file at path). Throws RuntimeError as above.
Configuration readConfiguration(const std::string& path = "FD01");

// The program's configuration (defaults until loaded).
Configuration& configuration();
// Reads FD01 into the program's configuration.
void loadConfiguration(const std::string& path = "FD01");

// The banner of every screen heading: " ZELMIR" + the raised dot + "DB "
// and the dialect tag, "[CLIPPER] " or "[FOXBASE] ".
std::string banner(const Configuration& config);

}  // namespace zelmir::console
