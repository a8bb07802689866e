#include "console/messages.h"

#include "console/console_fixture.h"
#include "console/delay.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

using MessagesTest = testing::ConsoleFixture;

TEST_F(MessagesTest, CentredInReverseVideoWithBell) {
  showMessages("Record saved", "");
  EXPECT_EQ(row(24), std::string(34, ' ') + "Record saved" + std::string(34, ' '));
  EXPECT_EQ(theConsole().screen().at(24, 1).attr, 0x70);
  EXPECT_EQ(currentAttribute(), 0x07);  // normal again
  EXPECT_EQ(terminal().bells(), 1);
  EXPECT_TRUE(messageShown(24));
  EXPECT_FALSE(messageShown(25));
  showMessages("", "quiet", MessageOptions{true, false});
  EXPECT_EQ(terminal().bells(), 1);
  EXPECT_EQ(row(24, 35, 46), "Record saved");  // an empty text leaves its row
}

TEST_F(MessagesTest, AMessageStaysFourSeconds) {
  showMessages("first", "");
  EXPECT_EQ(elapsed(), 0);
  showMessages("second", "");  // replaces the first only after 4 seconds
  EXPECT_EQ(elapsed(), 4);
  EXPECT_EQ(trimmed(row(24)), "second");
  // The wait recorded the first message as it began.
  EXPECT_NE(terminal().dumpText().find("first"), std::string::npos);
  DELAY(3);
  showMessages("third", "");  // 3 seconds old: 1 more
  EXPECT_EQ(elapsed(), 8);
  DELAY(9);
  showMessages("fourth", "");  // old enough: no wait
  EXPECT_EQ(elapsed(), 17);
}

TEST_F(MessagesTest, TheRuleHoldsPerLine) {
  showMessages("", "on 25");
  showMessages("on 24", "");  // row 24 was free
  EXPECT_EQ(elapsed(), 0);
  showMessages("", "again 25");
  EXPECT_EQ(elapsed(), 4);
}

// A pair of texts waits for the younger old message before either is
// written, so the new row 24 text neither shows beside the old row 25 one
// nor starts its four seconds early.
TEST_F(MessagesTest, APairWaitsBeforeEitherLineIsWritten) {
  showMessages("", "old 25");
  DELAY(1);
  showMessages("new 24", "new 25");
  EXPECT_EQ(elapsed(), 4);
  const std::string& dump = terminal().dumpText();
  const size_t wait = dump.rfind("--- wait");
  ASSERT_NE(wait, std::string::npos);
  EXPECT_EQ(dump.find("new 24", wait), std::string::npos);  // not yet written as the wait began
  DELAY(1);
  showMessages("next 24", "");  // "new 24" went up at 4: it stays until 8
  EXPECT_EQ(elapsed(), 8);
}

TEST_F(MessagesTest, TimedMessageClearsBothRowsAfterTheDelay) {
  keyTable().messageDelay = 3;
  PRT(25, 1, "old help");
  showMessages("Wrong", "Try again", MessageOptions{false, true});
  EXPECT_EQ(elapsed(), 3);
  EXPECT_EQ(trimmed(row(24)), "");
  EXPECT_EQ(trimmed(row(25)), "");
  EXPECT_FALSE(messageShown(24));
  showMessages("next", "");  // times forgotten: no wait
  EXPECT_EQ(elapsed(), 3);
  // The screen of the delay shows the message.
  const std::string& dump = terminal().dumpText();
  EXPECT_NE(dump.find("Try again"), std::string::npos);
}

TEST_F(MessagesTest, AwaitingALineFreesIt) {
  showMessages("x", "");
  DELAY(1);
  EXPECT_TRUE(awaitMessageLine(24));
  EXPECT_EQ(elapsed(), 4);
  EXPECT_FALSE(awaitMessageLine(24));
  EXPECT_EQ(elapsed(), 4);
}

}  // namespace
}  // namespace zelmir::console
