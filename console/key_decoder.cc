/*
 * Turns three kinds of terminal input, ncurses key codes, typed characters and the bytes after an
 * Esc, into the DOS key, using small tables and range checks. The three keyFrom functions are
 * independent entry points that return nothing when no rule fits, while altKey works on a key that
 * is already decoded. Modifiers from the different routes are reduced to one Mod value that picks
 * the scan code, so Ctrl-Up is 0/141 whether it came as a name or as a sequence. No state is kept
 * between calls.
 */
#include "console/key_decoder.h"

// The header looks at this macro while it is being included, so the define has to stay above it.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <cstdlib>
#include <string>

#include "console/cp437.h"

namespace zelmir::console {

namespace {

constexpr Key ext(uint8_t s) { return Key{0, s}; }

// The values 0 to 3 are array indexes into NavKey::scan, kBase and kHigh, so this order and the
// order of those columns must change together.
enum Mod { kNone, kShift, kCtrl, kAlt };

// Navigation keys in the four modifier forms: plain, Shift, Ctrl, Alt.
struct NavKey {
  const char* terminfo;  // terminfo stem of the modified forms: kUP, kLFT ...
  int curses;            // the plain ncurses code
  std::array<uint8_t, 4> scan;
};
// keyFromSequence picks rows by literal number (0 Up, 1 Down, 2 Left, 3 Right, 4 Home, 5 End, 6
// PgUp, 7 PgDn, 8 Ins, 9 Del), so a row may be appended but not moved or inserted.
constexpr NavKey kNav[] = {
    {"kUP", KEY_UP, {72, 72, 141, 152}},       {"kDN", KEY_DOWN, {80, 80, 145, 160}},
    {"kLFT", KEY_LEFT, {75, 75, 115, 155}},    {"kRIT", KEY_RIGHT, {77, 77, 116, 157}},
    {"kHOM", KEY_HOME, {71, 71, 119, 151}},    {"kEND", KEY_END, {79, 79, 117, 159}},
    {"kPRV", KEY_PPAGE, {73, 73, 132, 153}},   {"kNXT", KEY_NPAGE, {81, 81, 118, 161}},
    {"kIC", KEY_IC, {82, 82, 146, 162}},       {"kDC", KEY_DC, {83, 83, 147, 163}},
};

// Other plain ncurses codes.
struct CursesKey {
  int curses;
  Key key;
};
const CursesKey kCurses[] = {
    {KEY_BACKSPACE, Key{8, 0}}, {KEY_ENTER, Key{13, 0}}, {KEY_BTAB, ext(15)},
    {KEY_A1, ext(71)},          {KEY_A3, ext(73)},       {KEY_B2, ext(76)},
    {KEY_C1, ext(79)},          {KEY_C3, ext(81)},       {KEY_SLEFT, ext(75)},
    {KEY_SRIGHT, ext(77)},      {KEY_SR, ext(72)},       {KEY_SF, ext(80)},
    {KEY_SHOME, ext(71)},       {KEY_SEND, ext(79)},     {KEY_SPREVIOUS, ext(73)},
    {KEY_SNEXT, ext(81)},       {KEY_SDC, ext(83)},      {KEY_SIC, ext(82)},
};

// Needs n from 1 to 12. F11 and F12 have a base of their own because their codes do not follow on
// from F10: Ctrl-F5 is 94 + 5 - 1 = 98, Alt-F12 is 139 + 12 - 11 = 140.
uint8_t functionScan(Mod mod, int n) {
  static constexpr uint8_t kBase[] = {59, 84, 94, 104};
  static constexpr uint8_t kHigh[] = {133, 135, 137, 139};
  return n <= 10 ? static_cast<uint8_t>(kBase[mod] + n - 1)
                 : static_cast<uint8_t>(kHigh[mod] + n - 11);
}

// xterm's modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4), the PC's way:
// Alt wins over Ctrl, Ctrl over Shift.
Mod modFromParameter(int m) {
  if (m < 2) return kNone;
  // Taking off the 1 leaves a bit set. Parameter 6 gives 5, Shift and Ctrl, and so Ctrl; 7 gives
  // 6, Alt and Ctrl, and so Alt. The order of the tests below is what decides such mixtures.
  int bits = m - 1;
  if (bits & 2) return kAlt;
  if (bits & 4) return kCtrl;
  if (bits & 1) return kShift;
  return kNone;
}

// The modifier digit of a terminfo name such as kUP5 (xterm's parameter).
Mod modFromTerminfoDigit(char d) { return modFromParameter(d - '0'); }

Key navKey(int index, Mod mod) { return ext(kNav[index].scan[mod]); }

// Indexed by the letter's distance from A. Scan codes follow the rows of the keyboard (Q is 16, W
// 17), so they cannot be computed from the letter.
constexpr std::array<uint8_t, 26> kLetterScan = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

std::optional<Key> keyFromCurses(int code, std::string_view name) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) {
    // F29 has n = 29: group 28 / 12 = 2 is Ctrl and 28 % 12 + 1 = 5 is the key, giving Ctrl-F5,
    // 0/98. The upper limit of 60 keeps the group index within the five entries.
    int n = code - KEY_F(0);  // F13..F24 Shift, F25..F36 Ctrl, F37..F48 Ctrl-Shift, F49.. Alt
    static constexpr Mod kGroups[] = {kNone, kShift, kCtrl, kCtrl, kAlt};
    return ext(functionScan(kGroups[(n - 1) / 12], (n - 1) % 12 + 1));
  }
  for (int i = 0; i < static_cast<int>(std::size(kNav)); ++i)
    if (kNav[i].curses == code) return navKey(i, kNone);
  for (const auto& c : kCurses)
    if (c.curses == code) return c.key;
  // Extended codes: a terminfo stem and a modifier digit.
  if (name.size() >= 2) {
    char digit = name.back();
    std::string_view stem = name.substr(0, name.size() - 1);
    // "kUP5" splits into the stem kUP and the digit 5, which is Ctrl, so the result is 0/141. A
    // name that ends in anything but 2 to 8 gives no key.
    if (digit >= '2' && digit <= '8')
      for (int i = 0; i < static_cast<int>(std::size(kNav)); ++i)
        if (stem == kNav[i].terminfo) return navKey(i, modFromTerminfoDigit(digit));
  }
  return std::nullopt;
}

