#include "console/ask.h"

#include "console/console_fixture.h"

namespace zelmir::console {
namespace {

using AskTest = testing::ConsoleFixture;

TEST_F(AskTest, QuestionRightAlignedWithTheDefaultAnswer) {
  script("<snap> <Enter>");
  const AskResult r = ask("Delete this file", "NYN", true, "the file goes for good");
  EXPECT_EQ(r.answer, 'N');
  EXPECT_FALSE(r.escape);
  const std::string& dump = terminal().dumpText();
  // Right-aligned in 75 columns; the answer field at column 75 holds the default.
  const std::string question = "Delete this file (Y/N) :";
  EXPECT_NE(dump.find(std::string(75 - question.size(), ' ') + question.substr(0, question.size() - 1) + "N"),
            std::string::npos);
  EXPECT_NE(dump.find("the file goes for good"), std::string::npos);
}

TEST_F(AskTest, OnlyAllowedAnswersAreTaken) {
  script("\"x\" <Enter> \"y\" <Enter>");
  EXPECT_EQ(ask("Go on", "YYN", false).answer, 'Y');  // lower case becomes upper
  script("<Esc> \"n\" <Enter>");
  EXPECT_EQ(ask("Go on", "YYN", false).answer, 'N');  // escape not allowed: asks again
  script("<Esc>");
  const AskResult r = ask("Go on", "YYN", true);
  EXPECT_TRUE(r.escape);
  EXPECT_EQ(r.answer, 0);
}

TEST_F(AskTest, WaitsForAYoungMessageFirst) {
  showMessages("Record saved", "");
  script("<Enter>");
  ask("Another", "YYN", true);
  EXPECT_EQ(elapsed(), 4);
}

TEST_F(AskTest, ConfirmUsesTheConfirmationWord) {
  script("<snap> <Enter>");
  EXPECT_TRUE(confirm());
  EXPECT_NE(terminal().dumpText().find("Please confirm SAVE request (Y/N) "), std::string::npos);
  script("\"n\" <Enter>");
  EXPECT_FALSE(confirm());
  script("<Esc>");
  EXPECT_FALSE(confirm());
}

TEST_F(AskTest, AskNumberRepeatsWhileNegative) {
  script("<snap> \"-5\" <Enter> \"12\" <Enter>");
  const AskNumberResult r = askNumber("How many copies");
  EXPECT_DOUBLE_EQ(r.value, 12);
  const std::string& dump = terminal().dumpText();
  EXPECT_NE(dump.find("Positive values only"), std::string::npos);
  EXPECT_NE(dump.find("How many copies"), std::string::npos);
}

}  // namespace
}  // namespace zelmir::console
