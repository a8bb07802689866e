#include "buildr/buildr.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "builder/system_build.h"
#include "buildr/listing.h"
#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/field_input.h"
#include "console/file_names.h"
#include "console/form_field.h"
#include "console/key_table.h"
#include "console/listfile.h"
#include "console/messages.h"
#include "console/program_files.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "cforge/request_json.h"
#include "dictionary/list_zm.h"

namespace zelmir::buildr {

using namespace console;

namespace {

constexpr int kLabelCol = 5, kValueCol = 24;
constexpr int kSystemRow = 5, kProgramRow = 6;
constexpr int kFirstLine = 8, kLastLine = 21;  // the progress lines
constexpr int kListChannel = 1;
constexpr QuestionClock kClock{kHeadingClockRow, kHeadingClockCol};
// The program field's answer for every program of the system.
const std::string kEveryProgram = "*";

void drawScreen() {
  drawProgramHeading("GENERATE/COMPILE A PROGRAM");
  DRAWBOX(4, 3, 22, 78);
  DRAWBOX(7, 3, 7, 78);
  PRT(kSystemRow, kLabelCol, "System Name      :");
  PRT(kProgramRow, kLabelCol, "Program          :");
}

void clearProgress() { clearWindow(kFirstLine, 4, kLastLine, 77); }

// The progress window: one line per program, the latest at the foot once
// there are more than it holds.
class Progress {
 public:
  void set(size_t index, const std::string& text) {
    if (index >= lines_.size()) lines_.resize(index + 1);
    lines_[index] = inWorkspace(text);
    draw();
  }

