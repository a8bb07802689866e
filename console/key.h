// A key as the original keyboard service returned it: one byte, or the byte 0
// followed by the scan code of an extended key (Up is 0/72, F1 0/59 ...).
#pragma once

#include <cstdint>
#include <string>

namespace zelmir::console {

struct Key {
  uint8_t code = 0;  // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key, else 0

  static Key plain(uint8_t c) { return Key{c, 0}; }
  static Key extended(uint8_t s) { return Key{0, s}; }
  bool isExtended() const { return code == 0; }
  // The one or two bytes, as TABLE.KYS stores a key.
  std::string bytes() const {
    return isExtended() ? std::string{'\0', static_cast<char>(scan)}
                        : std::string(1, static_cast<char>(code));
  }
  bool operator==(const Key&) const = default;
};

// Scan codes of the extended keys the suite uses.
namespace scan {
constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                  kPgUp = 73, kPgDn = 81, kIns = 82, kDel = 83;
constexpr uint8_t kF1 = 59;          // F1..F10 = 59..68
constexpr uint8_t kF11 = 133, kF12 = 134;
constexpr uint8_t kShiftF1 = 84;     // ..93
constexpr uint8_t kCtrlF1 = 94;      // ..103
constexpr uint8_t kAltF1 = 104;      // ..113
}  // namespace scan

// Control characters.
constexpr uint8_t kReturn = 13, kEsc = 27, kTab = 9, kBackspace = 8;

}  // namespace zelmir::console
