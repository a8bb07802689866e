// The key table: six settings and 60 key entries, read once at start from
// TABLE.KYS and kept for the life of the program. Every key read and every
// field input uses it.
//
// A key entry is the key's raw bytes: one byte, or the byte 0 followed by
// the scan code of an extended key. A one-byte entry matches the plain key
// with that code; a two-byte entry matches an extended key by its second
// byte. Entries 51 to 55 are character sets; entries 56 and 57 are sets of
// keys, a sequence of such one- or two-byte keys.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/key.h"

namespace zelmir::console {

constexpr int kKeyEntries = 60;

// Entry numbers by role (the pairs are two keys for the same role).
namespace kt {
constexpr int kLeftBracket = 1, kRightBracket = 2, kFill = 3;
constexpr int kRestart = 4, kRestart2 = 22;
constexpr int kHome = 5, kHome2 = 23;
constexpr int kEnd = 6, kEnd2 = 24;
constexpr int kIns = 7, kIns2 = 26;
constexpr int kDeleteToEnd = 9, kDeleteToEnd2 = 27;
constexpr int kDel = 10, kDel2 = 28;
constexpr int kBackspace = 11, kBackspace2 = 29;
constexpr int kEsc = 12;
constexpr int kRight = 13, kRight2 = 31;
constexpr int kLeft = 14, kLeft2 = 32;
constexpr int kReturn = 15;
constexpr int kExtraExit = 16, kExtraExit2 = 34;
constexpr int kPickList = 17, kPickList2 = 36;
constexpr int kUp = 18, kDown = 19, kListRight = 20;
constexpr int kPgUp = 30, kPgDn = 35;
constexpr int kAcceptUnchanged = 40, kAcceptUnchanged2 = 41;
constexpr int kInsertLine = 42, kInsertLine2 = 43;
constexpr int kKeep = 44, kKeep2 = 45;
constexpr int kBlockMark = 46, kBlockRead = 47;  // in a field: 10 places right
constexpr int kInterrupt = 48, kCommandProcessor = 49;
constexpr int kCharsText = 51;    // types 1 and 7
constexpr int kCharsDigits = 52;  // types 2 and 5
constexpr int kCharsType3 = 53;
constexpr int kCharsNumber = 54;  // type 4
constexpr int kCharsName = 55;    // type 6
constexpr int kKeysBehindEnd = 56;
constexpr int kKeysDeleteLast = 57;
}  // namespace kt

struct KeyTable {
  // The six settings.
  std::string item1;              // not used by the console
  std::string confirmWord;        // "Please confirm " + word + " request"
  std::string printInterruptKey;  // name of the key held with I to stop printing
  std::string dateOrder = "E";    // "E" day, month, year; "A" month, day, year
  std::string signStyle = "B";    // "B" minus before the number, else after it
  int messageDelay = 0;           // seconds a timed message stays

  std::array<std::string, kKeyEntries> entries;

  // Entry n (1..60); "" for any other n.
  const std::string& entry(int n) const;
  // Whether key is the key of entry n (see above); an empty entry matches
  // nothing.
  bool matches(const Key& key, int n) const;
  bool matches(const Key& key, int n, int n2) const { return matches(key, n) || matches(key, n2); }
  // Whether entry n, a sequence of keys, holds key.
  bool holds(const Key& key, int n) const;
  // Whether the character is in the character set of entry n.
  bool allows(uint8_t ch, int n) const;
  // First character of entry n, or `otherwise` when the entry is empty.
  uint8_t firstChar(int n, uint8_t otherwise = ' ') const;
  bool dayFirst() const { return dateOrder.empty() || dateOrder[0] != 'A'; }
  bool signBefore() const { return !signStyle.empty() && signStyle[0] == 'B'; }
};

// Whether the raw bytes of one key-table entry name this key.
bool keyMatchesEntry(const Key& key, std::string_view entry);

// The program's key table (empty until loaded).
KeyTable& keyTable();

// Reads a key table from the file at path. Throws RuntimeError: 53 when the
// file is missing, 62 when it ends before the 60th entry, 13 (type mismatch)
// when the message delay is not a whole number; other errors of the file as
// their run-time error. The table is complete when it returns.
KeyTable readKeyTable(const std::string& path);

// Reads path (TABLE.KYS in the current directory by default) into the
// program's key table.
void loadKeyTable(const std::string& path = "TABLE.KYS");

}  // namespace zelmir::console
