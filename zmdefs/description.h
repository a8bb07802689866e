// The definition writer's input: one JSON description of a system and the
// files the suite's sibling programs would write for it (screens, screen
// statements, reports, program definition records, menu, colours, section
// statements, a generation request). Reading checks the whole description
// first, so that an invalid one is refused, naming the element, before any
// file is written. Texts are UTF-8 in the description and code page 437 in
// the files.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "dictionary/colour_file.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/menu_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/system_records.h"

namespace zelmir::tools {

struct SystemDescription {
  dictionary::SystemHeader header;
  std::string name;  // 1..8 capitals or digits
  std::vector<dictionary::FileRecord> files;  // TMPFLD first
  std::vector<dictionary::FieldRecord> fields;  // in each file's field order
  std::vector<dictionary::IndexRecord> indexes;
};

struct ScreenStatements {
  int field = 0;    // field number (bytes 72-73 of its definition)
  int process = 0;  // 0 EDIT, 1 DISPLAY
  std::vector<std::string> lines;
};

struct ScreenDescription {
  std::string name;
  dictionary::ScreenLayout layout;
  std::vector<dictionary::FieldDefinition> definitions;  // record 1..n
  std::vector<ScreenStatements> statements;
  // The description names the screen's statements (they replace the
  // stored ones); without, the .VP's are kept (zmdefs/kept_statements.h).
  bool statementsGiven = false;
};

struct ReportStatements {
  int key = 0;
  int process = 1;
  std::vector<std::string> lines;
};

struct ReportDescription {
  std::string name;
  dictionary::ReportDefinition definition;
  std::vector<ReportStatements> statements;
  bool statementsGiven = false;  // as for a screen
};

struct ProgramDefinitionDescription {
  std::string file;  // stem of the ORLA file in the output directory
  std::vector<dictionary::ListDefinition> lists;
  std::vector<dictionary::ListStatement> listStatements;
  std::vector<dictionary::ReportLoopStatement> loopStatements;
  // The (screen, kind) and (loop, moment) whose statements the description
  // gives; the file's others are kept.
  std::set<std::pair<std::string, int>> listStatementsGiven;
  std::set<std::pair<int, int>> loopStatementsGiven;
};

struct Description {
  bool hasSystem = false;  // the description defines the system: its file is written
  // No system member: the definitions come from the system file of the data
  // directory, which is never written.
  bool systemFromDirectory = false;
  bool knowsSystem() const { return hasSystem || systemFromDirectory; }
  SystemDescription system;
  char fieldDelimiter = '~';
  std::vector<ScreenDescription> screens;
  std::vector<ReportDescription> reports;
  bool hasProgramDefinition = false;
  ProgramDefinitionDescription programDefinition;
  bool hasMenu = false;
  std::string menuStem;
  dictionary::MenuFile menu;
  bool hasColours = false;
  std::string colourStem;
  dictionary::ColourTable colours{};
  std::string sectionProgram;
  std::map<int, std::vector<std::string>> sections;  // section number -> lines
  // The section files of described programs: program -> section -> lines.
  std::vector<std::pair<std::string, std::map<int, std::vector<std::string>>>> programSections;
  // Described programs name a program definition file the description does
  // not fill: an empty one is made when the data directory has none.
  bool programDefinitionIfMissing = false;
  bool hasRequest = false;
  std::string requestFile;
  nlohmann::json request;  // as given (UTF-8), checked by the request reader
  // "requests": further programs' requests, each its file and values.
  std::vector<std::pair<std::string, nlohmann::json>> moreRequests;
  // The statements the files of the data directory hold have been taken
  // into the description where it leaves them out (kept_statements.h),
  // with a note a line of what was kept or replaced.
  bool storedStatementsKept = false;
  std::vector<std::string> statementNotes;
};

// What the definitions of a system are checked against besides the
// description itself: the field delimiter of index constructions
// (SCREEN.KYS) and the reserved words (RESERVED).
struct DefinitionContext {
  char fieldDelimiter = '~';
  std::set<std::string> reservedWords;
  // The system of the data directory, for a description without a system.
  const SystemDescription* existingSystem = nullptr;
  // The data directory, where screens not described are read.
  std::string dataDirectory = "data";
  // The data directory as derived requests name it (relative to the
  // workspace, where CFORGE runs); dataDirectory when empty.
  std::string requestDataDirectory = "";
};

// Reads and checks a description; the system's definitions obey the rules
// DICTMT applies. The statements the data directory holds for what the
// description leaves out are taken in (zmdefs/kept_statements.h); statements
// that could not be kept refuse the description, listing them. Returns false with `message` naming the first invalid
// element ("screens[0].fields[2].row: must be 1 to 23"); a description that
// describes nothing is refused too. Described programs give their requests
// (zmdefs/program.h).
bool readDescription(const nlohmann::json& document, Description& out, std::string& message,
                     const DefinitionContext& context = {});

}  // namespace zelmir::tools
