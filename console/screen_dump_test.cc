/*
 * Pins down the dump format that other tests can depend on. One test fills a few telling cells and
 * compares whole lines of the result; the other checks attribute classes and the clock's wrap past
 * midnight.
 */
#include "console/screen_dump.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelmir::console {
namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // getline drops the newline and yields no extra entry after a final one, so the count equals the
  // lines written.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(ScreenDump, LayoutOfOneScreen) {
  VideoBuffer screen;
  screen.put(1, 1, 218, 0x07);
  screen.put(1, 2, 0, 0x07);  // code 0 shows as a blank
  screen.put(1, 80, 'Z', 0x70);
  screen.put(25, 1, 'x', 0x0F);
  screen.put(25, 2, 'y', 0x78);
  screen.setCursor(24, 75);
  screen.setCursorShape(CursorShape::Block);
  auto out = lines(formatScreenDump(screen, 3, 12 * 3600 + 65));
  // Index 0 is the heading, 1 to 25 the characters, 26 the cursor line and 27 to 51 the attribute
  // map.
  ASSERT_EQ(out.size(), 1u + 25 + 1 + 25);
  EXPECT_EQ(out[0], "--- snap 3 ---");
  EXPECT_EQ(out[1], "┌" + std::string(78, ' ') + "Z");
  EXPECT_EQ(out[25], "xy" + std::string(78, ' '));
  EXPECT_EQ(out[26], "cursor 24,75 block time 12:01:05");
  EXPECT_EQ(out[27], std::string(79, '.') + "R");
  EXPECT_EQ(out[51], "BX" + std::string(78, '.'));

  auto wait = lines(formatScreenDump(screen, 4, 0, 4));
  EXPECT_EQ(wait[0], "--- wait 4 ---");
  // The time stays at zero while the wait is 4: the two values are printed independently.
  EXPECT_EQ(wait[26], "cursor 24,75 block time 00:00:00 wait 4");
}

TEST(ScreenDump, AttributeClasses) {
  struct Case {
    uint8_t attr;
    char cls;
  };
  // Normal, reverse and bright of white on black and of white on blue.
  const Case cases[] = {{0x07, '.'}, {0x70, 'R'}, {0x0F, 'B'}, {0x17, '.'},
                        {0x71, 'R'}, {0x1F, 'B'}, {0x78, 'X'}, {0x7F, 'B'}};
  for (const auto& c : cases) EXPECT_EQ(attributeClass(c.attr), c.cls) << int(c.attr);
  // A day plus 3661 seconds leaves 3661, which is one hour, one minute and one second.
  EXPECT_EQ(clockText(86400 + 3661), "01:01:01");
}

}  // namespace
}  // namespace zelmir::console
