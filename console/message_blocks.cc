/*
 * Keeps the fixed texts as stored byte strings and hands them out as a whole block, as lines or as
 * a single line. The table is built once, by the encoder, at the first request. A line is found by
 * fetching its block, decoding all of it and picking by position. The encoder and the decoder must
 * agree on the layout, since the texts pass through both.
 */
#include "console/message_blocks.h"

#include <cstdint>
#include <map>

namespace zelmir::console {
namespace {

// The five empty strings in block 5 hold the places of codes 15 to 19; without them the text for
// 20 would answer to code 15. Texts are found by position, so inserting or dropping one shifts all
// that follow.
const std::map<int, std::string>& storedBlocks() {
  static const std::map<int, std::string> blocks = {
      {5, encodeMessageBlock({
              "Unknown ORLA function call",
              "Corrupt header record",
              "Channel no. already in use",
              "Key not found",
              "File specified is not a ORLA file",
              "Invalid key length supplied to create routine",
              "Corrupt header record",
              "Illegal next record number",
              "Key already on file for write key request",
              "File not open",
              "Error in creating file",
              "Maximum no. of levels exceeded",
              "Key not found for deletion",
              "No more file channels available",
              "", "", "", "", "",
              "Duplicate specifier (D,d,U,u) invalid",
              "Illegal file position(lseek)",
              "Illegal write during creation",
              "Illegal read during open",
              "Error in opening file",
              "Illegal read",
              "Illegal write",
          })},
      {10, encodeMessageBlock({
               "YOU HAVE PRESSED THE INTERRUPT KEY!!!",
               "",
               "DO YOU REALLY WISH TO INTERRUPT THIS PROGRAM?",
               "a) IF YOU DO, PRESS THE INTERRUPT KEY AGAIN AND THE PROGRAM WILL",
               "   CLOSE ALL FILES AND GIVE CONTROL TO THE OPERATING SYSTEM",
               "",
               "b) PRESS ANY OTHER KEY TO CONTINUE WITH THE PROGRAM",
               "",
           })},
      {11, encodeMessageBlock({
               "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!",
               "",
               "DO YOU REALLY WISH TO ENTER SYSTEM COMMANDS?",
               "a) IF YOU DO, PRESS THE EXECUTE KEY AGAIN AND THE PROGRAM WILL",
               "   GIVE UP CONTROL TO THE OPERATING SYSTEM",
               "",
               "b) PRESS ANY OTHER KEY TO CONTINUE WITH THE PROGRAM",
               "",
               "TO RETURN TO THE CURRENT PROGRAM ENTER 'EXIT' AND PRESS THE RETURN KEY",
           })},
  };
  return blocks;
}

}  // namespace

std::string encodeMessageBlock(const std::vector<std::string>& lines) {
  std::string bytes;
  const size_t count = lines.size();
  // 300 lines give the bytes 44 and 1. Two bytes can count at most 65535 lines.
  bytes.push_back(static_cast<char>(count & 0xFF));
  bytes.push_back(static_cast<char>((count >> 8) & 0xFF));
  for (const std::string& line : lines) {
    bytes += line;
    bytes.push_back('\0');
  }
  return bytes;
}

std::vector<std::string> decodeMessageBlock(std::string_view bytes) {
  std::vector<std::string> lines;
  if (bytes.size() < 2) return lines;
  // The casts matter where char is signed: a byte of 200 would otherwise widen to a negative
  // number and spoil the count.
  const int count = static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8);
  size_t pos = 2;
  for (int i = 0; i < count; ++i) {
    // An empty line has its zero byte at pos itself and gives an empty string. After the last line
    // pos may equal the size, where find reports npos and the loop ends.
    const size_t end = bytes.find('\0', pos);
    if (end == std::string_view::npos) break;
    lines.emplace_back(bytes.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

bool getMessageBlock(int number, MessageBlock& block) {
  block = MessageBlock{};
  const auto it = storedBlocks().find(number);
  if (it == storedBlocks().end()) return false;
  block.bytes = it->second;
  block.lineCount = static_cast<uint8_t>(block.bytes[0]) | (static_cast<uint8_t>(block.bytes[1]) << 8);
  return true;
}

std::vector<std::string> messageLines(int number) {
  MessageBlock block;
  if (!getMessageBlock(number, block)) return {};
  return decodeMessageBlock(block.bytes);
}

std::string messageLine(int number, int index) {
  const std::vector<std::string> lines = messageLines(number);
  // An empty result can also be a real line: in block 5, index 15 is stored empty while 27 is past
  // the end.
  if (index < 1 || index > static_cast<int>(lines.size())) return "";
  return lines[index - 1];
}

}  // namespace zelmir::console
