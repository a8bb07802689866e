// The statement editor of one field and process: the 300-line buffer shown
// 17 lines at a time, line editing with the statement check, block copy and
// read, and the save that rewrites only what changed.
#include "console/configuration.h"
#include "console/console.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/list_db.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "dictionary/list_afd.h"
#include "dictionary/statement_check.h"
#include "dictionary/statement_keys.h"
#include "orla/isam_group.h"
#include "stmted/block_files.h"
#include "stmted/statement_buffer.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

namespace {

constexpr int kFirstRow = 6;
constexpr int kWidth = 79;

struct Editor {
  Editor(Stmted& stmted, const FieldEntry& entry) : s(stmted), field(entry) {}
  Stmted& s;
  const FieldEntry& field;
  // A section of a program: its lines come from and go back to `section`
  // instead of the process file.
  std::vector<std::string>* section = nullptr;
  std::string title, ownerLabel, owner;
  StatementBuffer buffer;
  EditorPosition page;
  bool blockStarted = false;
  int blockFirst = 0, blockLast = 0;

  int rowOf(int line) const { return kFirstRow + line - page.top; }
  // The second mark may lie above the first, so the two ends are put in order here.
  bool inBlock(int line) const {
    return blockStarted && line >= std::min(blockFirst, blockLast) &&
           line <= std::max(blockFirst, blockLast);
  }
};

std::string unstorableMessage(int line) {
  return "Line " + std::to_string(line) + " cannot be stored: the last line kept is " +
         std::to_string(kMaxStoredLine);
}

void drawScreen(const Editor& e) {
  normalColours();
  clearScreen();
  drawBannerRow();
  brightColours();
  writeCentredOnly(2, e.section ? e.title : processTitle(e.s.currentProcess));
  normalColours();
  PRT(2, 1, configuration().workingDate);
  PRT(4, 2, e.section ? "Section:" : "Field:");
  PRT(4, 10, blankFilled((e.field.displayName + "    " + e.field.description).substr(0, 50), 50));
  PRT(4, 61, e.section ? e.ownerLabel : "Screen:");
  PRT(4, 69, blankFilled((e.section ? e.owner : e.s.screenName).substr(0, 8), 8));
  reverseColours();
  PRT(5, 1, blankFilled(" STATEMENTS", 80));
  normalColours();
}

void showLine(const Editor& e, int line) {
  const int r = e.rowOf(line);
  // editLine calls this after the cursor may have scrolled the window; a line no longer in it must
  // not be drawn over the heading or the help rows.
  if (r < kFirstRow || r >= kFirstRow + kPageRows) return;
  if (e.inBlock(line)) reverseColours();
  // A line holds up to 100 characters but shows 79. Filling with blanks wipes what a longer text
  // left on the row.
  PRT(r, 2, blankFilled(e.buffer.line(line).substr(0, kWidth), kWidth));
  normalColours();
}

void drawWindow(const Editor& e) {
  for (int line = e.page.top; line < e.page.top + kPageRows; ++line) showLine(e, line);
}

// A message still young on a row keeps that row until the next key.
void drawHelp() {
  if (!messageShown(kPromptRow))
    writeCentred(kPromptRow, std::string("Move cursor by using ") + '\x18' + " " + '\x19' +
                               " Home End Pgup Pgdn. Use " + '\x1a' + " to enter statement.");
  if (!messageShown(kMessageRow))
    writeCentred(kMessageRow, std::string("ESC to quit   INSert a line   DELete a line   ") +
                                '\x1b' + '\xd9' + " to update");
}

void load(Editor& e) {
  e.buffer.clear();
  if (e.section) {
    for (size_t i = 0; i < e.section->size() && i < static_cast<size_t>(kBufferLines); ++i)
      e.buffer.setLine(static_cast<int>(i) + 1, (*e.section)[i]);
    return;
  }
  std::string key;
  int n = 1;
  for (bool found = e.s.process.first(dictionary::statementSearchKey(e.field.number,
                                                                     e.s.currentProcess), key);
       found && n <= kBufferLines; found = e.s.process.next(key)) {
    const dictionary::StatementKey k = dictionary::decodeStatementKey(key);
    if (k.number != e.field.number || k.process != e.s.currentProcess) break;
    std::string stored = key;
    stored.resize(dictionary::kKeyedRecordLength, '\0');
    e.buffer.setLine(n, k.text);
    e.buffer.setStoredKey(n, stored);
    ++n;
  }
}

void putMarker(Editor& e) {
  if (e.section) return;  // a section's lines are all statements
  if (e.buffer.line(1).empty()) e.buffer.setLine(1, e.s.commandSign + "BEFORE");
}

// A section keeps its lines up to the last one that holds a statement.
void saveSection(Editor& e) {
  std::vector<std::string> lines;
  for (int n = 1; n <= kBufferLines; ++n) lines.push_back(e.buffer.line(n));
  while (!lines.empty() && lines.back().find_first_not_of(' ') == std::string::npos) lines.pop_back();
  *e.section = lines;
}

// False (with the message) when a line above 255 would have to be stored.
bool save(Editor& e) {
  if (e.section) {
    saveSection(e);
    return true;
  }
  if (!e.buffer.markerOnly(e.s.commandSign)) {
    if (const int line = e.buffer.firstUnstorableLine()) {
      message(unstorableMessage(line));
      return false;
    }
  }
  const SavePlan plan = planSave(e.buffer, e.field.number, e.s.currentProcess, e.s.commandSign);
  // One transaction: a kill or a full disk leaves the field's old lines or
  // its new ones, never a part of either.
  orla::IsamAction action(kProcessChannel);
  for (const std::string& key : plan.deletes) e.s.process.remove(key);
  for (const std::string& key : plan.adds) e.s.process.add(key);
  action.finish();
  return true;
}

dictionary::StatementCheckContext checkContext(Editor& e) {
  dictionary::StatementCheckContext c;
  c.delimiter = e.s.delimiter;
  c.commandSign = e.s.commandSign;
  c.editedField = e.field.displayName;
  c.hasSystem = e.s.systemOpen;
  // The lookup is set only while the system file is open; hasSystem tells the check which case it
  // has.
  if (e.s.systemOpen) c.lookup = dictionary::systemFieldLookup(e.s.system);
  return c;
}

// Edits the current line until it is left: ESC, an empty line (deleted), a
// continued line or a statement that passes the check.
void editLine(Editor& e) {
  const int line = e.page.current();
  std::string start = e.buffer.line(line);
  for (;;) {
    FieldInput f = fieldAt(e.rowOf(line), 2, field::kText, kWidth, start,
                           "Enter your DBASE/ZELMIR DB statement");
    f.maxLength = kLineLength;
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) break;
    if (r.pickList) {
      start = r.text;
      e.buffer.setLine(line, r.text);
      if (e.s.systemOpen) {
        std::string field, file;
        dictionary::LISTAFD(2, 25, 23, 79, field, file, kSystemChannel, keyTable());
      }
      continue;
    }
    if (r.text.find_first_not_of(' ') == std::string::npos) {
      e.buffer.deleteLine(line);
      break;
    }
    if (line > kMaxStoredLine && !e.section) {
      message(unstorableMessage(line));
      break;
    }
    e.buffer.setLine(line, r.text);
    if (r.text.back() == ';') {
      e.page.down();
      break;
    }
    const std::string error = dictionary::checkStatement(e.buffer.statementEndingAt(line),
                                                         checkContext(e));
    if (error.empty()) {
      e.page.down();
      break;
    }
    message(error);
    start = r.text;
  }
  showLine(e, line);
}

