// A program as the program definition step shows it: the form's values, its
// screens, declared files and lists, and its section statements. It is read
// from the program's generation request (and its section files, the lists
// of the program definition file, its menu entry), and saved as a program
// description that the definition writer checks and writes, as zmdefs
// would: the request, the section files, the program definition file and
// the menu.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelmir::moddes {

constexpr int kFormScreens = 5;  // rows of screens on the form
constexpr int kFormFiles = 5;    // rows of declared files
constexpr int kFormLists = 5;
constexpr int kLastSection = 19;
constexpr int kReportLoops = 10;

struct ScreenUse {
  std::string name;
  std::string flag = "N";            // "Y": no get procedure in type 2
  std::string position = "0 0 0";    // the list browser's place: 3 numbers
};

struct FileUse {
  std::string name;
  std::string type = "U";            // U, N, R, S or I
  std::string accessCode = "0";
  std::string keyNumber = "1";
  std::string openKeys;              // "1 3": the indexes opened; blank: every one
};

struct ListUse {
  std::string screen;
  std::string listFile;
  std::string browse = "0";
  std::string entriesPerPage = "0";
  std::vector<std::string> beforeList, beforeRecord;
};

struct ProgramModel {
  std::string name;
  std::string type = "1";
  std::string prefix;
  std::string master = "N";
  std::string nextProgram;  // blank: the master program, or RETURN
  std::string option = "N";
  std::string searchOption = "N";
  std::string report;
  std::string menuEntry;  // the menu items after the name, separated by commas
  std::array<ScreenUse, kFormScreens> screens;
  std::array<FileUse, kFormFiles> files;
  std::array<ListUse, kFormLists> lists;
  std::map<int, std::vector<std::string>> sections;  // 1..19
  // The report loops' statements, (loop 1..10, moment 1 before / 2 after) to
  // lines. The program definition file keeps one set for every program; a
  // program with a report takes them all.
  std::map<std::pair<int, int>, std::vector<std::string>> reportLoops;
  // Kept from the stored request: names the form does not show.
  std::string fileProcedurePrefix = "f_";
  std::string requestFile;  // "" : <name>.json
  std::string sourceFile;   // "" : <name>.SRC
  std::string programDefinitionFile = "PROGDEF";
  std::string menuStem;     // the menu the program is listed in ("" none)
  bool stored = false;
};

// What each program type does, for row 24.
extern const char* const kTypeMeanings;
// The moment each section's statements run at.
std::string sectionDescription(int section);

// Reads the program whose request is <directory><name>.json. False with
// `why` when it is not there or cannot be read as a request.
bool loadProgram(const std::string& directory, const std::string& name, ProgramModel& out, std::string& why);

// A new program starts with the report loops' statements the program
// definition file holds (they are every program's).
void startNewProgram(const std::string& directory, const std::string& name, ProgramModel& out);

// The description saving writes: the program, the lists the other programs
// keep in the shared program definition file, the menu with its entry.
nlohmann::json programDocument(const ProgramModel& p, const std::string& directory);

// The programs of the data directory: the requests there, as "NAME" entries
// with their type, for the pick list.
std::vector<std::string> programEntries(const std::string& directory);

}  // namespace zelmir::moddes
