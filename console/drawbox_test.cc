#include "console/drawbox.h"

#include "console/console_fixture.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

struct MergeCase {
  uint8_t existing, drawn;
  char inward;  // 0: the middle of a side
  uint8_t result;
};

TEST(DrawboxMergeTest, Table) {
  const MergeCase cases[] = {
      {' ', 196, 0, 196},   // a blank takes the line
      {0, 201, 0, 201},     // so does a zero byte
      {'A', 196, 0, 'A'},   // text stays
      {250, 179, 0, 250},   // the raised dot is not a line character
      {196, 179, 'D', 194},  // │ at the top end of a side over ─: ┬
      {196, 179, 'U', 193},  // at the bottom end: ┴
      {196, 179, 0, 197},    // in the middle: ┼
      {179, 196, 'R', 195},  // ─ at the left end over │: ├
      {179, 196, 'L', 180},  // at the right end: ┤
      {180, 186, 0, 182},    // ║ over ┤: ╢ (the new style wins)
      {200, 191, 0, 206},    // ┐ over ╚: no mixed character, ╬
      {192, 187, 0, 206},    // ╗ over └: ╬
      {196, 205, 0, 205},    // ═ over ─: ═
      {205, 179, 0, 216},    // │ over ═: ╪
      {186, 196, 0, 215},    // ─ over ║: ╫
      {186, 196, 'R', 199},  // ─ starting on ║: ╟
      {205, 186, 'D', 203},  // ║ starting on ═: ╦
      {205, 179, 'D', 209},  // │ starting on ═: ╤
      {218, 191, 0, 194},    // ┐ over ┌: ┬
      {218, 217, 0, 197},    // ┘ over ┌: ┼
      {201, 188, 0, 206},    // ╝ over ╔: ╬
      {218, 187, 0, 203},    // ╗ over ┌: down mixed, nearest with double: ╦
      {194, 186, 'D', 210},  // ║ starting on ┬: ╥
      {194, 186, 'U', 215},  // ║ ending on ┬ (which points down): ╫
      {197, 205, 0, 216},    // ═ over ┼: ╪
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.existing) << " + " << int(c.drawn) << " "
                                      << (c.inward ? c.inward : '-'));
    EXPECT_EQ(int(mergeLineChar(c.existing, c.drawn, c.inward)), int(c.result));
  }
}

// Every pair of line characters merges into a line character, whatever the end.
TEST(DrawboxMergeTest, EveryPairGivesALineCharacter) {
  for (int existing = 179; existing <= 218; ++existing)
    for (int drawn = 179; drawn <= 218; ++drawn)
      for (char inward : {'\0', 'U', 'D', 'L', 'R'}) {
        const int merged = mergeLineChar(uint8_t(existing), uint8_t(drawn), inward);
        EXPECT_TRUE(merged >= 179 && merged <= 218) << existing << " " << drawn << " " << inward;
      }
}

using DrawboxTest = testing::ConsoleFixture;

TEST_F(DrawboxTest, SingleBoxOutline) {
  DRAWBOX(2, 3, 5, 8);
  EXPECT_EQ(row(2, 3, 8), "\xDA\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(row(3, 3, 8), "\xB3    \xB3");
  EXPECT_EQ(row(5, 3, 8), "\xC0\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(row(6, 3, 8), "      ");
}

TEST_F(DrawboxTest, DoubleLineFlagServesOneBox) {
  initColours(14, 1);
  setDoubleLineBox();
  DRAWBOX(1, 1, 3, 3);
  EXPECT_FALSE(doubleLineBoxSet());
  EXPECT_EQ(row(1, 1, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(theConsole().screen().at(1, 1).attr, 0x1E);  // B*16 + F
  DRAWBOX(5, 1, 7, 3);
  EXPECT_EQ(row(5, 1, 3), "\xDA\xC4\xBF");
}

TEST_F(DrawboxTest, TextUnderABoxStays) {
  PRT(4, 1, "NAME: ZELMIR");
  DRAWBOX(2, 3, 6, 9);
  EXPECT_EQ(row(4, 1, 12), "NAME: ZELMIR");
  EXPECT_EQ(row(3, 3, 3), "\xB3");
  EXPECT_EQ(theConsole().screen().at(4, 3).attr, 0x07);
}

TEST_F(DrawboxTest, CornerOnASideGivesATJunction) {
  DRAWBOX(2, 2, 10, 20);
  DRAWBOX(5, 20, 8, 30);  // its left corners land on the right side of the first
  EXPECT_EQ(row(5, 20, 20), "\xC3");  // ├
  EXPECT_EQ(row(8, 20, 20), "\xC3");
  DRAWBOX(10, 5, 14, 9);  // top corners on the bottom side
  EXPECT_EQ(row(10, 5, 5), "\xC2");   // ┬
  EXPECT_EQ(row(10, 9, 9), "\xC2");
}

TEST_F(DrawboxTest, LinesEndInTJunctions) {
  DRAWBOX(2, 2, 8, 20);
  DRAWBOX(2, 10, 8, 10);  // a vertical divider from the top to the bottom side
  EXPECT_EQ(row(2, 10, 10), "\xC2");  // ┬
  EXPECT_EQ(row(5, 10, 10), "\xB3");
  EXPECT_EQ(row(8, 10, 10), "\xC1");  // ┴
  setDoubleLineBox();
  DRAWBOX(5, 2, 5, 20);  // a double horizontal line across both
  EXPECT_EQ(row(5, 2, 2), "\xC6");    // ╞
  EXPECT_EQ(row(5, 10, 10), "\xD8");  // ╪
  EXPECT_EQ(row(5, 20, 20), "\xB5");  // ╡
}

TEST_F(DrawboxTest, BoxPartlyOffTheScreen) {
  DRAWBOX(24, 78, 27, 85);
  EXPECT_EQ(row(24, 78, 80), "\xDA\xC4\xC4");
  EXPECT_EQ(row(25, 78, 78), "\xB3");
}

}  // namespace
}  // namespace zelmir::console