void blockMark(Editor& e) {
  const int line = e.page.current();
  if (!e.blockStarted) {
    e.blockStarted = true;
    e.blockFirst = e.blockLast = line;
    return;
  }
  e.blockLast = line;
  drawWindow(e);
  if (const auto name = askBlockName(e.s.directory, "Name of file to copy block to :"))
    writeBlock(blockPath(e.s.directory, *name), e.buffer, e.blockFirst, e.blockLast);
  e.blockStarted = false;
}

void blockRead(Editor& e) {
  if (const auto name = askBlockName(e.s.directory, "Name of file to block copy from :"))
    readBlock(blockPath(e.s.directory, *name), e.buffer, e.page.current());
}

void runEditor(Editor& e);

}  // namespace

void editStatements(Stmted& s, int index) {
  Editor e(s, s.fields.at(index));
  runEditor(e);
}

bool editSection(Stmted& s, const SectionToEdit& what, std::vector<std::string>& lines) {
  const FieldEntry entry{what.name, what.description, 0};
  Editor e(s, entry);
  std::vector<std::string> edited = lines;
  e.section = &edited;
  e.title = what.title;
  e.ownerLabel = what.ownerLabel;
  e.owner = what.owner;
  runEditor(e);
  if (edited == lines) return false;
  lines = edited;
  return true;
}

namespace {

void runEditor(Editor& e) {
  load(e);
  putMarker(e);
  const KeyTable& keys = keyTable();
  drawScreen(e);
  for (;;) {
    drawWindow(e);
    drawHelp();
    theConsole().screen().setCursor(e.rowOf(e.page.current()), 2);
    const Key key = KBREAD(kClockRow, kClockCol);
    awaitMessageLines();
    clearMessageLines();
    if (keys.matches(key, kt::kReturn)) {
      if (save(e)) return;
    } else if (keys.matches(key, kt::kEsc)) {
      return;
    } else if (keys.matches(key, kt::kBlockMark)) {
      blockMark(e);
    } else if (keys.matches(key, kt::kBlockRead)) {
      blockRead(e);
    } else if (keys.matches(key, kt::kUp)) {
      e.page.up();
    } else if (keys.matches(key, kt::kDown)) {
      e.page.down();
    } else if (keys.matches(key, kt::kHome, kt::kHome2)) {
      e.page.home();
      putMarker(e);
    } else if (keys.matches(key, kt::kEnd, kt::kEnd2)) {
      e.page.end(e.buffer.firstEmptyFrom(e.page.current()));
    } else if (keys.matches(key, kt::kPgUp)) {
      e.page.pageUp();
    } else if (keys.matches(key, kt::kPgDn)) {
      e.page.pageDown();
    } else if (keys.matches(key, kt::kInsertLine, kt::kInsertLine2)) {
      e.buffer.insertLine(e.page.current());
    } else if (keys.matches(key, kt::kDel2, kt::kDel)) {
      e.buffer.deleteLine(e.page.current());
    } else if (keys.matches(key, kt::kRight) || keys.matches(key, kt::kListRight)) {
      editLine(e);
    } else if (!key.isExtended()) {
      bell();
    }
  }
}

}  // namespace

}  // namespace zelmir::stmted
