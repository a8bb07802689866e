/*
 * Checks the stored form byte by byte, the decoder on whole and cut-off input, and the built-in
 * blocks through the lookup functions. The tests need no console and share no state of their own.
 * Expected texts are written out again here, so a checked text that changes in the table must
 * change here too.
 */
#include "console/message_blocks.h"

#include <gtest/gtest.h>

namespace zelmir::console {
namespace {

TEST(MessageBlocksTest, StoredFormCountLowByteFirstAndZeroEndedLines) {
  // The literal is split after the count because a hex escape would take the following A and B as
  // further digits. The length of 8 is given because the string holds zero bytes: 2 for the count,
  // then 3, 1 and 2 for the lines.
  EXPECT_EQ(encodeMessageBlock({"AB", "", "C"}), std::string("\x03\x00" "AB\0\0C\0", 8));
  std::vector<std::string> many(300, "x");
  const std::string bytes = encodeMessageBlock(many);
  EXPECT_EQ(uint8_t(bytes[0]), 300 % 256);
  EXPECT_EQ(uint8_t(bytes[1]), 300 / 256);
  EXPECT_EQ(decodeMessageBlock(bytes), many);
}

TEST(MessageBlocksTest, DecodingNeverReadsPastTheBytes) {
  // The count claims five lines, but only the first has its zero byte within the 9 bytes given.
  EXPECT_EQ(decodeMessageBlock(std::string("\x05\x00" "one\0two", 9)),
            (std::vector<std::string>{"one"}));
  EXPECT_TRUE(decodeMessageBlock("\x01").empty());
  EXPECT_TRUE(decodeMessageBlock("").empty());
}

TEST(MessageBlocksTest, OrlaTextsInCodeOrder) {
  MessageBlock block;
  ASSERT_TRUE(getMessageBlock(5, block));
  EXPECT_EQ(block.lineCount, 26);
  EXPECT_EQ(uint8_t(block.bytes[0]), 26);
  EXPECT_EQ(uint8_t(block.bytes[1]), 0);
  EXPECT_EQ(messageLine(5, 1), "Unknown ORLA function call");
  EXPECT_EQ(messageLine(5, 5), "File specified is not a ORLA file");
  EXPECT_EQ(messageLine(5, 14), "No more file channels available");
  for (int code = 15; code <= 19; ++code) EXPECT_EQ(messageLine(5, code), "") << code;
  EXPECT_EQ(messageLine(5, 20), "Duplicate specifier (D,d,U,u) invalid");
  EXPECT_EQ(messageLine(5, 21), "Illegal file position(lseek)");
  EXPECT_EQ(messageLine(5, 26), "Illegal write");
  EXPECT_EQ(messageLine(5, 27), "");
  EXPECT_EQ(messageLine(5, 0), "");
}

TEST(MessageBlocksTest, KeyDialogBlocks) {
  const std::vector<std::string> interrupt = messageLines(10);
  ASSERT_EQ(interrupt.size(), 8u);
  EXPECT_EQ(interrupt[0], "YOU HAVE PRESSED THE INTERRUPT KEY!!!");
  EXPECT_EQ(interrupt[4], "   CLOSE ALL FILES AND GIVE CONTROL TO THE OPERATING SYSTEM");
  EXPECT_EQ(interrupt[7], "");
  const std::vector<std::string> command = messageLines(11);
  ASSERT_EQ(command.size(), 9u);
  EXPECT_EQ(command[0], "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!");
  EXPECT_EQ(command[4], "   GIVE UP CONTROL TO THE OPERATING SYSTEM");
  EXPECT_EQ(command[8], "TO RETURN TO THE CURRENT PROGRAM ENTER 'EXIT' AND PRESS THE RETURN KEY");
}

TEST(MessageBlocksTest, UnknownBlock) {
  MessageBlock block;
  // A stale count shows that a failed lookup clears the block it is given.
  block.lineCount = 9;
  EXPECT_FALSE(getMessageBlock(6, block));
  EXPECT_EQ(block.lineCount, 0);
  EXPECT_TRUE(block.bytes.empty());
  EXPECT_TRUE(messageLines(6).empty());
}

}  // namespace
}  // namespace zelmir::console
