#include "console/key_table.h"

#include <cctype>
#include <cstdlib>

#include "console/runtime_error.h"
#include "console/text_file.h"

namespace zelmir::console {
namespace {

constexpr int kTypeMismatch = 13;
constexpr int kFirstLineEntry = kt::kCharsText, kLastLineEntry = kt::kCharsName;

// Allows nine digits after an optional sign, so that atoi cannot overflow: 999999999 fits an int.
// Empty text and a lone sign are refused.
bool isWholeNumber(std::string_view text) {
  size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (i == text.size() || text.size() - i > 9) return false;
  for (; i < text.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

bool keyMatchesEntry(const Key& key, std::string_view entry) {
  if (entry.size() == 1) return !key.isExtended() && key.code == static_cast<uint8_t>(entry[0]);
  if (entry.size() >= 2) return key.isExtended() && key.scan == static_cast<uint8_t>(entry[1]);
  return false;
}

const std::string& KeyTable::entry(int n) const {
  static const std::string none;
  return n >= 1 && n <= kKeyEntries ? entries[n - 1] : none;
}

bool KeyTable::matches(const Key& key, int n) const { return keyMatchesEntry(key, entry(n)); }

// A 0 byte takes the next byte with it, so a scan code is not mistaken for a plain key: the bytes
// 0, 75, 8 hold the extended key 75 and the plain key 8, but not the letter K, whose code is 75.
bool KeyTable::holds(const Key& key, int n) const {
  const std::string& keys = entry(n);
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0') {  // an extended key: 0 and the scan code
      if (i + 1 < keys.size() && key.isExtended() && key.scan == static_cast<uint8_t>(keys[i + 1]))
        return true;
      ++i;
    } else if (!key.isExtended() && key.code == static_cast<uint8_t>(keys[i])) {
      return true;
    }
  }
  return false;
}

bool KeyTable::allows(uint8_t ch, int n) const {
  return entry(n).find(static_cast<char>(ch)) != std::string::npos;
}

uint8_t KeyTable::firstChar(int n, uint8_t otherwise) const {
  const std::string& e = entry(n);
  return e.empty() ? otherwise : static_cast<uint8_t>(e[0]);
}

KeyTable readKeyTable(const std::string& path) {
  return namingFile(path, [&] {
  TextFileReader in(path, TextFileReader::kWorkspaceFileLimit);
  KeyTable table;
  table.item1 = in.readItem();
  table.confirmWord = in.readItem();
  table.printInterruptKey = in.readItem();
  table.dateOrder = in.readItem();
  table.signStyle = in.readItem();
  const std::string delay = in.readItem();
  if (!isWholeNumber(delay))
    throw RuntimeError(kTypeMismatch, __LINE__,
                       in.path() + ": the message delay is not a whole number: \"" + delay + "\"");
  table.messageDelay = std::atoi(delay.c_str());
  for (int n = 1; n <= kKeyEntries; ++n) {
    const bool wholeLine = n >= kFirstLineEntry && n <= kLastLineEntry;
    table.entries[n - 1] = wholeLine ? in.readLine() : in.readItem();
  }
  return table;
  });
}

KeyTable& keyTable() {
  static KeyTable table;
  return table;
}

// The file is read completely before the assignment, so when reading throws, the table in use
// stays as it was.
void loadKeyTable(const std::string& path) { keyTable() = readKeyTable(path); }

}  // namespace zelmir::console
