// Code page 437, the character set of every byte the suite stores and draws.
// The terminal backends and the screen dump convert at the edge: a CP437 byte
// to its Unicode glyph for display (codes 1..31 and 127 show their graphic
// glyphs, as the PC's video memory did), and typed Unicode back to CP437.
// Code 0 shows as a blank.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelmir::console {

extern const std::array<char32_t, 256> kCp437ToUnicode;

inline char32_t cp437ToUnicode(uint8_t c) { return kCp437ToUnicode[c]; }

// The CP437 byte for a Unicode character. Returns true and sets out when the
// character exists in CP437 (code 0 is never produced); false otherwise,
// leaving out unchanged.
bool unicodeToCp437(char32_t u, uint8_t& out);

// Appends the UTF-8 form of u (invalid code points become U+FFFD).
void appendUtf8(std::string& out, char32_t u);

// The UTF-8 text that shows a CP437 byte string.
std::string cp437ToUtf8(std::string_view bytes);

// Decodes one UTF-8 character from text at pos. Returns true, the code point
// in u and pos moved past it; false on a malformed or truncated sequence
// (pos moved past the first byte so that callers make progress).
bool decodeUtf8(std::string_view text, size_t& pos, char32_t& u);

}  // namespace zelmir::console
