// The start of MODDES and the program's form: the name (a pick list of the
// programs defined), then type, prefix, master, next program, option and
// search option, report, menu entry, the screens (pick list, flag,
// position) and the declared files (pick list, type, access code, key
// number, open keys); the lists on a form of their own.
#include <functional>

#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/field_input.h"
#include "console/file_names.h"
#include "console/form_field.h"
#include "console/key_table.h"
#include "console/list_sd.h"
#include "console/listfile.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/runtime_error.h"
#include "console/screen_keys.h"
#include "console/zmcolor.h"
#include "moddes/moddes.h"
#include "orla/orla3.h"
#include "zmdefs/existing_system.h"
#include "zmdefs/writer.h"

namespace zelmir::moddes {

using namespace console;

namespace {

constexpr int kListFileNumber = 3;
constexpr QuestionClock kClock{kHeadingClockRow, kHeadingClockCol};

// One value of a form: where it stands, how it is typed, what row 24 says
// and what a pick list (F3) offers.
struct Item {
  int row = 0, col = 0, type = field::kText, width = 1;
  std::string* value = nullptr;
  std::string prompt;
  std::function<std::string()> pick;  // "" when nothing was chosen
  // Checks the value typed; "" when it is taken.
  std::function<std::string(const std::string&)> check;
  // An empty value here ends its part of the form: the form goes on at this item.
  int skipToWhenEmpty = -1;
  // The name of its row of screens, files or lists: a row without one shows blank.
  const std::string* rowName = nullptr;
};

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string oneOf(const std::string& value, const std::string& allowed, const std::string& what) {
  return value.size() == 1 && allowed.find(value) != std::string::npos ? "" : what;
}

std::string number(const std::string& value, int low, int high, const std::string& what) {
  const std::string t = trim(value);
  if (t.empty() || t.find_first_not_of("-0123456789") != std::string::npos) return what;
  const long n = std::stol(t);
  return n >= low && n <= high ? "" : what;
}

void showItems(const std::vector<Item>& items) {
  for (const Item& i : items)
    display(i.row, i.col, i.type, i.width, i.rowName && i.rowName->empty() ? "" : *i.value);
}

// Runs the items from the first on: Return goes on, Up or ESC back (ESC on
// the first item leaves, false). True once the last item is taken.
bool runItems(std::vector<Item>& items) {
  size_t at = 0;
  while (at < items.size()) {
    Item& i = items[at];
    FieldInput f = fieldAt(i.row, i.col, i.type, i.width, *i.value, i.prompt);
    f.pickListKey = static_cast<bool>(i.pick);
    FieldResult r = fieldInput(f);
    if (r.escape) {
      display(i.row, i.col, i.type, i.width, *i.value);
      if (at == 0) return false;
      --at;
      continue;
    }
    std::string typed = trim(r.text);
    if (r.pickList) {
      const std::string picked = i.pick();
      showItems(items);
      if (picked.empty()) continue;
      typed = picked;
    }
    if (i.check) {
      const std::string why = typed.empty() && i.skipToWhenEmpty >= 0 ? "" : i.check(typed);
      if (!why.empty()) {
        message(why);
        continue;
      }
    }
    *i.value = typed;
    display(i.row, i.col, i.type, i.width, *i.value);
    at = typed.empty() && i.skipToWhenEmpty >= 0 ? static_cast<size_t>(i.skipToWhenEmpty) : at + 1;
  }
  return true;
}

void drawForm() {
  drawHeading("PROGRAM DEFINITION");
  PRT(5, 2, "Program Name :");
  PRT(5, 42, "Type          :");
  PRT(6, 2, "Prefix       :");
  PRT(6, 42, "Master (Y/N)  :");
  PRT(7, 2, "Next Program :");
  PRT(7, 42, "Option        :");
  PRT(8, 2, "Report       :");
  PRT(8, 42, "Search Option :");
  PRT(9, 2, "Menu Entry   :");
  reverseColours();
  PRT(11, 1, std::string(" Screens   Flag  Position") + std::string(55, ' '));
  PRT(17, 1, std::string(" Files       Type Access Key Open keys") + std::string(42, ' '));
  normalColours();
}

std::string pickScreen(const Session& s) {
  std::string picked;
  LISTSD(8, 35, 23, 73, s.directory, "*.SD", picked, kListFileNumber, keyTable());
  return picked;
}

std::vector<std::string> systemFileNames(const Session& s) {
  tools::SystemDescription system;
  std::string why;
  std::vector<std::string> names;
  try {
    if (tools::readExistingSystem(nlohmann::json::object(), s.directory, system, why))
      for (const auto& f : system.files)
        if (f.name != "TMPFLD") names.push_back(f.name + std::string(f.name.size() < 11 ? 11 - f.name.size() : 1, ' ') + f.description);
  } catch (const zelmir::RuntimeError&) {
  }
  return names;
}

std::string pickFile(const Session& s) {
  std::vector<std::string> entries = systemFileNames(s);
  std::string picked;
  if (!entries.empty()) LISTFILE(8, 35, 23, 73, entries, 0, s.directory, kListFileNumber, picked, keyTable());
  return picked;
}

std::vector<Item> formItems(Session& s) {
  ProgramModel& p = s.program;
  std::vector<Item> items;
  auto add = [&](Item i) { items.push_back(std::move(i)); };
  add({5, 58, field::kText, 1, &p.type, kTypeMeanings, {},
       [](const std::string& v) { return oneOf(v, "123456", "The type must be 1 to 6"); }});
  add({6, 17, field::kText3, 10, &p.prefix, "The prefix of the program's procedure names", {},
       [](const std::string& v) { return v.empty() ? "The program needs a prefix" : ""; }});
  add({6, 58, field::kCode, 1, &p.master, "Y: the master program holds the menu", {},
       [](const std::string& v) { return oneOf(v, "YN", "Y or N"); }});
  add({7, 17, field::kName, 8, &p.nextProgram, "The program to run next (blank: the master program, or RETURN)", {}, {}});
  add({7, 58, field::kCode, 1, &p.option, "The program option, Y or N", {},
       [](const std::string& v) { return oneOf(v, "YN", "Y or N"); }});
  add({8, 17, field::kName, 8, &p.report, "The report the program prints (blank: none)", {}, {}});
  add({8, 58, field::kCode, 1, &p.searchOption, "Y: an empty key is not searched", {},
       [](const std::string& v) { return oneOf(v, "YN", "Y or N"); }});
  add({9, 17, field::kText, 50, &p.menuEntry, "The menu entry's items after the name, separated by commas", {},
       [&s](const std::string& v) -> std::string {
         if (v.empty() || !s.program.menuStem.empty()) return "";
         std::vector<std::string> menus;
         std::error_code ec;
         for (const auto& e : std::filesystem::directory_iterator(s.directory.empty() ? "." : s.directory, ec))
           if (e.path().extension() == ".QXF") menus.push_back(e.path().stem().string());
         if (menus.size() != 1) return "The data directory has no one menu file for the entry";
         s.program.menuStem = menus[0];
         return "";
       }});
  const int firstFile = static_cast<int>(items.size()) + kFormScreens * 3;
  for (int i = 0; i < kFormScreens; ++i) {
    ScreenUse& u = p.screens[i];
    const int row = 12 + i;
    add({row, 2, field::kName, 8, &u.name, "A screen of the program (F3 lists the screens)",
         [&s] { return pickScreen(s); },
         [&s](const std::string& v) {
           return console::fileExists(s.directory + v + ".SD") ? "" : "Screen " + v + " is not defined";
         },
         firstFile});
    add({row, 13, field::kCode, 1, &u.flag, "Y: no get procedure for the screen (type 2)", {},
         [](const std::string& v) { return oneOf(v, "YN", "Y or N"); }});
    add({row, 18, field::kText, 17, &u.position, "The list browser's place: three numbers", {}, {}});
    for (size_t k = items.size() - 2; k < items.size(); ++k) items[k].rowName = &u.name;
  }
  const int end = firstFile + kFormFiles * 5;
  for (int i = 0; i < kFormFiles; ++i) {
    FileUse& f = p.files[i];
    const int row = 18 + i;
    add({row, 2, field::kName, 10, &f.name, "A database file the program declares (F3 lists them)",
         [&s] { return pickFile(s); }, {}, end});
    add({row, 15, field::kCode, 1, &f.type, "U update, N new records, R reference, S special, I index only", {},
         [](const std::string& v) { return oneOf(v, "UNRSI", "The type must be U, N, R, S or I"); }});
    add({row, 19, field::kText, 6, &f.accessCode, "The file's access code (1: the key fields are read first)", {},
         [](const std::string& v) { return number(v, -32768, 32767, "A whole number"); }});
    add({row, 26, field::kText, 2, &f.keyNumber, "The index the file is read by (0: none)", {},
         [](const std::string& v) { return number(v, 0, 14, "0 to 14"); }});
    add({row, 30, field::kText, 40, &f.openKeys, "The indexes the program opens, as numbers (blank: every one)", {},
         {}});
    for (size_t k = items.size() - 4; k < items.size(); ++k) items[k].rowName = &f.name;
  }
  return items;
}

void drawLists() {
  drawHeading("PROGRAM DEFINITION - LISTS");
  reverseColours();
  PRT(6, 1, std::string(" Screen    List file   Browse  Entries per page") + std::string(33, ' '));
  normalColours();
}

void editLists(Session& s) {
  drawLists();
  std::vector<Item> items;
  const int end = kFormLists * 4;
  for (int i = 0; i < kFormLists; ++i) {
    ListUse& l = s.program.lists[i];
    const int row = 7 + i;
    items.push_back({row, 2, field::kName, 8, &l.screen, "The screen that shows the list", [&s] { return pickScreen(s); },
                     {}, end});
    items.push_back({row, 12, field::kName, 10, &l.listFile, "The file listed (blank: the screen's)", {}, {}});
    items.push_back({row, 24, field::kText, 3, &l.browse, "The browse setting", {},
                     [](const std::string& v) { return number(v, 0, 255, "0 to 255"); }});
    items.push_back({row, 32, field::kText, 3, &l.entriesPerPage, "The list's entries on a page", {},
                     [](const std::string& v) { return number(v, 0, 255, "0 to 255"); }});
    for (size_t k = items.size() - 3; k < items.size(); ++k) items[k].rowName = &l.screen;
  }
  showItems(items);
  runItems(items);
}

bool openProgram(Session& s, const std::string& name) {
  s.program = ProgramModel{};
  s.program.name = name;
  if (!console::fileExists(s.requestPath())) {
    startNewProgram(s.directory, name, s.program);
    return true;
  }
  if (!s.hold.take(resolveFileName(s.requestPath()))) {
    message("Program is in use by another program");
    return false;
  }
  std::string why;
  if (!loadProgram(s.directory, name, s.program, why)) {
    s.hold.release();
    message(why);
    return false;
  }
  return true;
}

[[noreturn]] void leave() {
  orla::OrlaCloseAll();
  closeEverything();
  goToMainMenu();
}

}  // namespace

void message(const std::string& text) { showMessages("", text); }

void drawHeading(const std::string& title) {
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  writeCentredOnly(3, title);
  normalColours();
}

void editProgram(Session& s) {
  std::vector<Item> items = formItems(s);
  for (;;) {
    drawForm();
    display(5, 17, field::kName, 8, s.program.name);
    showItems(items);
    if (!runItems(items)) {
      const AskResult a = ask("Leave the program without saving, yes or no", "NYN", true, {}, kClock);
      if (a.answer == 'Y') return;
      continue;
    }
    for (;;) {
      const AskResult a = ask("S save, E edit, L lists, P sections, R report loops, Q quit", "SSELPRQ", true, {}, kClock);
      if (a.escape || a.answer == 'E') break;
      if (a.answer == 'Q') return;
      if (a.answer == 'L') {
        editLists(s);
        drawForm();
        display(5, 17, field::kName, 8, s.program.name);
        showItems(items);
      } else if (a.answer == 'P' || a.answer == 'R') {
        if (a.answer == 'P') editSections(s);
        else if (s.program.report.empty()) message("Report loops belong to the program's report: name the report first");
        else editReportLoops(s);
        awaitMessageLines();
        drawForm();
        display(5, 17, field::kName, 8, s.program.name);
        showItems(items);
      } else if (saveProgram(s)) {
        return;
      }
    }
  }
}

void runModdes() {
  Session s;
  s.directory = configuration().dataDirectory;
  // A save a kill cut short after its commit is finished before any program is read.
  if (const std::string why = tools::completeInterruptedWrite(s.directory); !why.empty()) message(why);
  const ScreenKeys keys = console::readScreenKeys();
  s.commandSign = std::string(1, keys.commandSign);
  s.delimiter = std::string(1, keys.fieldDelimiter);
  std::string typed;
  for (;;) {
    // A message still young stays its four seconds before the screen is drawn over it.
    awaitMessageLines();
    drawForm();
    FieldInput f = fieldAt(5, 17, field::kName, 8, typed, "Enter the name of a program, new or defined",
                           "F3 lists the programs defined");
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) leave();
    std::string name = trim(r.text);
    if (r.pickList || name.empty()) {
      std::vector<std::string> entries = programEntries(s.directory);
      std::string picked;
      if (entries.empty()) message("No program is defined in the data directory yet");
      else LISTFILE(8, 35, 23, 73, entries, 0, s.directory, kListFileNumber, picked, keyTable());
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
    if (!openProgram(s, name)) continue;
    editProgram(s);
    s.hold.release();
    typed.clear();
    awaitMessageLines();
  }
}

}  // namespace zelmir::moddes
