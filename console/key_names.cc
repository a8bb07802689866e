/*
 * Translates between keys, their script names and their DOS form. Names come from a fixed table
 * first and are otherwise computed by family: F-keys with a modifier, Alt-letters and digits,
 * Ctrl-letters. keyFromName and keyName work from the same tables in opposite directions, so a
 * name that keyName returns reads back as the same key.
 */
#include "console/key_names.h"

#include <array>
#include <cctype>

#include "console/file_names.h"

namespace zelmir::console {

namespace {

struct NamedKey {
  const char* name;
  Key key;
};

constexpr Key ext(uint8_t s) { return Key{0, s}; }
constexpr Key chr(uint8_t c) { return Key{c, 0}; }

// Fixed names; the F-key families, Alt- and Ctrl-letters are computed.
constexpr NamedKey kNamed[] = {
    {"Enter", chr(13)},        {"Esc", chr(27)},           {"Tab", chr(9)},
    {"BS", chr(8)},            {"Up", ext(72)},            {"Down", ext(80)},
    {"Left", ext(75)},         {"Right", ext(77)},         {"Home", ext(71)},
    {"End", ext(79)},          {"PgUp", ext(73)},          {"PgDn", ext(81)},
    {"Ins", ext(82)},          {"Del", ext(83)},           {"Shift-Tab", ext(15)},
    {"Ctrl-Left", ext(115)},   {"Ctrl-Right", ext(116)},   {"Ctrl-End", ext(117)},
    {"Ctrl-PgDn", ext(118)},   {"Ctrl-Home", ext(119)},    {"Ctrl-PgUp", ext(132)},
    {"Ctrl-Up", ext(141)},     {"Ctrl-Down", ext(145)},
};

// Scan codes of the letter keys, A..Z, as Alt-letter returns them.
constexpr std::array<uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

// F1..F12 scan codes for no shift, Shift, Ctrl and Alt.
uint8_t functionScan(int modifier, int n) {
  // Indexed by modifier in the order of kModifiers. F11 and F12 continue from another base:
  // Shift-F10 is 84 + 9 = 93, but Shift-F11 is 135.
  static constexpr uint8_t kBase[] = {59, 84, 94, 104};   // F1..F10
  static constexpr uint8_t kHigh[] = {133, 135, 137, 139};  // F11, F12
  return n <= 10 ? static_cast<uint8_t>(kBase[modifier] + n - 1)
                 : static_cast<uint8_t>(kHigh[modifier] + n - 11);
}

// The position is the modifier number passed to functionScan, so the two orders have to agree.
constexpr const char* kModifiers[] = {"", "Shift-", "Ctrl-", "Alt-"};

bool sameName(std::string_view a, std::string_view b) {
  return sameNameIgnoringCase(std::string(a), std::string(b));
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (const auto& n : kNamed)
    if (sameName(name, n.name)) return n.key;
  // Builds and compares all 48 F-key names. "alt-f5" matches at m = 3 and f = 5 and gives 104 + 4
  // = 108.
  for (int m = 0; m < 4; ++m)
    for (int f = 1; f <= 12; ++f)
      if (sameName(name, std::string(kModifiers[m]) + "F" + std::to_string(f)))
        return ext(functionScan(m, f));
  if (name.size() == 5) {
    // The cast is needed because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
    if (sameName(name.substr(0, 4), "Alt-")) {
      if (c >= 'A' && c <= 'Z') return ext(kLetterScan[c - 'A']);
      if (c >= '1' && c <= '9') return ext(static_cast<uint8_t>(120 + c - '1'));
      if (c == '0') return ext(129);
    }
  }
  if (name.size() == 6 && sameName(name.substr(0, 5), "Ctrl-")) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
    // Ctrl-C is 3. Ctrl-M gives 13, the same key as Enter, so several names can lead to one key.
    if (c >= 'A' && c <= 'Z') return chr(static_cast<uint8_t>(c - 'A' + 1));
  }
  return std::nullopt;
}

std::string keyName(Key key) {
  // Searched first so that the fixed names win over the computed ones: 13 is "Enter" and not
  // "Ctrl-M", 8 is "BS" and 9 is "Tab".
  for (const auto& n : kNamed)
    if (n.key == key) return n.name;
  if (key.isExtended()) {
    // The scan codes of the F-keys, Alt-letters and Alt-digits do not overlap, so the order of
    // these searches does not affect the name.
    for (int m = 0; m < 4; ++m)
      for (int f = 1; f <= 12; ++f)
        if (functionScan(m, f) == key.scan)
          return std::string(kModifiers[m]) + "F" + std::to_string(f);
    for (int i = 0; i < 26; ++i)
      if (kLetterScan[i] == key.scan) return std::string("Alt-") + static_cast<char>('A' + i);
    // 120 is Alt-1 and 128 is Alt-9. Alt-0 comes after them at 129 and needs its own line.
    if (key.scan >= 120 && key.scan <= 128)
      return std::string("Alt-") + static_cast<char>('1' + key.scan - 120);
    if (key.scan == 129) return "Alt-0";
    // formatKeyScript takes an empty name as the signal to write the scan code as a number.
    return "";
  }
  if (key.code >= 1 && key.code <= 26)
    return std::string("Ctrl-") + static_cast<char>('A' + key.code - 1);
  return "";
}

std::string dosForm(Key key) {
  // to_string works on the byte as an int, so the result has decimal digits and not the character
  // itself.
  return key.isExtended() ? "0/" + std::to_string(key.scan) : std::to_string(key.code);
}

}  // namespace zelmir::console