std::optional<Key> keyFromChar(char32_t ch) {
  if (ch == 127) return Key{8, 0};
  if (ch < 32) return Key{static_cast<uint8_t>(ch), 0};
  if (ch < 127) return Key{static_cast<uint8_t>(ch), 0};
  uint8_t byte;
  if (unicodeToCp437(ch, byte)) return Key{byte, 0};
  return std::nullopt;
}

std::optional<Key> keyFromSequence(std::string_view s) {
  if (s.size() < 2) return std::nullopt;
  const char final = s.back();
  if (s[0] == 'O') {  // SS3: F1..F4, arrows, Home, End, keypad Enter
    if (s.size() != 2) return std::nullopt;
    switch (final) {
      case 'P': case 'Q': case 'R': case 'S': return ext(functionScan(kNone, final - 'P' + 1));
      case 'A': return navKey(0, kNone);
      case 'B': return navKey(1, kNone);
      case 'C': return navKey(3, kNone);
      case 'D': return navKey(2, kNone);
      case 'H': return navKey(4, kNone);
      case 'F': return navKey(5, kNone);
      case 'M': return Key{13, 0};
      default: return std::nullopt;
    }
  }
  if (s[0] != '[') return std::nullopt;
  // Has to come before the parameter loop, which refuses the second '[' because it is neither a
  // digit nor a semicolon.
  if (s.size() == 3 && s[1] == '[' && final >= 'A' && final <= 'E')  // Linux console F1..F5
    return ext(functionScan(kNone, final - 'A' + 1));
  // CSI parameters: digits and ';' between '[' and the final byte.
  int params[2] = {0, 1};
  int count = 0;
  // -1 means that no digit has been seen, which keeps an empty parameter apart from a written 0.
  int value = -1;
  for (size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      // Refusing large values here keeps a long run of digits from overflowing the int.
      if (value > 1000) return std::nullopt;
    } else if (c == ';') {
      // An empty parameter counts as 1, so "[;5A" reads as 1 and 5. Parameters after the second
      // are counted but not stored.
      if (count < 2) params[count] = value < 0 ? 1 : value;
      ++count;
      value = -1;
    } else {
      return std::nullopt;
    }
  }
  // The last parameter has no semicolon after it and is stored here. In "[1;5A" the loop stores
  // the 1 and this line the 5; in "[A" the defaults stay, and the second default, 1, means no
  // modifier.
  if (count < 2 && value >= 0) params[count] = value;
  const Mod mod = modFromParameter(params[1]);
  switch (final) {
    case 'A': return navKey(0, mod);
    case 'B': return navKey(1, mod);
    case 'C': return navKey(3, mod);
    case 'D': return navKey(2, mod);
    case 'H': return navKey(4, mod);
    case 'F': return navKey(5, mod);
    case 'P': case 'Q': case 'R': case 'S': return ext(functionScan(mod, final - 'P' + 1));
    case 'Z': return ext(15);  // Shift-Tab
    case '~': {
      switch (params[0]) {
        case 1: case 7: return navKey(4, mod);
        case 2: return navKey(8, mod);
        case 3: return navKey(9, mod);
        case 4: case 8: return navKey(5, mod);
        case 5: return navKey(6, mod);
        case 6: return navKey(7, mod);
        // The numbering skips 16 and 22, so the amount taken off grows by one after each gap: 15 -
        // 10 is F5, 17 - 11 is F6 and 23 - 12 is F11.
        case 11: case 12: case 13: case 14: case 15:
          return ext(functionScan(mod, params[0] - 10));
        case 17: case 18: case 19: case 20: case 21:
          return ext(functionScan(mod, params[0] - 11));
        case 23: case 24: return ext(functionScan(mod, params[0] - 12));
        default: return std::nullopt;
      }
    }
    default: return std::nullopt;
  }
}

