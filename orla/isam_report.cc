#include "orla/isam_report.h"

#include <cstdlib>
#include <map>

#include "console/ask.h"
#include "console/console.h"
#include "console/messages.h"
#include "orla/orla3.h"
#include "orla/service.h"

namespace zelmir::orla {

std::string isamErrorText(int code) {
  static const std::map<int, const char*> texts = {
      {1, "Unknown isam function call"},
      {2, "Corrupt header record"},
      {3, "Channel no. already in use"},
      {4, "Key not found"},
      {5, "File specified is not a Vorlix index file"},
      {6, "Invalid key length supplied to create routine"},
      {7, "Corrupt header record"},
      {8, "Illegal next record number"},
      {9, "Key already on file for write key request"},
      {10, "File not open"},
      {11, "Error in creating file"},
      {12, "Maximum no. of levels exceeded"},
      {13, "Key not on file for deletion"},
      {14, "Key not on file for delete key request"},
      {20, "Duplicate specifier (D,d,U,u) invalid"},
      {21, "Illegal file position(lseek)"},
      {22, "Illegal write during creation"},
      {23, "Illegal read during open"},
      {24, "Error in opening file"},
      {25, "Illegal read"},
      {26, "Illegal write"},
      {27, "File Locked"},
  };
  const auto it = texts.find(code);
  // A code outside the table, such as 15, gives an empty text, so the report line ends after the
  // dash.
  return it == texts.end() ? "" : it->second;
}

std::string isamErrorLine(int code) { return "ISAM ERROR - " + isamErrorText(code); }

std::string isamErrorLineInProgram(int code, const std::string& program) {
  return isamErrorLine(code) + " IN PROGRAM " + program;
}

namespace {
// Held inside a function so that it is constructed on first use, even when called during static
// initialisation.
IsamReportHandler& reportHandler() {
  static IsamReportHandler handler;
  return handler;
}
}  // namespace

void setIsamReportHandler(IsamReportHandler handler) { reportHandler() = std::move(handler); }

void IsamErrorReport(int code) {
  // Nothing of a failed action stays, and no other program waits on its
  // locks while the report waits for its key.
  rollBackAllGroups();
  if (const IsamReportHandler& handler = reportHandler()) {
    handler(code);
    std::abort();  // a handler that returns breaks the report's promise
  }
  console::showMessages(isamErrorLine(code), "SEEK ADVICE BEFORE PROCEEDING");
  console::ask("Press E to end program", "EE", false);
  OrlaCloseAll();
  console::closeEverything();
  console::goToMainMenu();
}

}  // namespace zelmir::orla
