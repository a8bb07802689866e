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

TEST_F(AskTest, QuestionReplacesPromptTextsLeftStanding) {
  // A field input left by the pick-list key keeps its prompt texts on rows
  // 24 and 25; the question must not show beside their remains.
  writeCentred(kPromptRow, "Enter 1 to 10 characters, A to Z and 0 to 9. 'Return' for the first field");
  writeCentred(kMessageRow, "Press F2 to define index constructions");
  script("<snap> <Enter>");
  ask("Amend field, Delete field or Next field", "AADN", true);
  // The snap's rows 24 and 25: the question ends at column 75, the rest is blank.
  const std::string& dump = terminal().dumpText();
  const size_t snap = dump.find("--- snap 1 ---\n");
  ASSERT_NE(snap, std::string::npos);
  size_t at = snap + 15;
  for (int r = 1; r < kPromptRow; ++r) at = dump.find('\n', at) + 1;
  const std::string row24 = dump.substr(at, dump.find('\n', at) - at);
  at = dump.find('\n', at) + 1;
  const std::string row25 = dump.substr(at, dump.find('\n', at) - at);
  EXPECT_EQ(trimmed(row24), "Amend field, Delete field or Next field (A/D/N) A");
  EXPECT_EQ(trimmed(row25), "");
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