Key altKey(Key key) {
  if (!key.isExtended()) {
    uint8_t c = key.code;
    if (c >= 'a' && c <= 'z') return ext(kLetterScan[c - 'a']);
    if (c >= 'A' && c <= 'Z') return ext(kLetterScan[c - 'A']);
    // The codes follow the digit row, with 0 after 9: '3' gives 122, '9' gives 128 and '0' gives
    // 129.
    if (c >= '1' && c <= '9') return ext(static_cast<uint8_t>(120 + c - '1'));
    if (c == '0') return ext(129);
    if (c == '-') return ext(130);
    if (c == '=') return ext(131);
    return key;
  }
  // Finds the F-key number by trying the plain, Shift and Ctrl codes. Alt codes are not tried, so
  // a key that is already an Alt form comes back as it is.
  for (int f = 1; f <= 12; ++f)
    for (Mod m : {kNone, kShift, kCtrl})
      if (key.scan == functionScan(m, f)) return ext(functionScan(kAlt, f));
  for (const auto& nav : kNav)
    if (key.scan == nav.scan[kNone] || key.scan == nav.scan[kCtrl]) return ext(nav.scan[kAlt]);
  return key;
}

int escDelayMs() {
  const char* text = std::getenv("ZMESCDELAY");
  if (!text || !*text) return 20;
  char* end = nullptr;
  long ms = std::strtol(text, &end, 10);
  // Text left after the number, as in "10ms", gives the default, and so does text without digits,
  // where strtol leaves end at the start.
  if (*end != '\0') return 20;
  // Limiting the long before the cast also covers a number too large for strtol, which returns the
  // largest long and ends up as 1000.
  return static_cast<int>(ms < 0 ? 0 : ms > 1000 ? 1000 : ms);
}

}  // namespace zelmir::console
