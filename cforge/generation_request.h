// The generation request: every value the build hands to CFORGE, by role,
// plus the paths of what the build leaves open for it (the generated source
// file, the program definition file and the system file). Read from and
// written back to the request file (request_json.h); the driver and every
// phase read it, and only the driver changes it (generated size, section
// flags, declarations counter).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zelmir::cforge {

constexpr int kKeysPerFile = 14;
constexpr int kMaxScreens = 10;
constexpr int kSections = 19;
constexpr int kReportLoops = 10;

struct DeclaredFile {
  std::string name;
  std::string description;
  std::string type;  // "U", "N", "S", "R", "I"
  std::array<std::string, kKeysPerFile> keyOpen;  // "Y": the program opens that index
  int keyNumber = 0;                               // the key the program uses, 0..14
  std::array<std::string, kKeysPerFile> keyExpressions;
  std::array<std::string, kKeysPerFile> keyUniqueness;  // "U" when unique
  int accessCode = 0;
};

struct ProgramScreen {
  std::string name;  // empty: the list of screens ends here
  int kind = 0;      // 1: a screen with a list area
  std::string flag;  // "Y": no get procedure in program type 2
  std::array<int, 3> position{};
  std::array<int, 3> fieldRange{};  // first, last, start when entered from the last
};

struct ScreenFieldEntry {
  std::string fieldName;
  std::string screenName;
  std::string element;
  int occurrence = 0;
  std::string getSpec;
  int flags = 0;
};

enum class LineEnd { kCrLf, kLf };

struct GenerationRequest {
  std::string systemName;
  int programType = 1;  // 1..6
  double generatedSize = 0;
  std::string programName;
  std::string programOption;
  int masterProgram = 0;  // 1: the program holds the menu dispatcher
  std::string programPrefix;
  std::string menuFileStem;
  std::string fileProcedurePrefix;
  std::string searchOption;
  std::string arrayOpenBracket;
  std::string arrayCloseBracket;
  std::string argumentOpenWrapper;
  std::string argumentCloseWrapper;
  std::string parametersKeyword;
  std::string conditionalFunctionName;
  std::array<std::string, 2> declarationKeywords;
  std::vector<DeclaredFile> files;
  std::array<ProgramScreen, kMaxScreens> screens;
  std::vector<ScreenFieldEntry> screenFieldTable;
  std::array<int, kSections> sectionFlags{};  // index 0 is section 1
  std::array<int, kReportLoops> reportLoops{};  // index 0 is loop 1
  std::string reportName;
  std::string nextProgram;
  double declarationsCounter = 0;

  // What the build leaves open.
  std::string sourceFile;
  std::string programDefinitionFile;
  std::string systemFile;
  LineEnd lineEnd = LineEnd::kCrLf;

  // Screens 1..n up to the first empty name.
  int screenCount() const;
};

}  // namespace zelmir::cforge
