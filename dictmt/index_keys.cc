// Index key construction of a type-1 file: fourteen slots on one screen,
// each an expression over the file's fields with a duplicate flag. Return
// stores what changed, ESC discards the changes.
#include <optional>

#include "console/kbread.h"
#include "console/key_table.h"
#include "console/console.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "dictmt/dictmt.h"
#include "dictmt/field_rules.h"
#include "dictmt/main_screen.h"

namespace zelmir::dictmt {

using namespace console;
using dictionary::IndexSet;

namespace {

constexpr int kSlots = dictionary::kMaxIndexes;
// Slots count from 1 on the screen and in the cursor, while IndexSet counts from 0; code that
// reaches into the set subtracts 1.
constexpr int kFirstSlotRow = 8;
constexpr int kNameCol = 1, kMarkCol = 14, kConstructionCol = 15, kFlagCol = 77;
// The field shows 60 characters, columns 15 to 74, of a construction that may run to 90.
constexpr int kShownWidth = 60, kConstructionLength = 90;
constexpr char kMark = '\x10';

// Slot 1 falls on row 8 and slot 14 on row 21 (8 + 14 - 1).
int slotRow(int slot) { return kFirstSlotRow + slot - 1; }

// Draws from the set it is given, so an edited slot shows its new values before anything is
// stored.
void showSlot(const Dictmt& d, const IndexSet& slots, int slot) {
  const dictionary::IndexRecord& s = slots[slot - 1];
  PRT(slotRow(slot), kNameCol, indexName(d.file.name, slot, d.clipper));
  FieldInput f = fieldAt(slotRow(slot), kConstructionCol, field::kCode, kShownWidth, s.construction);
  f.maxLength = kConstructionLength;
  f.mode = field::kDisplay;
  fieldInput(f);
  display(slotRow(slot), kFlagCol, field::kName, 1,
          s.dupFlag == '\0' ? "" : std::string(1, s.dupFlag));
}

void showHelp() {
  writeCentred(kPromptRow, std::string("Move cursor by using ") + '\x18' + " " + '\x19' +
                               " Home End. Use " + '\x1a' + " to enter index construction.");
  writeCentred(kMessageRow, std::string("DELete an index   ESC to quit entries   ") + '\x1b' +
                                '\xd9' + " to end entries");
}

void drawScreen(const Dictmt& d) {
  normalColours();
  clearScreen();
  drawHeading("DBASE FILE - INDEX KEYS");
  PRT(5, 6, "System :");
  PRT(5, 16, d.systemName);
  PRT(5, 53, "File :");
  PRT(5, 60, d.file.name);
  std::string heading = "INDEX NAME    INDEX CONSTRUCTION";
  heading.resize(72, ' ');
  reverseColours();
  PRT(7, 1, heading);
  normalColours();
}

// Edits slot c; the cursor moves on when a flag was taken.
void editSlot(Dictmt& d, IndexSet& slots, int& c) {
  // A reference into the working set: what is assigned here is what Return later stores.
  dictionary::IndexRecord& s = slots[c - 1];
  const dictionary::IndexRecord old = s;
  const char delimiter = d.delimiter.empty() ? '\0' : d.delimiter[0];
  // The typed text stays apart from the slot until both the construction and the flag are
  // accepted.
  std::string text = s.construction;
  for (;;) {
    FieldInput f = fieldAt(slotRow(c), kConstructionCol, field::kCode, kShownWidth, text,
                           "Enter your key construction. Enclose field names in " +
                               std::string(2, delimiter) + ", array numbers in ()");
    f.maxLength = kConstructionLength;
    const FieldResult r = fieldInput(f);
    if (r.escape) {
      // ESC in the construction leaves the slot as it was, and the redraw puts its old text back
      // over what was typed.
      s = old;
      showSlot(d, slots, c);
      return;
    }
    // Kept outside the field so that a refused construction is offered again for correction
    // instead of the slot's old one.
    text = r.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The check learns about fields through this lookup, which knows only the fields of the
    // current file; a name not found there comes back as an empty optional.
    const std::string error = checkConstruction(text, delimiter, [&](const std::string& name) {
      dictionary::FieldRecord field;
      std::optional<IndexField> found;
      if (d.system.readField(name, d.file.name, field))
        found = IndexField{field.array == 'Y', field.elements};
      return found;
    });
    if (!error.empty()) {
      message(error);
      continue;
    }
    for (;;) {
      const std::string start = s.dupFlag == '\0' ? "" : std::string(1, s.dupFlag);
      const FieldResult flag = fieldInput(
          fieldAt(slotRow(c), kFlagCol, field::kName, 1, start,
                  "Enter D to allow duplicate key entries or U for unique entries only"));
      // ESC at the flag leaves only the inner loop: the outer one goes back to the construction
      // with the text just typed.
      if (flag.escape) break;
      if (flag.text != "D" && flag.text != "U") {
        message("Reply must be D or U");
        continue;
      }
      // Construction and flag are set together, so leaving the edit early never pairs a new
      // construction with an old flag.
      s.construction = text;
      s.dupFlag = flag.text[0];
      showSlot(d, slots, c);
      // c is the caller's cursor. On the last slot it stays where it is.
      if (c < kSlots) ++c;
      return;
    }
  }
}

}  // namespace

void defineIndexKeys(Dictmt& d) {
  drawScreen(d);
  IndexSet stored;
  d.system.loadIndexes(d.file.name, stored);
  // Done before the copy below, so that a flag blanked here is not itself a difference between the
  // two sets.
  for (auto& slot : stored)
    if (slot.construction.empty()) slot.dupFlag = '\0';  // an empty slot shows no flag
  // The edits go into this copy; stored stays the state before them, and storeIndexes needs both.
  IndexSet slots = stored;
  clearWindow(8, 1, 25, 80);
  for (int slot = 1; slot <= kSlots; ++slot) showSlot(d, slots, slot);
  const KeyTable& keys = keyTable();
  int c = 1;
  for (;;) {
    showHelp();
    PRT(slotRow(c), kMarkCol, std::string(1, kMark));
    const Key key = KBREAD(kClockRow, kClockCol);
    // The mark is wiped before the key is acted on, while c still names the row it was drawn on.
    PRT(slotRow(c), kMarkCol, " ");
    clearMessageLines();
    if (keys.matches(key, kt::kReturn)) {
      d.system.storeIndexes(d.file.name, stored, slots);
      return;
    }
    // Nothing has been written so far, so dropping the working copy is all that discarding takes.
    if (keys.matches(key, kt::kEsc)) return;
    if (keys.matches(key, kt::kUp)) {
      if (c > 1) --c;
    } else if (keys.matches(key, kt::kDown)) {
      if (c < kSlots) ++c;
    } else if (keys.matches(key, kt::kHome, kt::kHome2)) {
      c = 1;
    } else if (keys.matches(key, kt::kEnd, kt::kEnd2)) {
      c = kSlots;
    } else if (keys.matches(key, kt::kDel, kt::kDel2)) {
      // Empties the slot in the working copy only; the deletion reaches the system file on Return,
      // and ESC still undoes it.
      slots[c - 1].construction.clear();
      slots[c - 1].dupFlag = '\0';
      showSlot(d, slots, c);
    } else if (keys.matches(key, kt::kListRight) || keys.matches(key, kt::kRight, kt::kRight2)) {
      editSlot(d, slots, c);
    } else if (!key.isExtended()) {
      // Other ordinary keys ring the bell; extended keys without a meaning here are ignored
      // silently.
      theConsole().terminal().bell();
    }
  }
}

}  // namespace zelmir::dictmt
