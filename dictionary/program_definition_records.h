// The records of the program definition file that CFORGE reads, each a key
// of the ORLA file (record number 1), texts filled with code 0:
// - list definition: "H", screen name (2-11), list file name (12-21),
//   browse option (22) and entries per page (23) as character codes;
// - list statement: "H1", screen name (3-12), kind (13: 1 before the list
//   starts, 2 before a list record is displayed), one character (14), the
//   statement text from 15 on;
// - report loop statement: "J1", loop number 1..10 (3), moment (4: 1 before
//   the loop starts, 2 before a record of it is printed), one character
//   (5), the statement text from 6 on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/keyed_file.h"

namespace zelmir::dictionary {

struct ListDefinition {
  std::string screen;    // up to 10
  std::string listFile;  // up to 10
  int browse = 0;
  int entriesPerPage = 0;
};

struct ListStatement {
  std::string screen;
  int kind = 1;
  char sequence = '\0';  // position 14: keeps keys of equal text apart
  std::string text;      // up to 96
};

struct ReportLoopStatement {
  int loop = 1;
  int moment = 1;
  char sequence = '\0';  // position 5
  std::string text;      // up to 105
};

std::string encode(const ListDefinition& r);
std::string encode(const ListStatement& r);
std::string encode(const ReportLoopStatement& r);
// Each false (r unchanged) when the key is not of its kind.
bool decode(std::string_view key, ListDefinition& r);
bool decode(std::string_view key, ListStatement& r);
bool decode(std::string_view key, ReportLoopStatement& r);

// The list definition of a screen (names compared whole).
bool readListDefinition(KeyedFile& file, const std::string& screen, ListDefinition& out);
// The statement texts of one screen and kind, in key order (at most 300).
std::vector<std::string> readListStatements(KeyedFile& file, const std::string& screen, int kind);
// The statement texts of one loop and moment, in key order (at most 300).
std::vector<std::string> readReportLoopStatements(KeyedFile& file, int loop, int moment);

}  // namespace zelmir::dictionary
