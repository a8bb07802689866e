#include "console/main_menu.h"

#include <cctype>
#include <cerrno>

#include "console/configuration.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/file_names.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/program_files.h"
#include "console/prt.h"
#include "console/runtime_error.h"
#include "console/session_files.h"
#include "console/startup.h"
#include "console/zmcolor.h"

namespace zelmir::console {

const MenuEntry kMainMenu[kMenuEntries] = {
    {'A', "A. System Configuration", "SETUPA", 7, 7},
    {'B', "B. System-Database-Field Def.", "DICTMT", 9, 7},
    {'C', "C. Screen Definition", "LAYDES", 11, 7},
    {'D', "D. Screen Processing", "STMTED", 12, 7},
    {'E', "E. Report Definition", "TABDES", 14, 7},
    {'F', "F. Report Processing", "TABSTM", 15, 7},
    {'G', "G. Program Definition", "MODDES", 7, 42},
    {'H', "H. Generate/Compile a Program", "BUILDR", 8, 42},
    {'I', "I. Create Database Structure", "MKDATA", 10, 42},
    {'J', "J. Statement Library", "LEXBNK", 12, 42},
    {'X', "X. End Session", "SYSTEM", 14, 42},
};

namespace {

constexpr int kBarWidth = 34;
constexpr int kClockRow = 2, kClockCol = 72;

void drawMenuScreen() {
  const Configuration& config = configuration();
  normalColours();
  clearScreen();
  PRT(1, 1, "   Date" + std::string(66, ' ') + "Time");
  PRT(2, 2, config.workingDate);
  brightColours();
  writeCentred(3, banner(config) + "- " + config.title + " ");
  normalColours();
  for (const MenuEntry& e : kMainMenu) PRT(e.row, e.col, e.text);
  setDoubleLineBox();
  DRAWBOX(6, 5, 16, 75);
  VideoBuffer& screen = theConsole().screen();
  const uint8_t attr = currentAttribute();
  screen.put(6, 40, 203, attr);
  screen.put(16, 40, 202, attr);
  for (int row = 7; row <= 15; ++row) screen.put(row, 40, 186, attr);
}

void showBar(const MenuEntry& e) {
  std::string bar = " " + std::string(e.text);
  bar.resize(kBarWidth, ' ');
  PRT(e.row, e.col - 1, bar);
}

// The entry a key selects, or -1: a one-character key whose upper-case form
// is the first character of an entry's text.
int entryForLetter(const Key& key) {
  if (key.isExtended()) return -1;
  const char upper = static_cast<char>(std::toupper(key.code));
  for (int i = 0; i < kMenuEntries; ++i)
    if (kMainMenu[i].text[0] == upper) return i;
  return -1;
}

[[noreturn]] void endSession() {
  setColours(7, 0);
  normalColours();
  clearScreen();
  VideoBuffer& screen = theConsole().screen();
  screen.setCursor(1, 1);
  screen.setCursorShape(CursorShape::Underline);
  // The launcher goes on only through this file: one that cannot be
  // written is a run-time error, and the menu comes back.
  errno = 0;
  if (!writeSessionEndBatch()) raiseFromErrno(errno ? errno : EIO, __LINE__, "ZELMIR1.BAT");
  endProgram(0);
}

// What stands in for a program of the suite that is not on this disk: the
// line shown above "Selection not found", naming the README's section.
std::string insteadOf(const std::string& program) {
  static const struct {
    const char* program;
    const char* instead;
  } kInstead[] = {
      {"SETUPA", "Edit FD01 in the workspace (README: Workspace)"},
      {"LAYDES", "Screens: \"screens\" of a zmdefs description (README: The zmdefs description)"},
      {"TABDES", "Reports: \"reports\" of a zmdefs description (README: The zmdefs description)"},
      {"TABSTM", "Statements: \"reports\" of a zmdefs description (README: The zmdefs description)"},
      {"MODDES", "Programs: \"programs\" of a zmdefs description (README: The zmdefs description)"},
      {"BUILDR", "Use zelmir build SYSTEM (README: From definitions to a program)"},
      {"MKDATA", "Use zelmir mkdata SYSTEM (README: Database files (zelmir mkdata))"},
      {"LEXBNK", "Statement library: the *.ltC and *.ltF texts (README: The statement language)"},
  };
  for (const auto& entry : kInstead)
    if (program == entry.program) return entry.instead;
  return "";
}

// Starts program in place of the running one; returns when it cannot be found
// or started.
void startProgram(const std::string& program, int entry) {
  std::string path = locateProgram(program);
  if (path.empty()) {
    showMessages(insteadOf(program), "Selection not found on current ZELMIR disk", {.timed = true});
    return;
  }
  reverseColours();
  showBar(kMainMenu[entry]);
  normalColours();
  showMessages("", "Program loading", {.noWait = true});
  theConsole().present();
  closeEverything();
  replaceProgram(path, {});
  // Found but not started (not executable, say): the menu stays.
  showMessages("", "Selection not found on current ZELMIR disk", {.timed = true});
}

}  // namespace

void showMainMenu(const std::string& runningProgram) {
  deleteHandOverFiles();
  drawMenuScreen();
  const KeyTable& keys = keyTable();
  int current = 0;
  for (;;) {
    if (current < 0) current = kMenuEntries - 1;
    if (current >= kMenuEntries) current = 0;
    VideoBuffer& screen = theConsole().screen();
    screen.setCursorShape(CursorShape::Hidden);
    reverseColours();
    showBar(kMainMenu[current]);
    normalColours();
    Key key = KBREAD(kClockRow, kClockCol);
    showBar(kMainMenu[current]);

    // The keys of the key table, and the plain keys as well, so that the
    // menu stays usable when no key table could be loaded.
    auto is = [&](int entry, Key plain) { return keys.matches(key, entry) || key == plain; };
    int chosen = -1;
    if (is(kt::kReturn, Key::plain(kReturn))) chosen = current;
    else if (is(kt::kEsc, Key::plain(kEsc))) chosen = kMenuEntries - 1;
    else if (is(kt::kDown, Key::extended(scan::kDown))) ++current;
    else if (is(kt::kUp, Key::extended(scan::kUp))) --current;
    else if (is(kt::kHome, Key::extended(scan::kHome))) current = 0;
    else if (is(kt::kEnd, Key::extended(scan::kEnd))) current = kMenuEntries - 1;
    else chosen = entryForLetter(key);
    if (chosen < 0) continue;

    current = chosen;
    const std::string program = kMainMenu[chosen].program;
    if (program == "SYSTEM") endSession();
    if (sameNameIgnoringCase(program, runningProgram)) {
      closeEverything();
      replaceProgram(runningProgramPath(), {});
      continue;  // could not start itself again: the menu stays
    }
    startProgram(program, chosen);
  }
}

void installMainMenu(const std::string& runningProgram) {
  setMainMenuHandler([runningProgram] { showMainMenu(runningProgram); });
}

}  // namespace zelmir::console
