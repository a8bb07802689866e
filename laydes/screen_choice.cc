// The start of LAYDES: the screen chosen from the pick list or named, a
// stored screen held and read, a new one given its description, system and
// file; then the canvas.
#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/field_input.h"
#include "console/file_names.h"
#include "console/form_field.h"
#include "console/key_table.h"
#include "console/list_sd.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/screen_keys.h"
#include "console/zmcolor.h"
#include "laydes/laydes.h"
#include "orla/orla3.h"
#include "zmdefs/writer.h"

namespace zelmir::laydes {

using namespace console;

namespace {

constexpr int kValueCol = 36;
constexpr int kNameRow = 9, kDescriptionRow = 11, kSystemRow = 13, kFileRow = 15;
constexpr int kListFileNumber = 3;
constexpr QuestionClock kClock{kHeadingClockRow, kHeadingClockCol};

void drawChoiceScreen() {
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  PRT(3, 31, "SCREEN DEFINITION");
  normalColours();
  PRT(kNameRow, 20, "Screen Name  :");
  PRT(kDescriptionRow, 20, "Description  :");
  PRT(kSystemRow, 20, "System Name  :");
  PRT(kFileRow, 20, "File Name    :");
  DRAWBOX(8, 18, 16, 63);
}

void showValues(const Designer& d) {
  display(kNameRow, kValueCol, field::kName, 8, d.screenName);
  display(kDescriptionRow, kValueCol, field::kText, 25, d.description);
  display(kSystemRow, kValueCol, field::kName, 8, d.systemName);
  display(kFileRow, kValueCol, field::kName, 10, d.file);
}

[[noreturn]] void leave() {
  orla::OrlaCloseAll();
  closeEverything();
  goToMainMenu();
}

bool isFileOfSystem(const Designer& d, const std::string& name) {
  for (const auto& f : d.system.files)
    if (f.name == name && name != "TMPFLD") return true;
  return false;
}

// A new screen: its description, system and file. False on ESC.
bool describeNewScreen(Designer& d) {
  for (;;) {
    FieldResult r = fieldInput(fieldAt(kDescriptionRow, kValueCol, field::kText, 25, d.description,
                                       "Enter the screen's description"));
    if (r.escape) return false;
    d.description = r.text.substr(0, r.text.find_last_not_of(' ') + 1);
    break;
  }
  for (;;) {
    FieldResult r = fieldInput(fieldAt(kSystemRow, kValueCol, field::kName, 8, d.systemName,
                                       "Enter the system the screen belongs to"));
    if (r.escape) return false;
    d.systemName = r.text.substr(0, r.text.find(' '));
    const std::string why = readSystem(d);
    if (why.empty()) break;
    message(why);
  }
  display(kSystemRow, kValueCol, field::kName, 8, d.systemName);
  for (;;) {
    FieldResult r = fieldInput(fieldAt(kFileRow, kValueCol, field::kName, 10, d.file,
                                       "Enter the database file whose fields the screen shows (or none)"));
    if (r.escape) return false;
    d.file = r.text.substr(0, r.text.find(' '));
    if (d.file.empty() || isFileOfSystem(d, d.file)) return true;
    message("File " + d.file + " is not a file of system " + d.systemName);
  }
}

// A stored screen: held, read and shown; false when it cannot be opened.
bool openStoredScreen(Designer& d) {
  if (!fileExists(d.path(".FD"))) {
    message("Screen layout found but not the field definition file");
    return false;
  }
  dictionary::ScreenLayout layout;
  bool more = false;
  if (dictionary::readScreenLayoutFirstFields(d.path(".SD"), layout, more) != dictionary::LayoutReadStatus::kOk) {
    message("Screen layout cannot be read");
    return false;
  }
  if (!holdScreen(d)) {
    message("Screen is in use by another program");
    return false;
  }
  d.systemName = layout.systemName.substr(0, layout.systemName.find_last_not_of(' ') + 1);
  std::string why = readSystem(d);
  if (why.empty() && !loadScreen(d, why)) why = why.empty() ? "Screen layout cannot be read" : why;
  if (!why.empty()) {
    releaseScreen(d);
    message(why);
    return false;
  }
  showValues(d);
  const AskResult a = ask("Proceed with this screen, yes or no", "YYN", true, {}, kClock);
  if (a.escape || a.answer == 'N') {
    releaseScreen(d);
    return false;
  }
  return true;
}

}  // namespace

void runLaydes() {
  const ScreenKeys keys = console::readScreenKeys();
  // A save a kill cut short after its commit is finished before any screen is read.
  if (const std::string why = tools::completeInterruptedWrite(configuration().dataDirectory); !why.empty())
    message(why);
  std::string typed;
  for (;;) {
    // A message still young stays its four seconds before the screen is drawn over it.
    awaitMessageLines();
    Designer d;
    d.directory = configuration().dataDirectory;
    d.fieldDelimiter = keys.fieldDelimiter;
    drawChoiceScreen();
    FieldInput f = fieldAt(kNameRow, kValueCol, field::kName, 8, typed,
                           "Enter the name of a screen, new or defined", "F3 lists the screens defined");
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) leave();
    std::string name = r.text.substr(0, r.text.find(' '));
    if (r.pickList || name.empty()) {
      std::string picked;
      LISTSD(8, 35, 23, 73, d.directory, "*.SD", picked, kListFileNumber, keyTable());
      if (picked.empty()) {
        typed = name;
        continue;
      }
      name = picked;
    }
    typed = name;
    if (name[0] >= '0' && name[0] <= '9') {
      message("First character cannot be a number");
      continue;
    }
    d.screenName = name;
    display(kNameRow, kValueCol, field::kName, 8, name);
    const bool opened = fileExists(d.path(".SD")) ? openStoredScreen(d) : describeNewScreen(d);
    if (!opened) continue;
    editCanvas(d);
    releaseScreen(d);
    typed.clear();
    awaitMessageLines();
  }
}

}  // namespace zelmir::laydes
