// MKDATA's screen: the system, then what happens to each of its database
// files, the question, and what was done.
#include <algorithm>
#include <ctime>

#include "builder/database_files.h"
#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/file_hold.h"
#include "console/file_names.h"
#include "console/form_field.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "dictionary/list_zm.h"
#include "dictionary/system_file.h"
#include "mkdata/mkdata.h"
#include "orla/orla3.h"

namespace zelmir::mkdata {

using namespace console;

namespace {

constexpr int kSystemRow = 5, kDescriptionRow = 6, kLabelCol = 17, kValueCol = 37;
constexpr int kListTop = 9, kListBottom = 22, kListCol = 3;
constexpr size_t kListWidth = 76;
constexpr int kSystemChannel = 1;
constexpr QuestionClock kClock{kHeadingClockRow, kHeadingClockCol};

void drawScreen() {
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  writeCentredOnly(3, "CREATE DATABASE STRUCTURE");
  normalColours();
  PRT(kSystemRow, kLabelCol, "System Name      :");
  PRT(kDescriptionRow, kLabelCol, "Description      :");
  DRAWBOX(4, 15, 7, 64);
  DRAWBOX(8, 1, 23, 80);
}

void clearList() {
  for (int row = kListTop; row <= kListBottom; ++row) PRT(row, kListCol, std::string(kListWidth, ' '));
}

void drawPage(const std::vector<std::string>& lines, size_t first) {
  clearList();
  for (size_t i = 0; i < static_cast<size_t>(kListBottom - kListTop + 1) && first + i < lines.size(); ++i)
    PRT(kListTop + static_cast<int>(i), kListCol, lines[first + i]);
}

// Shows the lines; a list longer than the window is paged through until
// Return (or ESC).
void pageThrough(const std::vector<std::string>& lines) {
  const size_t height = static_cast<size_t>(kListBottom - kListTop + 1);
  const size_t last = lines.size() > height ? lines.size() - height : 0;
  size_t first = 0;
  const KeyTable& keys = keyTable();
  for (;;) {
    drawPage(lines, first);
    if (lines.size() <= height) return;
    showMessages("PgUp, PgDn, Up and Down page through the list", "Return goes on", {.noWait = true});
    const Key key = KBREAD(kHeadingClockRow, kHeadingClockCol);
    auto is = [&](int entry, Key plain) { return keys.matches(key, entry) || key == plain; };
    if (is(kt::kReturn, Key::plain(kReturn)) || is(kt::kEsc, Key::plain(kEsc))) break;
    if (is(kt::kPgDn, Key::extended(scan::kPgDn))) first = std::min(last, first + height);
    else if (is(kt::kPgUp, Key::extended(scan::kPgUp))) first = first > height ? first - height : 0;
    else if (is(kt::kDown, Key::extended(scan::kDown))) first = std::min(last, first + 1);
    else if (is(kt::kUp, Key::extended(scan::kUp))) first = first > 0 ? first - 1 : 0;
  }
  PRT(24, 1, std::string(80, ' '));
  PRT(25, 1, std::string(80, ' '));
}

// The header's date: FD01's working date, else today.
dictionary::DbfDate updateDate() {
  dictionary::DbfDate date;
  if (builder::dbfDateOf(configuration().workingDate, date)) return date;
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

bool planned(const builder::DatabaseOutcome& o) { return o.planned; }
bool loses(const builder::DatabaseOutcome& o) {
  return o.action == builder::DatabaseAction::kMigrated && !o.losses.empty();
}

// The files of one system: the plan, the question, the run. The system
// file is held meanwhile.
void makeFiles(const std::string& system) {
  builder::DatabaseFilesOptions options;
  options.systemFile = configuration().dataDirectory + system + ".ZM";
  options.directory = "";  // the workspace, where the built programs open them
  options.updated = updateDate();
  options.migrate = true;
  options.allowLoss = true;  // so that the plan lists what each migration loses
  options.planOnly = true;
  std::vector<builder::DatabaseOutcome> plan;
  std::string error = builder::makeDatabaseFiles(options, plan);
  if (!error.empty()) {
    showMessages("", error);
    return;
  }
  if (plan.empty()) {
    showMessages("", "The system has no database files");
    return;
  }
  pageThrough(outcomeLines(plan, kListWidth));
  const bool work = std::any_of(plan.begin(), plan.end(), planned);
  if (!work) {
    showMessages("", "Every database file is up to date", {.timed = true});
    return;
  }
  const bool anyLoss = std::any_of(plan.begin(), plan.end(), loses);
  const AskResult a = anyLoss ? ask("Make the files, Allow the losses listed too, or Quit", "MMAQ", true, {}, kClock)
                              : ask("Make the files, or Quit", "MMQ", true, {}, kClock);
  if (a.escape || a.answer == 'Q') return;
  options.planOnly = false;
  options.allowLoss = a.answer == 'A';
  std::vector<builder::DatabaseOutcome> done;
  error = builder::makeDatabaseFiles(options, done);
  if (!error.empty()) {
    showMessages("", error);
    return;
  }
  pageThrough(outcomeLines(done, kListWidth));
  size_t undone = 0;
  for (const builder::DatabaseOutcome& o : done) undone += builder::leftUndone(o.action) ? 1 : 0;
  showMessages("", undone == 0 ? "The database files are made"
                               : std::to_string(undone) + " of " + std::to_string(done.size()) +
                                     " database files left undone",
               {.timed = true});
}

std::string systemDescription(const std::string& path) {
  dictionary::SystemFile file(kSystemChannel);
  if (!file.openToRead(path)) return "";
  dictionary::SystemHeader header;
  const bool read = file.readHeader(header);
  file.close();
  return read ? header.description : "";
}

[[noreturn]] void leave() {
  orla::OrlaCloseAll();
  closeEverything();
  goToMainMenu();
}

}  // namespace

void runMkdata() {
  const std::string directory = configuration().dataDirectory;
  std::string typed = configuration().line2.substr(0, configuration().line2.find_last_not_of(' ') + 1);
  drawScreen();
  for (;;) {
    FieldInput f = fieldAt(kSystemRow, kValueCol, field::kName, 8, typed,
                           "Enter the system whose database files are to be made");
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) leave();
    std::string name = r.text.substr(0, r.text.find(' '));
    if (r.pickList || name.empty()) {
      std::string picked;
      dictionary::LISTZM(4, 36, 23, 76, directory, "*.ZM", picked, kSystemChannel, keyTable());
      drawScreen();
      typed = picked.empty() ? name : picked;
      if (picked.empty()) continue;
      name = picked;
    }
    typed = name;
    display(kSystemRow, kValueCol, field::kName, 8, name);
    const std::string path = resolveFileName(directory + name + ".ZM");
    if (!fileExists(path)) {
      showMessages("", "System file not found");
      continue;
    }
    FileHold hold;
    if (!hold.take(path)) {
      showMessages("", "System is in use by another program");
      continue;
    }
    display(kDescriptionRow, kValueCol, field::kText, 25, systemDescription(path));
    makeFiles(name);
    hold.release();
    clearList();
    display(kDescriptionRow, kValueCol, field::kText, 25, "");
  }
}

}  // namespace zelmir::mkdata
