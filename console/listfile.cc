/*
 * Shows a pick list in a window and reports the entry chosen. LISTFILE runs the loop: draw the
 * page, highlight the current line, wait for a key, classify it, then move the ListPage or finish.
 * Descriptions are fetched when an entry first becomes current and appended to the entry itself,
 * so each is looked up once per list. The kind decides where descriptions come from, whether a
 * letter chooses and whether the screen is restored.
 */
#include "console/listfile.h"

#include <algorithm>
#include <fstream>

#include "console/drawbox.h"
#include "console/file_names.h"
#include "console/kbread.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/console.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "console/text_functions.h"
#include "console/zmcolor.h"

namespace zelmir::console {

namespace {

constexpr int kRdRecordBytes = 72;
constexpr int kShortDescription = 25;

// Bytes from..from+width-1 (positions from 1) of text, cut at the first code 0.
std::string field(const std::string& text, size_t from, size_t width) {
  // substr throws when its start lies beyond the end, so short text is answered first.
  if (text.size() < from) return "";
  std::string part = text.substr(from - 1, width);
  return part.substr(0, part.find('\0'));
}

// Cutting at the first blank gives the name with or without a description after it: "CUSTSCR
// Customers" gives CUSTSCR.
std::string nameOf(const std::string& entry) { return entry.substr(0, entry.find(' ')); }

// A file that is missing or cannot be read gives an empty description, so one bad file does not
// end the list.
std::string firstLineOf(const std::string& path) {
  try {
    TextFileReader reader(path);
    return reader.atEnd() ? "" : reader.readLine();
  } catch (const RuntimeError&) {
    return "";
  }
}

// The description is in the second 72-byte record, at its bytes 2 to 26; a file shorter than 144
// bytes gives none.
std::string reportDescription(const std::string& path) {
  std::ifstream in(resolveFileName(path), std::ios::binary);
  std::string record(kRdRecordBytes, '\0');
  if (!in.seekg(kRdRecordBytes) || !in.read(record.data(), kRdRecordBytes)) return "";
  return field(record, 2, kShortDescription);
}

uint8_t upper(uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

// The number of lines on the page that hold entries: with 10 entries, first 8 and height 5, it is
// 2.
int ListPage::filled() const { return std::clamp(count - first, 0, height); }

void ListPage::up() {
  if (line > 0)
    --line;
  else if (first > 0)
    --first;
}

void ListPage::down() {
  // Stops at the last entry, so neither the line nor the page can move past it.
  if (current() + 1 >= count) return;
  if (line < height - 1)
    ++line;
  else
    ++first;
}

void ListPage::pageUp() {
  first = std::max(0, first - height);
  line = 0;
}

void ListPage::pageDown() {
  // Moves one line less than the height, so the old bottom line becomes the new top. With 25
  // entries and height 10, first goes 0, 9, 18, then 24, where the last entry limits it.
  first = std::max(0, std::min(first + height - 1, count - 1));
  line = 0;
}

// Gives one blank and width - 3 characters of text, 36 in all for a width of 38. The clamps keep a
// very narrow window from asking for a negative length.
std::string listLine(const std::string& text, int width) {
  std::string padded;
  PADRIGHT(text, padded, std::max(0, width - 3), ' ');
  std::string line = " " + padded;
  return line.substr(0, static_cast<size_t>(std::max(0, width - 2)));
}

std::string listDescription(int kind, const std::string& directory, const std::string& name,
                            int channel, const ListOrlaReader& orla) {
  std::string key;
  switch (kind) {
    case 1:
      // An empty reader is tested before it is called, so without one kinds 1 and 4 have no
      // description.
      return orla && orla(directory + name + ".ZM", channel, key) ? field(key, 2, 25) : "";
    case 2:
      return firstLineOf(directory + name + ".SD");
    case 3:
      return reportDescription(directory + name + ".RD");
    case 4:
      return orla && orla(directory + name + ".PD", channel, key) ? field(key, 13, 25) : "";
    default:
      return "";
  }
}

void showListHelp() {
  writeCentred(kPromptRow, std::string("Move cursor by use of ") + '\x18' + " " + '\x19' +
                               " HOME END PGUP PGDN");
  writeCentred(kMessageRow, std::string("Use ESC to abandon selection or ") + '\x1b' + '\xd9' +
                                " to return selection");
}

// The table is asked first, because Esc and Return can be plain keys and would otherwise count as
// characters. Where two roles share a key, the earlier test wins.
ListKey classifyListKey(const Key& key, const KeyTable& keys) {
  if (keys.matches(key, kt::kEsc)) return ListKey::kEsc;
  if (keys.matches(key, kt::kReturn)) return ListKey::kReturn;
  if (keys.matches(key, kt::kUp)) return ListKey::kUp;
  if (keys.matches(key, kt::kDown)) return ListKey::kDown;
  if (keys.matches(key, kt::kHome, kt::kHome2)) return ListKey::kHome;
  if (keys.matches(key, kt::kEnd, kt::kEnd2)) return ListKey::kEnd;
  if (keys.matches(key, kt::kPgUp)) return ListKey::kPgUp;
  if (keys.matches(key, kt::kPgDn)) return ListKey::kPgDn;
  if (!key.isExtended()) return ListKey::kCharacter;
  return ListKey::kOther;
}

// The return value is the entry's number from 1 for kinds above 4, and 0 for the others or when
// nothing was chosen. Descriptions stay appended to the caller's entries.
int LISTFILE(int top, int left, int bottom, int right, std::vector<std::string>& entries,
             int kind, const std::string& directory, int channel, std::string& result,
             const KeyTable& keys, const ListOrlaReader& orla) {
  result.clear();
  if (entries.empty()) return 0;
  const bool keepScreen = kind < 5;
  const ScreenImage saved = theConsole().screen().save();
  normalColours();
  if (keepScreen) clearWindow(top, left, bottom, right);
  if (kind != 7) DRAWBOX(top, left, bottom, right);

  const int width = right - left;
  // The page is the rows between the borders: top 8 and bottom 23 give 14.
  ListPage page{static_cast<int>(entries.size()), std::max(1, bottom - top - 1)};
  std::vector<bool> described(entries.size(), kind < 1 || kind > 4);
  auto show = [&](int line) {
    const int index = page.first + line;
    // Rows past the last entry are written as blanks, which removes what an earlier page left
    // there.
    const std::string text = index < page.count ? entries[index] : "";
    PRT(top + 1 + line, left + 1, listLine(text, width));
  };

  int chosen = 0;
  showListHelp();
  for (bool done = false; !done;) {
    for (int line = 0; line < page.height; ++line) show(line);
    const int index = page.current();
    if (!described[index]) {
      entries[index] += listDescription(kind, directory, nameOf(entries[index]), channel, orla);
      described[index] = true;
    }
    reverseColours();
    show(page.line);
    normalColours();
    const Key key = KBREAD(kListClockRow, kListClockCol);
    // Drawn again in normal colours, so that no highlight stays behind when the cursor moves or
    // the list ends.
    show(page.line);
    switch (classifyListKey(key, keys)) {
      case ListKey::kEsc: done = true; break;
      case ListKey::kReturn:
        result = nameOf(entries[index]);
        chosen = index + 1;
        done = true;
        break;
      case ListKey::kCharacter: {
        if (kind > 4) break;
        // Takes the first entry that begins with the letter. Only the key is made upper case, so c
        // finds CUSTSCR but an entry in lower case is not found.
        auto hit = std::find_if(entries.begin(), entries.end(), [&](const std::string& e) {
          return !e.empty() && static_cast<uint8_t>(e[0]) == upper(key.code);
        });
        if (hit == entries.end()) break;
        result = nameOf(*hit);
        done = true;
        break;
      }
      case ListKey::kUp: page.up(); break;
      case ListKey::kDown: page.down(); break;
      case ListKey::kHome: page.home(); break;
      case ListKey::kEnd: page.end(); break;
      case ListKey::kPgUp: page.pageUp(); break;
      case ListKey::kPgDn: page.pageDown(); break;
      case ListKey::kOther: break;
    }
  }
  if (keepScreen) theConsole().screen().restore(saved);
  return kind > 4 ? chosen : 0;
}

}  // namespace zelmir::console
