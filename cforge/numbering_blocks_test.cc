#include "cforge/numbering_blocks.h"

#include <gtest/gtest.h>

#include "cforge/test_support.h"

namespace zelmir::cforge {
namespace {

TEST(NumberingBlocksTest, BlocksStartAtTheirFirstNumbers) {
  NumberingBlocks blocks(2345);
  EXPECT_EQ(blocks.counter(Block::kBatchLogic), 1500);
  EXPECT_EQ(blocks.counter(Block::kScreenProcedures), 16000);
  EXPECT_EQ(blocks.counter(Block::kFieldProcedures), 40000);
  EXPECT_EQ(blocks.counter(Block::kSections), 70000);
  EXPECT_EQ(blocks.counter(Block::kFinish), 80000);
  EXPECT_EQ(blocks.counter(Block::kUserProcedures), 96000);
  EXPECT_EQ(blocks.counter(Block::kDeclarations), 2345);
}

// Two procedures grow at once: lines of the field procedure go to 40000 on
// while the screen procedure goes on where it stood.
TEST(NumberingBlocksTest, ExchangeInterleavesTwoProcedures) {
  testing::WriterFixture f;
  NumberingBlocks blocks;
  f.writer.setLineNumber(16000);
  f.writer.write("a");
  blocks.exchange(f.writer, Block::kFieldProcedures);
  f.writer.write("b");
  f.writer.write("c");
  blocks.exchange(f.writer, Block::kFieldProcedures);
  f.writer.write("d");
  blocks.exchange(f.writer, Block::kFieldProcedures);
  f.writer.write("e");
  blocks.exchange(f.writer, Block::kFieldProcedures);
  EXPECT_EQ(f.lines(), (std::vector<std::string>{"16000a", "40000b", "40001c", "16001d",
                                                 "40002e"}));
  EXPECT_EQ(f.writer.lineNumber(), 16002);
  EXPECT_EQ(blocks.counter(Block::kFieldProcedures), 40003);
}

TEST(NumberingBlocksTest, IndentationTravelsWithTheCounterWhenAsked) {
  testing::WriterFixture f;
  NumberingBlocks blocks;
  f.writer.setIndentation(6);
  blocks.setIndentation(Block::kFieldProcedures, 2);
  blocks.exchangeWithIndentation(f.writer, Block::kFieldProcedures);
  f.writer.write("x");
  f.writer.openBlock();
  blocks.exchangeWithIndentation(f.writer, Block::kFieldProcedures);
  EXPECT_EQ(f.writer.indentation(), 6);
  EXPECT_EQ(blocks.indentation(Block::kFieldProcedures), 4);
  blocks.exchange(f.writer, Block::kFieldProcedures);  // counter only
  EXPECT_EQ(f.writer.indentation(), 6);
  f.writer.write("y");
  EXPECT_EQ(f.lines(), (std::vector<std::string>{"40000  x", "40001      y"}));
}

TEST(NumberingBlocksTest, DeclarationLineGoesToTheSharedCounter) {
  testing::WriterFixture f;
  NumberingBlocks blocks(1200);
  f.writer.setLineNumber(70010);
  f.writer.setText("PUBLIC x");
  writeLineInBlock(blocks, f.writer, Block::kDeclarations);
  f.writer.write("y = 1");
  EXPECT_EQ(f.lines(), (std::vector<std::string>{"01200PUBLIC x", "70010y = 1"}));
  EXPECT_EQ(blocks.counter(Block::kDeclarations), 1201);
}

}  // namespace
}  // namespace zelmir::cforge
