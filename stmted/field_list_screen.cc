// The field lists of the open screen: EDIT first, then DISPLAY, 14 rows at
// a time, with the statement editor behind the Right arrow.
#include "console/configuration.h"
#include "console/console.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/list_db.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "stmted/list_position.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

namespace {

constexpr int kFirstRow = 9;

// Draws the fixed parts only. The entries and the help lines come from runList's loop, which
// repaints them for every key.
void drawListScreen(const Stmted& s) {
  // "No edit fields" stays its four seconds before the DISPLAY list covers it.
  awaitMessageLines();
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  writeCentredOnly(3, processTitle(s.currentProcess));
  normalColours();
  PRT(5, 7, "Screen :");
  // Name and description share 36 columns; the blank fill wipes what a longer text left there.
  PRT(5, 17, blankFilled((s.screenName + " " + s.screenDescription).substr(0, 36), 36));
  PRT(6, 7, "System :");
  PRT(6, 17, blankFilled((s.systemName + " " + s.systemDescription).substr(0, 36), 36));
  reverseColours();
  PRT(8, 1,
      "                       FIELD NAME               DESCRIPTION                     ");
  normalColours();
}

void drawEntries(const Stmted& s, const FieldListPosition& p) {
  for (int row = 1; row <= kListRows; ++row) {
    const int n = p.top + row - 1;
    const int r = kFirstRow + row - 1;
    // Rows past the last entry are blanked, not skipped, because a scroll can leave fewer entries
    // on the page than before: with 20 entries, Page Down from the top shows 12 to 20 and five
    // empty rows.
    if (n > static_cast<int>(s.fields.size())) {
      PRT(r, 1, std::string(80, ' '));
      continue;
    }
    const FieldEntry& e = s.fields[n - 1];
    // The row is 52 columns wide (1 + 24 + 1 + 25 + 1), from column 23 to 74.
    PRT(r, 23, " " + blankFilled(e.displayName.substr(0, 24), 24) + " " +
                   blankFilled(e.description.substr(0, 25), 25) + " ");
  }
}

// Gives way to a message on either row. Since runList clears both rows after a key and calls this
// again, the help returns once the note is gone.
void drawHelp(int process) {
  if (!messageShown(kPromptRow))
    writeCentred(kPromptRow, std::string("Move cursor by using ") + '\x18' + " " + '\x19' +
                               " Home End Pgup Pgdn. Use " + '\x1a' +
                               " to enter statement processing.");
  if (messageShown(kMessageRow)) return;  // a note about the list stays
  if (process == kEdit)
    writeCentred(kMessageRow, std::string("ESC to return to screen selection   ") + '\x1b' +
                                  '\xd9' + " to do DISPLAY process.");
  else
    writeCentred(kMessageRow, std::string("ESC to re-do EDIT process   ") + '\x1b' + '\xd9' +
                                  " to return to screen selection");
}

// What the message line says about a list that was built.
std::string listNote(FieldListStatus status) {
  switch (status) {
    case FieldListStatus::kTooMany: return "The screen has more than 100 fields: the first 100 are listed";
    case FieldListStatus::kRecordMissing: return "A field of the screen layout has no definition record";
    case FieldListStatus::kLayoutDamaged: return "Screen layout cannot be read";
    case FieldListStatus::kOk: break;
  }
  // An empty text tells runList that there is nothing to show.
  return "";
}

// How the user left a list: back to the screen selection, or over to the list of the other
// process.
enum class ListEnd { kSelection, kOtherProcess };

// One process's list until Return or ESC.
ListEnd runList(Stmted& s, const std::string& note) {
  const KeyTable& keys = keyTable();
  FieldListPosition p{static_cast<int>(s.fields.size())};
  drawListScreen(s);
  // Comes after drawListScreen, which clears the screen, and before the first drawHelp, which must
  // find the note to leave its row alone.
  if (!note.empty()) message(note);
  for (;;) {
    drawEntries(s, p);
    drawHelp(s.currentProcess);
    theConsole().screen().setCursor(kFirstRow + p.row - 1, 23);
    const Key key = KBREAD(kClockRow, kClockCol);
    awaitMessageLines();
    clearMessageLines();
    // Return goes forward (EDIT, DISPLAY, selection) and ESC goes back the same way, so each key's
    // result depends on the process.
    if (keys.matches(key, kt::kReturn))
      return s.currentProcess == kEdit ? ListEnd::kOtherProcess : ListEnd::kSelection;
    if (keys.matches(key, kt::kEsc))
      return s.currentProcess == kEdit ? ListEnd::kSelection : ListEnd::kOtherProcess;
    if (keys.matches(key, kt::kUp)) p.up();
    else if (keys.matches(key, kt::kDown)) p.down();
    else if (keys.matches(key, kt::kHome, kt::kHome2)) p.home();
    else if (keys.matches(key, kt::kEnd, kt::kEnd2)) p.end();
    else if (keys.matches(key, kt::kPgUp)) p.pageUp();
    else if (keys.matches(key, kt::kPgDn)) p.pageDown();
    else if (keys.matches(key, kt::kListRight) || keys.matches(key, kt::kRight)) {
      // Entries count from 1, s.fields from 0. The index is valid because fieldLists does not
      // start runList on an empty list. The position p outlives the call, so the cursor comes back
      // to the same entry.
      editStatements(s, p.current() - 1);
      drawListScreen(s);
    } else if (!key.isExtended()) bell();
  }
}

}  // namespace

// Expects the screen's files to be open and calls closeScreen on each way out. s.fields holds one
// process's list at a time and is built anew at every change of process.
void fieldLists(Stmted& s) {
  s.currentProcess = kEdit;
  for (;;) {
    const FieldListStatus status =
        buildFieldList(s.directory + s.screenName, s.currentProcess, s.fields);
    if (s.fields.empty()) {
      // Tested before the process, since a layout that cannot be read would give an empty list for
      // DISPLAY as well.
      if (status == FieldListStatus::kLayoutDamaged) {
        message(listNote(status));
        closeScreen(s);
        return;
      }
      // Only an empty EDIT list moves on; an empty DISPLAY list ends the function, so two empty
      // lists cannot alternate forever. ESC from DISPLAY on a screen without edit fields shows the
      // note again and returns to DISPLAY.
      if (s.currentProcess == kEdit) {
        message("No edit fields");
        s.currentProcess = kDisplay;
        continue;
      }
      message("No display fields");
      closeScreen(s);
      return;
    }
    const ListEnd end = runList(s, listNote(status));
    if (end == ListEnd::kSelection) {
      closeScreen(s);
      return;
    }
    s.currentProcess = s.currentProcess == kEdit ? kDisplay : kEdit;
  }
}

}  // namespace zelmir::stmted
