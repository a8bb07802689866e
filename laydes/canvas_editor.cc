// The canvas: the cursor over the screen's 23 rows, text typed in insert or
// overwrite mode, lines and boxes, fields placed from the system's field
// pick list, blocks moved, copied or deleted, the last change undone, and
// the field under the cursor named on the message line.
#include "console/ask.h"
#include "console/console.h"
#include "console/field_input.h"
#include "console/form_field.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/terminal.h"
#include "console/zmcolor.h"
#include "dictionary/list_afd.h"
#include "dictionary/system_file.h"
#include "laydes/laydes.h"

namespace zelmir::laydes {

using namespace console;

namespace {

constexpr uint8_t kBoxSingle = scan::kF1 + 5;   // F6
constexpr uint8_t kBoxDouble = scan::kF1 + 6;   // F7
constexpr uint8_t kBlockKey = scan::kF1 + 3;    // F4
constexpr uint8_t kUndoKey = scan::kF1 + 4;     // F5
constexpr uint8_t kSaveKey = scan::kF1 + 9;     // F10

enum class Pending { kNone, kBox, kBlock, kBlockPlace };

struct Cursor {
  int row = 1, col = 1;
};

struct Session {
  explicit Session(Designer& designer) : d(designer) {}
  Designer& d;
  Cursor at;
  bool insert = false;
  Pending pending = Pending::kNone;
  bool doubleLines = false;
  Cursor corner;  // the first corner of a box or block
  Block block;
  bool moveBlock = false;
};

void bell() {
  if (theConsole().hasTerminal()) theConsole().terminal().bell();
}

void drawCanvas(const Session& s) {
  normalColours();
  const Canvas& c = s.d.canvas;
  for (int r = 1; r <= kCanvasRows; ++r) {
    std::string row(kCanvasColumns, ' ');
    for (int col = 1; col <= kCanvasColumns; ++col) row[col - 1] = static_cast<char>(c.at(r, col));
    PRT(r, 1, row);
  }
  reverseColours();
  for (const PlacedField& f : c.fields()) PRT(f.row, f.column, f.mark());
  if (s.pending == Pending::kBlockPlace || s.pending == Pending::kBlock) {
    const Block b = s.pending == Pending::kBlock ? blockBetween(s.corner.row, s.corner.col, s.at.row, s.at.col)
                                                 : s.block;
    for (int r = b.top; r <= b.bottom; ++r) {
      std::string part;
      for (int col = b.left; col <= b.right; ++col) {
        const PlacedField* f = c.fieldAt(r, col);
        part += f ? f->mark()[col - f->column] : static_cast<char>(c.at(r, col));
      }
      PRT(r, b.left, part);
    }
  }
  normalColours();
}

std::string pad(std::string text) {
  text.resize(kCanvasColumns, ' ');
  return text;
}

// Row 24 names the place, the mode and the keys; row 25 the field under
// the cursor (or what the key pressed first waits for).
void drawStatus(const Session& s) {
  if (!messageShown(kPromptRow)) {
    std::string where = "Row " + std::to_string(s.at.row) + " Col " + std::to_string(s.at.col);
    where.resize(15, ' ');
    reverseColours();
    PRT(kPromptRow, 1,
        pad(where + (s.insert ? "Ins " : "Ovr ") + " F3 field F4 block F5 undo F6/F7 line F10 save ESC end"));
    normalColours();
  }
  if (messageShown(kMessageRow)) return;
  std::string text;
  switch (s.pending) {
    case Pending::kBox:
      text = std::string("Move to the opposite corner and press ") + (s.doubleLines ? "F7" : "F6") +
             " (the same row or column draws a line)";
      break;
    case Pending::kBlock: text = "Move to the opposite corner of the block and press F4"; break;
    case Pending::kBlockPlace: text = "Move to the block's new top left corner and press F4"; break;
    case Pending::kNone:
      if (const PlacedField* f = s.d.canvas.fieldAt(s.at.row, s.at.col)) {
        const dictionary::FieldRecord* sys = s.d.systemField(f->file, f->name);
        text = "Field " + f->shownName() + (f->file.empty() ? "" : " of " + f->file) +
               (sys ? ", " + sys->type + " " + std::to_string(sys->width) + ", " + sys->description : "") +
               (f->shownOnly ? ", shown only" : ", entered");
      }
      break;
  }
  PRT(kMessageRow, 1, pad(text.substr(0, kCanvasColumns)));
}

void refuse(const std::string& why) { message(why); }

// The field pick list, then how the field is placed: an array's element,
// entered or shown only, a list row.
void placeField(Session& s) {
  Designer& d = s.d;
  // The list starts at the first field; the chosen one names its file.
  std::string name, file;
  {
    dictionary::SystemFile system(kSystemChannel);
    if (!system.openToRead(d.directory + d.systemName + ".ZM")) {
      refuse("System file " + d.systemName + ".ZM cannot be opened");
      return;
    }
    dictionary::LISTAFD(2, 25, 23, 79, name, file, kSystemChannel, keyTable());
    system.close();
  }
  drawCanvas(s);
  if (name.empty()) return;
  const dictionary::FieldRecord* sys = d.systemField(file, name);
  if (!sys) {
    refuse("Field " + name + " is not a field of system " + d.systemName);
    return;
  }
  PlacedField f;
  f.row = s.at.row;
  f.column = s.at.col;
  f.name = name;
  f.file = file;
  if (sys->array == 'Y') {
    for (;;) {
      const std::string question = "Element of " + name + " (1 to " + std::to_string(sys->elements) + ", or a name) :";
      FieldInput in = fieldAt(kPromptRow, 60, field::kName, 10, "");
      PRT(kPromptRow, 1, pad(question));
      const FieldResult r = fieldInput(in);
      if (r.escape) return;
      f.element = r.text.substr(0, r.text.find(' '));
      const bool number = !f.element.empty() && f.element.find_first_not_of("0123456789") == std::string::npos;
      if (f.element.empty()) continue;
      if (number && (f.element.size() > 3 || std::stoi(f.element) < 1 || std::stoi(f.element) > sys->elements)) {
        refuse("The element must be 1 to " + std::to_string(sys->elements));
        continue;
      }
      break;
    }
  }
  const AskResult how = ask("Entered or shown only", "EES", true);
  if (how.escape) return;
  f.shownOnly = how.answer == 'S';
  f.width = markWidth(f.name, f.element, sys->width);
  // The first field of a row may start a row of a list: the delimiter goes
  // just before it.
  std::string rowText;
  for (int col = 1; col <= kCanvasColumns; ++col) rowText += static_cast<char>(d.canvas.at(f.row, col));
  bool firstOnRow = true;
  for (const PlacedField& other : d.canvas.fields())
    if (other.row == f.row && other.column < f.column) firstOnRow = false;
  bool listRow = false;
  if (firstOnRow && rowText.find(d.fieldDelimiter) == std::string::npos && f.column > 1) {
    const AskResult list = ask("Is this a row of a list, yes or no", "NYN", true);
    if (list.escape) return;
    listRow = list.answer == 'Y';
  }
  int entries = 0;
  if (listRow) {
    const AskNumberResult n = askNumber("Entries per page of the list :");
    if (n.escape) return;
    entries = static_cast<int>(n.value);
    if (entries < 1 || entries > kCanvasRows) return refuse("A list shows 1 to 23 entries a page");
  }
  std::string why;
  if (!d.canvas.place(f, why, listRow ? d.fieldDelimiter : '\0')) return refuse(why);
  if (listRow) {
    if (d.list.is_null()) d.list = {{"screen", d.screenName}};
    d.list["entries_per_page"] = entries;
  }
}

void blockKey(Session& s) {
  std::string why;
  if (s.pending == Pending::kNone) {
    s.pending = Pending::kBlock;
    s.corner = s.at;
    return;
  }
  if (s.pending == Pending::kBlock) {
    s.block = blockBetween(s.corner.row, s.corner.col, s.at.row, s.at.col);
    s.pending = Pending::kBlockPlace;
    drawCanvas(s);
    const AskResult a = ask("Move, copy or delete the block", "MMCD", true);
    if (a.escape) {
      s.pending = Pending::kNone;
      return;
    }
    if (a.answer == 'D') {
      s.pending = Pending::kNone;
      if (!s.d.canvas.removeBlock(s.block, why)) refuse(why);
      return;
    }
    s.moveBlock = a.answer == 'M';
    return;
  }
  if (s.pending == Pending::kBlockPlace) {
    if (!s.d.canvas.copyBlock(s.block, s.at.row, s.at.col, s.moveBlock, why)) return refuse(why);
    s.pending = Pending::kNone;
  }
}

void boxKey(Session& s, bool doubleLines) {
  if (s.pending != Pending::kBox) {
    s.pending = Pending::kBox;
    s.doubleLines = doubleLines;
    s.corner = s.at;
    return;
  }
  s.pending = Pending::kNone;
  std::string why;
  if (!s.d.canvas.drawBox(blockBetween(s.corner.row, s.corner.col, s.at.row, s.at.col), s.doubleLines, why))
    refuse(why);
}

// ESC: a changed screen is saved or left as it was stored, at the user's word.
bool leaveCanvas(Session& s) {
  if (!s.d.canvas.changed()) return true;
  const AskResult a = ask("Save the changes, yes or no", "YYN", true);
  if (a.escape) return false;
  if (a.answer == 'N') return true;
  return saveScreen(s.d);
}

}  // namespace

void editCanvas(Designer& d) {
  Session s(d);
  const KeyTable& keys = keyTable();
  normalColours();
  clearScreen();
  clearMessageLines();
  for (;;) {
    drawCanvas(s);
    drawStatus(s);
    theConsole().screen().setCursor(s.at.row, s.at.col);
    const Key key = KBREAD();
    awaitMessageLines();
    clearMessageLines();
    std::string why;
    if (keys.matches(key, kt::kEsc)) {
      if (s.pending != Pending::kNone) {
        s.pending = Pending::kNone;
      } else if (leaveCanvas(s)) {
        return;
      }
    } else if (keys.matches(key, kt::kUp)) {
      s.at.row = s.at.row > 1 ? s.at.row - 1 : kCanvasRows;
    } else if (keys.matches(key, kt::kDown)) {
      s.at.row = s.at.row < kCanvasRows ? s.at.row + 1 : 1;
    } else if (keys.matches(key, kt::kRight, kt::kRight2)) {
      s.at.col = s.at.col < kCanvasColumns ? s.at.col + 1 : 1;
    } else if (keys.matches(key, kt::kLeft, kt::kLeft2)) {
      s.at.col = s.at.col > 1 ? s.at.col - 1 : kCanvasColumns;
    } else if (keys.matches(key, kt::kHome, kt::kHome2)) {
      s.at.col = 1;
    } else if (keys.matches(key, kt::kEnd, kt::kEnd2)) {
      s.at.col = kCanvasColumns;
    } else if (keys.matches(key, kt::kPgUp)) {
      s.at.row = 1;
    } else if (keys.matches(key, kt::kPgDn)) {
      s.at.row = kCanvasRows;
    } else if (keys.matches(key, kt::kReturn)) {
      s.at.col = 1;
      s.at.row = s.at.row < kCanvasRows ? s.at.row + 1 : kCanvasRows;
    } else if (keys.matches(key, kt::kIns, kt::kIns2)) {
      s.insert = !s.insert;
    } else if (keys.matches(key, kt::kDel, kt::kDel2)) {
      if (!d.canvas.erase(s.at.row, s.at.col, why)) refuse(why);
    } else if (keys.matches(key, kt::kBackspace, kt::kBackspace2)) {
      if (s.at.col > 1) {
        --s.at.col;
        const bool done = s.insert ? d.canvas.erase(s.at.row, s.at.col, why)
                                   : d.canvas.type(s.at.row, s.at.col, ' ', false, why);
        if (!done) refuse(why);
      }
    } else if (keys.matches(key, kt::kPickList, kt::kPickList2)) {
      placeField(s);
    } else if (key.isExtended() && key.scan == kBlockKey) {
      blockKey(s);
    } else if (key.isExtended() && key.scan == kUndoKey) {
      if (!d.canvas.undo()) refuse("Nothing to undo");
    } else if (key.isExtended() && (key.scan == kBoxSingle || key.scan == kBoxDouble)) {
      boxKey(s, key.scan == kBoxDouble);
    } else if (key.isExtended() && key.scan == kSaveKey) {
      saveScreen(d);
    } else if (!key.isExtended() && key.code >= ' ' && key.code != 127) {
      if (d.canvas.type(s.at.row, s.at.col, key.code, s.insert, why)) {
        if (s.at.col < kCanvasColumns) ++s.at.col;
      } else {
        refuse(why);
      }
    } else {
      bell();
    }
  }
}

}  // namespace zelmir::laydes
