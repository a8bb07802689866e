// The key layout of the statement files: a screen's .VP (statements per
// screen field) and a report's .RV (statements per report field). Each key
// is one statement line: bytes 1-2 the field (or statement key) number, low
// byte first; byte 3 the process (0 EDIT or get, 1 DISPLAY or say); byte 4
// the line number 1..255; bytes 5-110 the text, filled with code 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/keyed_file.h"

namespace zelmir::dictionary {

constexpr int kStatementTextWidth = 106;
constexpr int kMaxStatementLines = 300;

struct StatementKey {
  int number = 0;   // field number or statement key number
  int process = 0;  // 0..255
  int line = 0;     // 1..255
  std::string text; // up to 106 (STMTED writes at most 100)
};

std::string encode(const StatementKey& k);
// Always succeeds on a key of any length (missing bytes read as code 0).
StatementKey decodeStatementKey(std::string_view key);

// The search key of one field and process: number, process, then code 0.
std::string statementSearchKey(int number, int process);

// The texts of one field and process in key order, at most 300 (later lines
// are not read). Empty when there are none.
std::vector<std::string> readStatements(KeyedFile& file, int number, int process);

// Adds the lines of one field and process, numbered 1, 2, ...; empty lines
// are not stored (line numbers keep their gaps). REQUIRES: at most 255 lines.
void writeStatements(KeyedFile& file, int number, int process,
                     const std::vector<std::string>& lines);

}  // namespace zelmir::dictionary
