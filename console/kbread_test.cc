/*
 * Drives KBREAD with scripted keys and checks what it returns, what it leaves on the screen and
 * when it ends the program. The script's waits stand for time passing, so the ticking clock can be
 * followed second by second. Cases that end the program run in a child process through
 * EXPECT_EXIT.
 */
#include "console/kbread.h"

#include "console/console_fixture.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

using KbreadTest = testing::ConsoleFixture;

TEST_F(KbreadTest, ReturnsPlainAndExtendedKeys) {
  script("\"a\" <Up> <Enter>");
  EXPECT_EQ(KBREAD(), Key::plain('a'));
  EXPECT_EQ(KBREAD(), Key::extended(scan::kUp));
  EXPECT_EQ(KBREAD(), Key::plain(kReturn));
}

// Each timeout passes about a second, so at the third read less of the wait is left than the
// timeout, and the key arrives before another redraw.
TEST_F(KbreadTest, ClockTicksEverySecondAndTheCursorStays) {
  script("<wait 3> \"x\" \"y\"");
  theConsole().screen().setCursor(10, 20);
  EXPECT_EQ(KBREAD(2, 72), Key::plain('x'));
  // The last tick before the key came at 12:00:02; the key at 12:00:03.
  EXPECT_EQ(row(2, 72, 79), "12:00:02");
  EXPECT_EQ(KBREAD(2, 72), Key::plain('y'));  // the time is shown as the wait begins
  EXPECT_EQ(row(2, 72, 79), "12:00:03");
  EXPECT_EQ(theConsole().screen().cursorRow(), 10);
  EXPECT_EQ(theConsole().screen().cursorCol(), 20);
}

TEST_F(KbreadTest, NoClockWithoutARow) {
  script("<wait 2> \"x\"");
  // Row 0 turns the clock off whatever the column, so the read has no timeout and the two seconds
  // pass in one go.
  KBREAD(0, 72);
  EXPECT_EQ(row(1, 72, 79), std::string(8, ' '));
  EXPECT_EQ(elapsed(), 2);
}

TEST_F(KbreadTest, SpecialKeysGoToTheirDialogsAndTheWaitGoesOn) {
  int interrupts = 0, commands = 0;
  setInterruptKeyDialog([&] { ++interrupts; });
  setCommandKeyDialog([&] { ++commands; });
  script("<Alt-X> <Alt-S> <Alt-X> \"q\"");
  EXPECT_EQ(KBREAD(), Key::plain('q'));
  EXPECT_EQ(interrupts, 2);
  EXPECT_EQ(commands, 1);
}

TEST_F(KbreadTest, SpecialKeysAreIgnoredWithoutDialogs) {
  script("<Alt-X> <Alt-S> \"q\"");
  EXPECT_EQ(KBREAD(), Key::plain('q'));
}

TEST_F(KbreadTest, ExplicitSpecialKeysReplaceTheTable) {
  int interrupts = 0;
  setInterruptKeyDialog([&] { ++interrupts; });
  script("<Alt-X> <F1> \"q\"");
  EXPECT_EQ(KBREAD(0, 0, "", ""), Key::extended(45));  // as a dialog reads its answer
  EXPECT_EQ(interrupts, 0);
  // The length 2 is needed because the entry begins with a zero byte; ';' is 59, the scan code of
  // F1.
  EXPECT_EQ(KBREAD(0, 0, std::string("\0;", 2), ""), Key::plain('q'));  // F1 caught
  EXPECT_EQ(interrupts, 1);
}

TEST_F(KbreadTest, ScriptEndEndsWithStatus3) {
  EXPECT_EXIT(
      {
        script("");
        KBREAD();
      },
      ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace zelmir::console

namespace zelmir::console {
namespace {

// The terminal is removed inside the child process, so the test program itself keeps its own
// state.
TEST(KbreadDeathTest, WithoutATerminalTheMessageLinesGoToStandardError) {
  EXPECT_EXIT(
      {
        theConsole().setTerminal(nullptr);
        PRT(25, 20, "ISAM ERROR - FILE NOT FOUND");
        KBREAD();
      },
      ::testing::ExitedWithCode(1), "ISAM ERROR - FILE NOT FOUND");
}

}  // namespace
}  // namespace zelmir::console
