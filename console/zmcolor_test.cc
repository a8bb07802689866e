/*
 * Checks the colour and scroll routines against exact attribute bytes and screen contents. An
 * attribute carries the background in its high hex digit and the foreground in its low one. The
 * scroll tests number five rows of the fixture's console and read column 1 back as one string, so
 * a lost, moved or blanked row shows at once.
 */
#include "console/zmcolor.h"

#include "console/console_fixture.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

struct ColourCase {
  int fore, back;
  uint8_t normal, reverse, bright;
};

TEST(ZmcolorTest, AttributeFormulas) {
  const ColourCase cases[] = {
      {7, 0, 0x07, 0x70, 0x0F},   // white on black
      {14, 1, 0x1E, 0x61, 0x1E},  // bright fore: reverse uses F-8; bright keeps it
      {2, 9, 0x12, 0x29, 0x1A},   // bright back: normal uses B-8; reverse keeps it
      {15, 15, 0x7F, 0x7F, 0x7F},
      {0, 7, 0x70, 0x07, 0x78},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "F=" << c.fore << " B=" << c.back);
    EXPECT_EQ(normalAttribute(c.fore, c.back), c.normal);
    EXPECT_EQ(reverseAttribute(c.fore, c.back), c.reverse);
    EXPECT_EQ(brightAttribute(c.fore, c.back), c.bright);
  }
}

TEST(ZmcolorTest, SavedColoursStayWhenColoursChange) {
  initColours(3, 1);
  EXPECT_EQ(currentAttribute(), 0x13);
  setColours(7, 0);
  reverseColours();
  EXPECT_EQ(currentAttribute(), 0x70);
  // Returns to the pair given to initColours, which setColours did not replace. The pair from
  // setColours also survives this call, so normalColours below gives 0x07 again.
  savedColours();
  EXPECT_EQ(currentAttribute(), 0x13);
  normalColours();
  EXPECT_EQ(currentAttribute(), 0x07);
}

class ScrollTest : public testing::ConsoleFixture {
 protected:
  // Rows 1..5 hold "1".."5" in column 1.
  void SetUp() override {
    ConsoleFixture::SetUp();
    for (int r = 1; r <= 5; ++r) PRT(r, 1, std::string(1, static_cast<char>('0' + r)));
  }
  std::string column1() {
    std::string c;
    for (int r = 1; r <= 5; ++r) c += static_cast<char>(theConsole().screen().at(r, 1).ch);
    return c;
  }
};

TEST_F(ScrollTest, UpDownAndClear) {
  initColours(7, 1);
  // Rows 2 to 4 move up one: "3" and "4" take rows 2 and 3, row 4 is blanked, and row 5 lies
  // outside the window.
  scrollWindow(2, 1, 4, 10, 1, 1);
  EXPECT_EQ(column1(), "134 5");
  EXPECT_EQ(theConsole().screen().at(4, 1).attr, 0x17);  // new line in attribute A
  scrollWindow(1, 1, 5, 10, 2, 0);
  EXPECT_EQ(column1(), "  134");
  // A count of 0 clears the whole window.
  scrollWindow(1, 1, 5, 10, 0, 1);
  EXPECT_EQ(column1(), "     ");
}

TEST_F(ScrollTest, WindowOutsideTheScreenIsCut) {
  scrollWindow(-3, -3, 40, 200, 1, 1);
  EXPECT_EQ(column1(), "2345 ");
  scrollWindow(5, 5, 2, 2, 1, 1);  // empty window
  EXPECT_EQ(column1(), "2345 ");
}

TEST_F(ScrollTest, AdapterIsColourOnAColourTerminal) { EXPECT_EQ(adapterType(), 1); }

}  // namespace
}  // namespace zelmir::console
