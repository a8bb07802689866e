// The start of STMTED and the screen selection: the screen's name, the
// checks that its files exist, its header values, the question whether to
// go on, and opening the system file and the process file.
#include "console/screen_keys.h"
#include "console/ask.h"
#include "console/configuration.h"
#include "console/drawbox.h"
#include "console/file_names.h"
#include "console/key_table.h"
#include "console/list_sd.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/replacement_set.h"
#include "console/text_file.h"
#include "console/zmcolor.h"
#include "dictionary/screen_layout.h"
#include "orla/isam_report.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

namespace {

constexpr int kValueCol = 36;
constexpr int kNameRow = 9, kDescriptionRow = 11, kSystemRow = 13, kSystemDescriptionRow = 15;
constexpr int kListFileNumber = 3;

void readScreenKeys(Stmted& s) {
  // The qualifier is needed: without it the name would mean this function, which hides the
  // console's.
  const ScreenKeys keys = console::readScreenKeys();
  s.commandSign = std::string(1, keys.commandSign);
  s.delimiter = std::string(1, keys.fieldDelimiter);
}

}  // namespace

// Draws labels and frame without values; those come from showValues and the name field. It stands
// outside the unnamed namespace because printProcessing calls it too.
void drawSelectionScreen() {
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  PRT(3, 31, "SCREEN PROCESSING");
  normalColours();
  PRT(kNameRow, 20, "Screen Name  :");
  PRT(kDescriptionRow, 20, "Description  :");
  PRT(kSystemRow, 20, "System Name  :");
  PRT(kSystemDescriptionRow, 20, "Description  :");
  DRAWBOX(8, 18, 16, 63);
}

namespace {

void showValues(const Stmted& s) {
  display(kNameRow, kValueCol, field::kName, 8, s.screenName);
  display(kDescriptionRow, kValueCol, field::kText, 25, s.screenDescription);
  display(kSystemRow, kValueCol, field::kName, 8, s.systemName);
  display(kSystemDescriptionRow, kValueCol, field::kText, 25, s.systemDescription);
}

// With kNo the caller asks for a name again and no file is left open by openScreen. With kYes or
// kPrint the files stay open for fieldLists or printProcessing, which close them through
// closeScreen.
enum class Opened { kNo, kYes, kPrint };

// Steps 4 to 8 of the selection for s.screenName.
Opened openScreen(Stmted& s) {
  if (!fileExists(s.path(".SD"))) {
    message("Screen layout does not exist");
    return Opened::kNo;
  }
  if (!fileExists(s.path(".FD"))) {
    message("Screen layout found but not the field definition file");
    return Opened::kNo;
  }
  dictionary::ScreenLayout layout;
  bool more = false;
  if (dictionary::readScreenLayoutFirstFields(s.path(".SD"), layout, more) !=
      dictionary::LayoutReadStatus::kOk) {
    message("Screen layout cannot be read");
    return Opened::kNo;
  }
  s.screenDescription = layout.description;
  s.systemName = layout.systemName.substr(0, layout.systemName.find_last_not_of(' ') + 1);
  s.systemDescription = layout.systemDescription;
  showValues(s);
  const AskResult a =
      ask("Proceed with this screen, yes, no or print", "YYNP", true, {}, kQuestionClock);
  if (a.escape || a.answer == 'N') return Opened::kNo;

  // A process file is created only where there is none, never over one
  // another STMTED has just made; then it is held before it is opened.
  const std::string vp = s.path(".VP");
  if (!fileExists(vp) &&
      s.process.createNew(vp, {}, &s.hold) == dictionary::KeyedFile::Created::kFailed) {
    timedMessage("Unable to open process file");
    return Opened::kNo;
  }
  if (!s.hold.held() && !s.hold.take(resolveFileName(vp))) {
    message("Screen is in use by another program");
    return Opened::kNo;
  }
  if (!s.systemName.empty()) {
    if (!s.system.open(s.directory + s.systemName + ".ZM"))
      orla::IsamErrorReport(orla::theIsam().request().errorCode);
    s.systemOpen = true;
  }
  if (!s.process.openOfLayout(vp)) {
    if (s.process.wrongKeyLength() == 0) orla::IsamErrorReport(s.process.lastError());  // does not return
    // Its statements would be read cut to its keys: the file stays as it is.
    message("Process file " + s.screenName + ".VP has key length " + std::to_string(s.process.wrongKeyLength()) +
            ", not 110");
    if (s.systemOpen) s.system.close();
    s.systemOpen = false;
    s.hold.release();
    return Opened::kNo;
  }
  return a.answer == 'P' ? Opened::kPrint : Opened::kYes;
}

}  // namespace

void runStmted() {
  Stmted s;
  readScreenKeys(s);
  s.directory = configuration().dataDirectory;
  // Definition files a killed writer committed are put in place before a
  // screen is read.
  if (const std::string why = completeReplacements(definitionJournal(s.directory)); !why.empty()) message(why);
  drawSelectionScreen();
  std::string typed;  // the name the field starts with
  for (;;) {
    FieldInput f = fieldAt(kNameRow, kValueCol, field::kName, 8, typed,
                           "Enter the name of a previously defined screen");
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) leave();
    std::string name = r.text.substr(0, r.text.find(' '));
    if (r.pickList || name.empty()) {
      std::string picked;
      LISTSD(8, 35, 23, 73, s.directory, "*.SD", picked, kListFileNumber, keyTable());
      if (picked.empty()) {
        typed = name;
        display(kNameRow, kValueCol, field::kName, 8, typed);
        continue;
      }
      name = picked;
      display(kNameRow, kValueCol, field::kName, 8, name);
    }
    typed = name;
    s.screenName = name;
    const Opened opened = openScreen(s);
    if (opened == Opened::kNo) continue;
    if (opened == Opened::kPrint) {
      printProcessing(s);  // draws the selection screen again where it covered it
      continue;
    }
    fieldLists(s);
    typed.clear();
    // "No display fields" stays its four seconds before the screen is drawn over it.
    awaitMessageLines();
    drawSelectionScreen();
  }
}

}  // namespace zelmir::stmted
