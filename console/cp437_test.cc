/*
 * Checks the CP437 conversions in both directions: bytes to glyphs against a fixed table, every
 * byte but 0 to Unicode and back, and UTF-8 encoding and decoding, including where the decoder
 * leaves its position after bad input.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

namespace zelmir::console {
namespace {

TEST(Cp437, GlyphsOfTheCodesTheSuiteDraws) {
  struct Case {
    uint8_t code;
    char32_t glyph;
  };
  const Case cases[] = {{1, U'☺'},  {24, U'↑'},  {25, U'↓'},  {26, U'→'},  {27, U'←'},
                        {127, U'⌂'}, {179, U'│'}, {196, U'─'}, {218, U'┌'}, {201, U'╔'},
                        {205, U'═'}, {203, U'╦'}, {202, U'╩'}, {250, U'·'}, {254, U'■'},
                        {130, U'é'}, {225, U'ß'}, {255, U'\u00A0'}, {'A', U'A'}, {0, U' '}};
  for (const auto& c : cases) EXPECT_EQ(cp437ToUnicode(c.code), c.glyph) << int(c.code);
}

// Code 0 is left out because it shows as a blank, and a blank converts back to 32.
TEST(Cp437, EveryCodeButZeroComesBack) {
  for (int c = 1; c < 256; ++c) {
    uint8_t back = 0;
    ASSERT_TRUE(unicodeToCp437(cp437ToUnicode(static_cast<uint8_t>(c)), back)) << c;
    EXPECT_EQ(back, c);
  }
  // The preset 99 shows that a failed lookup leaves out alone.
  uint8_t out = 99;
  EXPECT_FALSE(unicodeToCp437(U'€', out));
  EXPECT_EQ(out, 99);
  EXPECT_TRUE(unicodeToCp437(U'β', out));  // the usual stand-in for 225
  EXPECT_EQ(out, 225);
}

TEST(Cp437, Utf8BothWays) {
  EXPECT_EQ(cp437ToUtf8("\xDA\xC4\xBF A\xFA"), "┌─┐ A·");
  // next is the position expected after one call that starts at 0: the length of the sequence on
  // success, 1 on failure.
  struct Case {
    std::string text;
    bool ok;
    char32_t u;
    size_t next;
  };
  const Case cases[] = {
      {"A", true, U'A', 1},          {"é", true, U'é', 2},       {"│", true, U'│', 3},
      {"\xF0\x9F\x98\x80", true, 0x1F600, 4},
      {"\xC3", false, 0, 1},         // truncated
      {"\xC0\x80", false, 0, 1},     // overlong
      {"\xED\xA0\x80", false, 0, 1},  // surrogate
      {"\x80", false, 0, 1},
  };
  for (const auto& c : cases) {
    size_t pos = 0;
    char32_t u = 0;
    EXPECT_EQ(decodeUtf8(c.text, pos, u), c.ok) << c.text;
    EXPECT_EQ(pos, c.next) << c.text;
    if (c.ok) {
      EXPECT_EQ(u, c.u);
    }
  }
}

}  // namespace
}  // namespace zelmir::console