 private:
  void draw() {
    const size_t rows = kLastLine - kFirstLine + 1;
    const size_t first = lines_.size() > rows ? lines_.size() - rows : 0;
    clearProgress();
    for (size_t i = first; i < lines_.size(); ++i)
      PRT(kFirstLine + static_cast<int>(i - first), 5, lines_[i].substr(0, 72));
    theConsole().present();
  }
  // The window is 72 columns wide: a file of the workspace goes by its
  // name alone, so that the line still says which file it is.
  static std::string inWorkspace(std::string text) {
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string() + "/";
    if (error || here.size() < 2) return text;
    for (size_t at; (at = text.find(here)) != std::string::npos;) text.erase(at, here.size());
    return text;
  }
  std::vector<std::string> lines_;
};

std::string dataDirectory() { return configuration().dataDirectory; }

bool systemExists(const std::string& name) { return fileExists(dataDirectory() + name + ".ZM"); }

// A name typed into its field, or picked from its list (the pick-list key,
// or Return on an empty name); a list left without a choice keeps the name
// typed and asks again. "" on ESC.
std::string nameOrPick(FieldInput field, const std::function<std::string()>& pick) {
  field.pickListKey = true;
  for (;;) {
    const FieldResult r = fieldInput(field);
    if (r.escape) return "";
    std::string typed = r.text.substr(0, r.text.find(' '));
    if (r.pickList || typed.empty()) {
      const std::string picked = pick();
      if (!picked.empty()) typed = picked;
      display(field.row, field.column, field.type, field.width, typed);
      if (picked.empty()) {
        field.start = typed;
        continue;
      }
    }
    return typed;
  }
}

// The system's name; "" on ESC.
std::string chooseSystem(std::string& name) {
  for (;;) {
    const std::string typed =
        nameOrPick(fieldAt(kSystemRow, kValueCol, field::kName, 8, name, "Enter the system's name (A to Z and 0 to 9)",
                           "Return on an empty name or the pick-list key lists the systems"),
                   [] {
                     std::string picked;
                     dictionary::LISTZM(4, 36, 23, 76, dataDirectory(), "*.ZM", picked, kListChannel, keyTable());
                     return picked;
                   });
    if (typed.empty()) return "";
    name = typed;
    if (!systemExists(name)) {
      showMessages("", "System file not found");
      continue;
    }
    return name;
  }
}

// What the pick list says of a program: its type, and the master's menu.
std::string programDescription(const builder::SystemProgram& p) {
  cforge::GenerationRequest request;
  nlohmann::json document;
  std::string why;
  if (!cforge::loadRequest(p.request, request, document, why)) return "(its request cannot be read)";
  return "type " + std::to_string(request.programType) + (request.masterProgram == 1 ? ", master (menu)" : "");
}

std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The program's name, kEveryProgram for all of them; "" on ESC.
std::string chooseProgram(const std::string& system, std::string& name) {
  for (;;) {
    std::string message;
    const std::vector<builder::SystemProgram> programs = builder::systemPrograms(dataDirectory(), system, message);
    if (programs.empty()) {
      showMessages("", message.substr(0, 78));
      return "";
    }
    const std::string typed =
        nameOrPick(fieldAt(kProgramRow, kValueCol, field::kCode, 10, name,
                           "Enter the program's name, or * for every program of the system",
                           "Return on an empty name or the pick-list key lists the programs"),
                   [&] {
                     std::vector<std::string> entries = {padded(kEveryProgram, 11) + "every program of the system"};
                     for (const builder::SystemProgram& p : programs)
                       entries.push_back(padded(p.name, 11) + programDescription(p));
                     std::string picked;
                     LISTFILE(7, 30, 22, 78, entries, 0, dataDirectory(), kListChannel, picked, keyTable());
                     return picked;
                   });
    if (typed.empty()) return "";
    name = typed;
    if (name == kEveryProgram) return name;
    for (const builder::SystemProgram& p : programs)
      if (sameNameIgnoringCase(p.name, name)) return p.name;
    showMessages("", "Program " + name + " not found in system " + system);
  }
}

// Runs a built program on the terminal in the workspace and takes the
// terminal back when it ends.
void runBuiltProgram(const std::string& executable) {
  Console& console = theConsole();
  console.present();
  console.terminal().suspend("");
  const pid_t pid = ::fork();
  if (pid == 0) {
    const std::string path = "./" + executable;
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (pid > 0)
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  console.terminal().resume();
  if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) == 127)
    showMessages("", "The program " + executable + " could not be run");
}

// The build of one program or all, its listing, and the run it offers.
void build(const std::string& system, const std::string& program) {
  builder::SystemBuildOptions options;
  options.system = system;
  options.program = program == kEveryProgram ? "" : program;
  options.zelmir = locateProgram("ZELMIR");
  options.cforge = locateProgram("CFORGE");
  options.linesort = locateProgram("LINESORT");
  for (const char* needed : {"zelmir", "cforge", "linesort"}) {
    const std::string& path = needed[0] == 'z' ? options.zelmir : needed[0] == 'c' ? options.cforge : options.linesort;
    if (path.empty()) {
      showMessages(std::string("The program ") + needed + " was not found (here, in ZMRUN or beside buildr)",
                   "Nothing can be built without it");
      return;
    }
  }
  Progress progress;
  clearMessageLines();
  showMessages("", "Building " + system, {.noWait = true});
  builder::SystemBuildReport report = builder::buildSystem(
      options,
      [&](size_t index, const std::string& name) {
        char text[40];
        std::snprintf(text, sizeof text, "%-10s building", name.c_str());
        progress.set(index, text);
      },
      [&](const builder::ProgramResult& result) { progress.set(result.index, builder::resultLine(result)); });
  clearMessageLines();
  if (!report.refusal.empty()) {
    showMessages(report.refusal.substr(0, 78), report.refusal.size() > 78 ? report.refusal.substr(78, 78) : "");
    return;
  }
  writeCentred(kMessageRow, builder::summaryLine(system, report).substr(0, 78));
  showListing(system, listingLines(system, report, dataDirectory()));
  drawScreen();
  display(kSystemRow, kValueCol, field::kName, 8, system);
  display(kProgramRow, kValueCol, field::kCode, 10, program);
  for (const builder::ProgramResult& r : report.programs) progress.set(r.index, builder::resultLine(r));

  // The program built (the master, when all were built) is offered to run.
  if (report.programs.empty()) return;
  const builder::ProgramResult& first = report.programs.front();
  const bool runnable = (first.status == builder::ProgramStatus::kBuilt ||
                         first.status == builder::ProgramStatus::kUpToDate || first.status == builder::ProgramStatus::kFaults) &&
                        ::access(first.program.c_str(), X_OK) == 0;
  if (!runnable) return;
  const AskResult a = ask("Run " + first.program + " now", "NNY", true, {}, kClock);
  if (a.answer != 'Y') return;
  runBuiltProgram(first.program);
  drawScreen();
  display(kSystemRow, kValueCol, field::kName, 8, system);
  display(kProgramRow, kValueCol, field::kCode, 10, program);
}

}  // namespace

void runBuildr() {
  drawScreen();
  std::string system = configuration().line2;
  system = system.substr(0, system.find(' '));
  if (system.size() > 8) system.clear();
  for (;;) {
    if (chooseSystem(system).empty()) return;
    std::string program;
    for (;;) {
      if (chooseProgram(system, program).empty()) break;
      build(system, program);
    }
    clearProgress();
    FieldInput blank = fieldAt(kProgramRow, kValueCol, field::kCode, 10, "");
    blank.mode = field::kClear;
    fieldInput(blank);
  }
}

}  // namespace zelmir::buildr
