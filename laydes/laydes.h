// LAYDES, the screen designer behind menu option "C. Screen Definition": a
// screen of the system chosen or named, drawn on the canvas, and saved as
// the definition writer writes a drawn layout. While a screen is open its
// layout and its statement file are held (console/file_hold.h), so that a
// second designer or a STMTED session cannot change it underneath.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/file_hold.h"
#include "laydes/canvas.h"
#include "zmdefs/description.h"

namespace zelmir::laydes {

constexpr int kSystemChannel = 2;
// The program definition file the lists of screens are kept in.
constexpr const char* kProgramDefinition = "PROGDEF";

struct Designer {
  std::string directory;    // FD01 line 1: prefix of every data file name
  char fieldDelimiter = '~';  // SCREEN.KYS: marks the rows of a list
  std::string screenName;
  std::string description;
  std::string systemName;
  std::string file;  // the screen's database file: where its fields are looked for first
  bool stored = false;  // the screen has its files already
  tools::SystemDescription system;
  Canvas canvas;
  // The statements of the stored screen (as its description gives them),
  // kept for the fields still on it.
  nlohmann::json statements = nlohmann::json::array();
  std::map<int, std::string> storedNames;  // field number -> name, as stored
  // The screen's list in the program definition file (screen, entries per
  // page ...; as its description gives it), or null when it has none.
  nlohmann::json list;
  console::FileHold layoutHold, statementHold;

  std::string path(const std::string& extension) const { return directory + screenName + extension; }
  const dictionary::FieldRecord* systemField(const std::string& file, const std::string& name) const;
};

void message(const std::string& text);

// The screen's files read into the designer (the canvas, the statements).
// False with the message when they cannot be read.
bool loadScreen(Designer& d, std::string& why);
// The system of the data directory read into d.system ("" when fine).
std::string readSystem(Designer& d);

// What saving would write: the description of the one screen, and the
// names of the removed fields whose statements go with them.
nlohmann::json screenDocument(const Designer& d, std::vector<std::string>& droppedStatements);
// Saves the screen; false with the message shown when refused.
bool saveScreen(Designer& d);

// The holds on the screen's files; false when another program holds one.
bool holdScreen(Designer& d);
void releaseScreen(Designer& d);

[[noreturn]] void runLaydes();
// The canvas of the open screen until ESC.
void editCanvas(Designer& d);

}  // namespace zelmir::laydes
