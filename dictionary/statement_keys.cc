/*
 * Stores statement lines as fixed-length keys that carry the text themselves. Reading starts at
 * the lowest possible key of a field and process and walks on until either changes.
 */
#include "dictionary/statement_keys.h"

#include "dictionary/record_fields.h"

namespace zelmir::dictionary {

std::string encode(const StatementKey& k) {
  std::string key(kKeyedRecordLength, '\0');
  putWord(key, 1, k.number);
  putByte(key, 3, k.process);
  putByte(key, 4, k.line);
  putText(key, 5, kStatementTextWidth, k.text);
  return key;
}

StatementKey decodeStatementKey(std::string_view key) {
  StatementKey k;
  k.number = getWord(key, 1);
  k.process = getByte(key, 3);
  k.line = getByte(key, 4);
  k.text = getText(key, 5, kStatementTextWidth);
  return k;
}

std::string statementSearchKey(int number, int process) {
  StatementKey k;
  k.number = number;
  k.process = process;
  return encode(k).substr(0, 3) + std::string(80, '\0');
}

std::vector<std::string> readStatements(KeyedFile& file, int number, int process) {
  std::vector<std::string> lines;
  std::string key;
  bool found = file.first(statementSearchKey(number, process), key);
  while (found && lines.size() < static_cast<size_t>(kMaxStatementLines)) {
    const StatementKey k = decodeStatementKey(key);
    if (k.number != number || k.process != process) break;
    lines.push_back(k.text);
    found = file.next(key);
  }
  return lines;
}

void writeStatements(KeyedFile& file, int number, int process,
                     const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size() && i < 255; ++i) {
    if (lines[i].empty()) continue;
    file.add(encode(StatementKey{number, process, static_cast<int>(i + 1), lines[i]}));
  }
}

}  // namespace zelmir::dictionary
