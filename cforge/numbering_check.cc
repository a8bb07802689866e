#include "cforge/numbering_check.h"

#include <array>
#include <string>

#include "cforge/text_helpers.h"

namespace zelmir::cforge {

namespace {

struct BlockRoom {
  Block block;
  const char* name;
  Block next;
  const char* nextName;
};

// In the order the sorted program holds them.
constexpr std::array<BlockRoom, 6> kRooms = {{
    {Block::kBatchLogic, "BATCH LOGIC", Block::kScreenProcedures, "SCREEN PROCEDURES"},
    {Block::kScreenProcedures, "SCREEN PROCEDURES", Block::kFieldProcedures, "FIELD PROCEDURES"},
    {Block::kFieldProcedures, "FIELD PROCEDURES", Block::kSections, "STATEMENT SECTIONS"},
    {Block::kSections, "STATEMENT SECTIONS", Block::kFinish, "FINISH"},
    {Block::kFinish, "FINISH", Block::kUserProcedures, "USER PROCEDURES"},
    {Block::kUserProcedures, "USER PROCEDURES", Block::kUserProcedures, nullptr},
}};

constexpr double kNumberLimit = 100000;  // the first number five digits cannot hold

}  // namespace

void checkNumberingBlocks(GenerationContext& context) {
  // A counter is the number of the next line: the last line written is one
  // below it.
  for (const BlockRoom& room : kRooms) {
    const double counter = context.blocks.counter(room.block);
    if (room.nextName && counter > firstNumber(room.next)) {
      context.errors.report("LINE NUMBERS OF " + std::string(room.name) + " BLOCK RUN INTO THE " +
                            room.nextName + " BLOCK AT " + numberText(firstNumber(room.next)) + " (" +
                            numberText(counter - firstNumber(room.next)) + " LINES TOO MANY)");
    } else if (counter > kNumberLimit) {
      context.errors.report("LINE NUMBERS OF " + std::string(room.name) + " BLOCK PASS 99999 AND WRAP TO 00000");
    }
  }
  if (context.blocks.counter(Block::kDeclarations) > kNumberLimit)
    context.errors.report("LINE NUMBERS OF DECLARATIONS BLOCK PASS 99999 AND WRAP TO 00000");
}

}  // namespace zelmir::cforge
