// The numbering blocks: one saved line counter (and indentation) per kind of
// procedure, so that several procedures grow at once. The line writer always
// writes with its current counter; a phase switches block by exchanging the
// current counter with the block's saved one, and exchanges back when done.
// Where the generated code needs it the indentation is exchanged with the
// counter. Nothing keeps a block out of the next block's numbers.
#pragma once

#include <array>

namespace zelmir::cforge {

class LineWriter;

enum class Block {
  kBatchLogic,        // 1500: section 11
  kScreenProcedures,  // 16000: read_, say_, lred_, lsay_, list_
  kScreenSay,         // 16000: the say procedure's numbers of the screen in hand
  kFieldProcedures,   // 40000: get_say, gs_, ss_, bls_, blp_, report statements
  kSections,          // 70000: statement sections
  kFinish,            // 80000: finish and what follows it
  kUserProcedures,    // 96000: section 17
  kDeclarations,      // the build's shared declarations counter
};
constexpr int kBlockCount = 8;

// The first number of a block (the declarations block has none of its own).
double firstNumber(Block block);

class NumberingBlocks {
 public:
  // Every block at its first number and indentation 0; the declarations
  // block at `declarationsCounter`.
  explicit NumberingBlocks(double declarationsCounter = 0);

  double counter(Block block) const { return slot(block).counter; }
  void setCounter(Block block, double value) { slot(block).counter = value; }
  int indentation(Block block) const { return slot(block).indentation; }
  void setIndentation(Block block, int value) { slot(block).indentation = value; }

  // Swaps the writer's current counter with the block's; a second call with
  // the same block swaps back.
  void exchange(LineWriter& writer, Block block);
  // The same, with the indentation swapped as well.
  void exchangeWithIndentation(LineWriter& writer, Block block);

 private:
  struct Slot {
    double counter = 0;
    int indentation = 0;
  };
  Slot& slot(Block b) { return slots_[static_cast<int>(b)]; }
  const Slot& slot(Block b) const { return slots_[static_cast<int>(b)]; }
  std::array<Slot, kBlockCount> slots_;
};

// Writes the current text into another block: exchanges, writes, exchanges
// back (declaration statements go to the declarations block this way).
void writeLineInBlock(NumberingBlocks& blocks, LineWriter& writer, Block block);

}  // namespace zelmir::cforge
