// LISTFILE: the array engine of the pick lists. A list of entries held in
// memory is shown in a window; the user moves a highlight over it and takes
// one entry with Return, or leaves with ESC. Directory lists (LISTZM,
// LISTDB) and the lists of other programs run on it.
//
// Each entry may get a description, read lazily when the cursor first
// reaches it, according to the description kind:
//   0 none
//   1 system description from the "A" record of <directory><name>.ZM
//   2 first line of the text file <directory><name>.SD
//   3 the 25-character description of record 2 of <directory><name>.RD
//     (72-byte records: 1 character, then the description)
//   4 positions 13 to 37 of the first key at or after "A" of the ORLA file
//     <directory><name>.PD
// Kinds 5 and above do not save, clear or restore the screen, kind 7 draws
// no box either; kinds above 4 return the entry's number and do not select
// by letter. The name of an entry is its text up to the first blank.
//
// The console cannot reach the ORLA service itself (the service builds on
// the console), so kinds 1 and 4 read through a reader the caller passes;
// without one those entries keep no description.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/key.h"
#include "console/key_table.h"

namespace zelmir::console {

// Opens the ORLA file at path on channel, puts the first key at or after
// "A" into key and closes the channel. False (key unchanged) when the file
// cannot be opened or holds no such key.
using ListOrlaReader = std::function<bool(const std::string& path, int channel, std::string& key)>;

// The window's cursor arithmetic, apart from the screen. `first` is the
// index of the entry on line 1, `line` the cursor's line (both from 0).
struct ListPage {
  int count = 0;   // entries in the list
  int height = 1;  // lines of the window
  int first = 0;
  int line = 0;

  int current() const { return first + line; }
  // Lines of the window that show an entry.
  int filled() const;
  // Up / Down move the cursor and scroll by one entry at the window's edge
  // while entries remain.
  void up();
  void down();
  // Home: line 1. End: the last filled line.
  void home() { line = 0; }
  void end() { line = filled() > 0 ? filled() - 1 : 0; }
  // PgUp: the page starts one window height earlier (not before entry 1).
  // PgDn: the page starts at the entry on the last line (not beyond the last
  // entry). Both put the cursor on line 1.
  void pageUp();
  void pageDown();
};

// The entry line of a window of that width (right - left): " " + text,
// blank-filled to width - 3 and cut to width - 2 characters.
std::string listLine(const std::string& text, int width);

// The description of kind 1 to 4 for the entry named name; "" when there is
// none (the file is missing, short or unreadable).
std::string listDescription(int kind, const std::string& directory, const std::string& name,
                            int channel, const ListOrlaReader& orla);

// Shows entries in the window (top, left)-(bottom, right) and lets the user
// choose. result: the chosen entry's name, "" on ESC (or an empty list).
// Returns the chosen entry's number (from 1) for kinds above 4, else 0;
// 0 on ESC. Descriptions are appended to the entries as they are read.
// REQUIRES: a terminal; bottom - top >= 2.
int LISTFILE(int top, int left, int bottom, int right, std::vector<std::string>& entries,
             int kind, const std::string& directory, int channel, std::string& result,
             const KeyTable& keys, const ListOrlaReader& orla = {});

// The two help lines of every pick list, centred on rows 24 and 25.
void showListHelp();
// The key roles shared by every pick list.
enum class ListKey { kEsc, kReturn, kUp, kDown, kHome, kEnd, kPgUp, kPgDn, kCharacter, kOther };
ListKey classifyListKey(const Key& key, const KeyTable& keys);
// The clock position every list reads its keys with.
constexpr int kListClockRow = 2, kListClockCol = 72;

}  // namespace zelmir::console
