// The keyword table of the statement language: every command word the
// developer may write after the command sign, with the xBase template put in
// its place, the category that says how its argument is handled, and the
// dialect the row applies to. The rows are stored in 26 letter blocks, A to
// Z, each ended by a row with an empty keyword; the first matching row of a
// block wins, so the order inside a block is part of the data (longer
// keywords that share a beginning with shorter ones come first).
//
// Markers inside templates: "&&&" a slot for the argument, "zzz" the program
// prefix, "fff" the file procedure prefix, "xxx"/"yyy" the array brackets
// (or, in category 7, the argument wrappers). A category 7 template that
// ends in ", " calls a FoxBASE procedure whose last parameter takes the
// result (FoxBASE has no functions of its own making).
//
// The table is constant data with static storage; views into it stay valid
// for the life of the program.
#pragma once

#include <span>
#include <string_view>

namespace zelmir::cforge::translate {

// Dialect value of a row that applies to both dialects.
constexpr char kBoth = '\0';

struct KeywordRow {
  std::string_view keyword;   // empty: the end of a letter block
  std::string_view templ;     // the xBase text put in place of the command
  int category;               // 1..14 (0 on a block's end row)
  char dialect;               // 'C', 'F' or kBoth
};

// Every row in stored order, blocks A to Z with their end rows.
std::span<const KeywordRow> keywordTable();

// The rows of the block of `letter` ("A".."Z"), its end row included.
// REQUIRES: letter is 'A'..'Z'.
std::span<const KeywordRow> keywordBlock(char letter);

// The library command, stored apart from the blocks and handled before the
// scan.
constexpr std::string_view kLibraryKeyword = "LIB(";

}  // namespace zelmir::cforge::translate
