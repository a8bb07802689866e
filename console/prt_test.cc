/*
 * Checks PRT against the fixture's console: where the cursor ends, how text wraps with its
 * attribute, and what happens at the last cell.
 */
#include "console/prt.h"

#include "console/console_fixture.h"

namespace zelmir::console {
namespace {

using PrtTest = testing::ConsoleFixture;

struct PrtCase {
  int row, col;
  int length;
  int cursorRow, cursorCol;
};

TEST_F(PrtTest, CursorFollowsTheText) {
  // Each entry is start row, start column, length, then the expected cursor. Length 4 from column
  // 76 stays at column 80, while length 5 wraps to column 1; 200 characters from row 24 would
  // reach row 26 and so end at 25,1.
  const PrtCase cases[] = {
      {1, 1, 5, 1, 6},     {3, 76, 4, 3, 80},  {3, 76, 5, 4, 1},  {3, 76, 10, 4, 6},
      {10, 1, 240, 13, 1}, {25, 70, 20, 25, 1}, {24, 1, 200, 25, 1}, {5, 5, 0, 5, 5},
  };
  for (const PrtCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << " length " << c.length);
    theConsole().screen().setCursor(c.row, c.col);
    PRT(std::string(c.length, 'x'));
    EXPECT_EQ(theConsole().screen().cursorRow(), c.cursorRow);
    EXPECT_EQ(theConsole().screen().cursorCol(), c.cursorCol);
  }
}

TEST_F(PrtTest, TextWrapsOntoTheNextRowInTheCurrentAttribute) {
  reverseColours();
  PRT(2, 78, "ABCDE");
  EXPECT_EQ(row(2, 78, 80), "ABC");
  EXPECT_EQ(row(3, 1, 3), "DE ");
  EXPECT_EQ(theConsole().screen().at(3, 2).attr, 0x70);
  // The cell behind the text keeps the normal attribute although reverse is current.
  EXPECT_EQ(theConsole().screen().at(3, 3).attr, 0x07);
}

TEST_F(PrtTest, TextPastTheLastCellIsDropped) {
  PRT(25, 79, "WXYZ");
  EXPECT_EQ(row(25, 79, 80), "WX");
  // The dropped Y and Z must not reappear at the top of the screen.
  EXPECT_EQ(row(1, 1, 2), "  ");
  EXPECT_EQ(theConsole().screen().cursorRow(), 25);
  EXPECT_EQ(theConsole().screen().cursorCol(), 1);
}

}  // namespace
}  // namespace zelmir::console
