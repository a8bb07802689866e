// The numbered message blocks: fixed texts of the suite kept in their stored
// form, a 16-bit line count (low byte first) followed by that many lines,
// each ending with a zero byte.
//
// Block 5: the ORLA error texts for codes 1 to 26, in code order.
// Block 10: the interrupt-key dialog. Block 11: the command-processor-key
// dialog (its last line is shown while the command processor runs).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmir::console {

struct MessageBlock {
  int lineCount = 0;
  std::string bytes;  // the stored form, count included
};

// The stored form of block `number`. Returns false, with block empty (count
// 0, no bytes), for a number that has no block.
bool getMessageBlock(int number, MessageBlock& block);

// The stored form of a list of lines (a line must hold no zero byte).
std::string encodeMessageBlock(const std::vector<std::string>& lines);

// The lines of a stored block. A block whose bytes end early gives the lines
// that are complete; its count is never trusted beyond the bytes.
std::vector<std::string> decodeMessageBlock(std::string_view bytes);

// The lines of block `number`; empty when there is no such block.
std::vector<std::string> messageLines(int number);

// Line `index` (1-based) of block `number`, or "" when there is none.
std::string messageLine(int number, int index);

}  // namespace zelmir::console
