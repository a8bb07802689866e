/*
 * Keeps a saved line counter and indentation for each block and swaps them with the writer's
 * current ones. While a block is swapped in, its slot holds the caller's values, so nested
 * exchanges have to be undone in reverse order.
 */
#include "cforge/numbering_blocks.h"

#include <utility>

#include "cforge/line_writer.h"

namespace zelmir::cforge {

double firstNumber(Block block) {
  switch (block) {
    case Block::kBatchLogic: return 1500;
    case Block::kScreenProcedures: return 16000;
    case Block::kScreenSay: return 16000;
    case Block::kFieldProcedures: return 40000;
    case Block::kSections: return 70000;
    case Block::kFinish: return 80000;
    case Block::kUserProcedures: return 96000;
    case Block::kDeclarations: return 0;
  }
  return 0;
}

NumberingBlocks::NumberingBlocks(double declarationsCounter) {
  for (int i = 0; i < kBlockCount; ++i) slots_[i].counter = firstNumber(static_cast<Block>(i));
  slot(Block::kDeclarations).counter = declarationsCounter;
}

void NumberingBlocks::exchange(LineWriter& writer, Block block) {
  Slot& s = slot(block);
  const double current = writer.lineNumber();
  writer.setLineNumber(s.counter);
  s.counter = current;
}

void NumberingBlocks::exchangeWithIndentation(LineWriter& writer, Block block) {
  exchange(writer, block);
  Slot& s = slot(block);
  const int current = writer.indentation();
  writer.setIndentation(s.indentation);
  s.indentation = current;
}

// With the writer at 70010 and the block at 5, the line gets 00005; afterwards the writer is back
// at 70010 and the block holds 6, or 7 if the comment split the line. Indentation stays the
// caller's.
void writeLineInBlock(NumberingBlocks& blocks, LineWriter& writer, Block block) {
  blocks.exchange(writer, block);
  writer.writeLine();
  blocks.exchange(writer, block);
}

}  // namespace zelmir::cforge
