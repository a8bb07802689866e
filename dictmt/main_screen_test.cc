// The main screen of DICTMT drawn over a message that is still young.
#include "dictmt/main_screen.h"

#include <gtest/gtest.h>

#include "console/console_fixture.h"
#include "dictmt/dictmt.h"

namespace zelmir::dictmt {
namespace {

class MainScreenTest : public console::testing::ConsoleFixture {};

TEST_F(MainScreenTest, AYoungMessageStaysItsFourSecondsBeforeTheScreenIsRedrawn) {
  message("SYSTEM NOT DELETED. ERROR 70");
  drawMainScreen();
  EXPECT_EQ(elapsed(), 4);
  // The wait recorded the message as it began; the new screen replaced it.
  EXPECT_NE(terminal().dumpText().find("SYSTEM NOT DELETED. ERROR 70"), std::string::npos);
  EXPECT_EQ(trimmed(row(25)), "");
  EXPECT_EQ(row(5, 17, 34), "System Name      :");

  drawMainScreen();  // nothing young on the lines: no wait
  EXPECT_EQ(elapsed(), 4);
}

}  // namespace
}  // namespace zelmir::dictmt
