#include "cforge/translate/keyword_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace zelmir::cforge::translate {
namespace {

TEST(KeywordTableTest, TwentySixBlocksInLetterOrderEachEndedByAnEmptyKeyword) {
  const auto table = keywordTable();
  int ends = 0;
  char letter = 'A';
  for (const KeywordRow& row : table) {
    if (row.keyword.empty()) {
      EXPECT_EQ(row.category, 0);
      ++ends;
      // The end row moves the expected letter on, so a block without commands passes with its end
      // row alone.
      ++letter;
      continue;
    }
    EXPECT_EQ(row.keyword.front(), letter) << row.keyword;
  }
  EXPECT_EQ(ends, 26);
  EXPECT_TRUE(table.back().keyword.empty());
}

TEST(KeywordTableTest, RowsPerLetterAsStored) {
  const std::map<char, size_t> rows = {
      {'A', 9},  {'B', 14}, {'C', 9},  {'D', 13}, {'E', 6},  {'F', 14}, {'G', 17},
      {'H', 1},  {'I', 10}, {'J', 3},  {'K', 0},  {'L', 20}, {'M', 8},  {'N', 5},
      {'O', 3},  {'P', 27}, {'Q', 4},  {'R', 16}, {'S', 25}, {'T', 6},  {'U', 6},
      {'V', 0},  {'W', 0},  {'X', 0},  {'Y', 0},  {'Z', 0}};
  size_t total = 0;
  for (const auto& [letter, count] : rows) {
    const auto block = keywordBlock(letter);
    ASSERT_EQ(block.size(), count + 1) << letter;
    EXPECT_TRUE(block.back().keyword.empty()) << letter;
    total += count + 1;
  }
  EXPECT_EQ(total, keywordTable().size());
  EXPECT_EQ(total, 216u + 26u);
}

TEST(KeywordTableTest, CategoriesHoldTheirKeywords) {
  std::map<int, std::set<std::string>> byCategory;
  int wordRows = 0;
  for (const KeywordRow& row : keywordTable()) {
    if (row.keyword.empty()) continue;
    byCategory[row.category].insert(std::string(row.keyword));
    if (row.category == 11) {
      ++wordRows;
      EXPECT_EQ(row.keyword.find('('), std::string_view::npos) << row.keyword;
      EXPECT_EQ(row.dialect, kBoth) << row.keyword;
    }
  }
  EXPECT_EQ(wordRows, 124);
  // Equal to the number of rows counted above, which shows that no keyword of category 11 is
  // stored twice.
  EXPECT_EQ(byCategory[11].size(), 124u);
  using S = std::set<std::string>;
  // A set holds a keyword once, so the C row and the F row of APPEND( count as one entry here.
  EXPECT_EQ(byCategory[1], (S{"APPEND(", "CLOSE(", "DELETE(", "INITIAL(", "REPLACE(", "RECALL(", "USE("}));
  EXPECT_EQ(byCategory[2], (S{"BUILDNTX(", "BUILDIDX(", "GOTO BOTTOM(", "GOTO TOP(", "GOTO(", "NEXT(",
                              "PREVIOUS(", "SEEK("}));
  EXPECT_EQ(byCategory[3], (S{"BLANKALL(", "DISPLAY(", "LIST(", "LREAD(", "LSAYALL(", "LBLANKALL(",
                              "READ(", "SAYALL("}));
  EXPECT_EQ(byCategory[4], (S{"GET FIELD(", "GET(", "LGET FIELD(", "LGET("}));
  EXPECT_EQ(byCategory[5], (S{"SAY FIELD(", "SAY(", "LSAY FIELD(", "LSAY("}));
  EXPECT_EQ(byCategory[6], (S{"BLANK FIELD(", "BLANK(", "LBLANK FIELD(", "LBLANK("}));
  EXPECT_EQ(byCategory[7], (S{"BOX(", "COLOUR(", "COLOR(", "GET COMMAND(", "MENU(", "NEXT PROGRAM(",
                              "PUT COMMAND(", "SCROLL(", "SET COLOUR(", "SET COLOR("}));
  EXPECT_EQ(byCategory[8], (S{"FKEY SET(", "FKEY ON(", "FKEY OFF(", "FKEY STATUS(", "QMESSAGE("}));
  EXPECT_EQ(byCategory[9], (S{"FINISH", "IGNORE", "REGET"}));
  EXPECT_EQ(byCategory[10], (S{"FUNCTION", "PARAMETER"}));
  EXPECT_EQ(byCategory[12], (S{"POST("}));
  EXPECT_EQ(byCategory[13], (S{"LASTGET"}));
  EXPECT_EQ(byCategory[14], (S{"ISDELETED(", "LOCK OFF(", "LOCK ON(", "NO UPDATE(", "RECNO(", "SELECT("}));
}

// A keyword that another keyword of its block begins with must come after
// it, or the longer one could never match.
TEST(KeywordTableTest, LongerKeywordsStandBeforeTheirBeginnings) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto block = keywordBlock(letter);
    for (size_t i = 0; i < block.size(); ++i) {
      for (size_t j = i + 1; j < block.size(); ++j) {
        const std::string_view early = block[i].keyword, late = block[j].keyword;
        // Keywords of equal length are passed over, so the two dialect rows of one keyword are no
        // failure. Only a longer late keyword can be hidden: GET COLOUR1 after GET COLOUR would be
        // reported.
        if (early.empty() || late.empty() || late.size() <= early.size()) continue;
        if (late.starts_with(early)) {
          // ADD_FAILURE lets the loops go on, so one run lists every misplaced pair.
          ADD_FAILURE() << late << " stands after " << early;
        }
      }
    }
  }
}

TEST(KeywordTableTest, DialectRowsComeInPairs) {
  // Every keyword with a "C" row has an "F" row and the reverse.
  std::map<std::string, std::set<char>> dialects;
  for (const KeywordRow& row : keywordTable()) {
    if (row.dialect != kBoth) dialects[std::string(row.keyword)].insert(row.dialect);
  }
  EXPECT_EQ(dialects.size(), 29u);
  for (const auto& [keyword, marks] : dialects) EXPECT_EQ(marks, (std::set<char>{'C', 'F'})) << keyword;
}

TEST(KeywordTableTest, SpotRowsAsStored) {
  const auto u = keywordBlock('U');
  EXPECT_EQ(u[0].keyword, "USE(");
  EXPECT_EQ(u[0].templ, "DO fff&&&_u WITH .f., '&&&'");
  EXPECT_EQ(u[0].dialect, 'C');
  EXPECT_EQ(u[1].templ, "DO fffusefle WITH &&&");
  EXPECT_EQ(u[1].dialect, 'F');
  const auto f = keywordBlock('F');
  EXPECT_EQ(f[4].keyword, "FKEY OFF(");
  EXPECT_EQ(f[4].templ, "fk_procxxx&&&yyy = IIF(LEFT(fk_procxxx&&&yyy, 1) = '+', fc_procxxx&&&yyy, '')");
  const auto l = keywordBlock('L');
  // Index 19 is the last command row of L; the end row follows at 20.
  EXPECT_EQ(l[19].keyword, "LASTGET");
  EXPECT_EQ(l[19].category, 13);
  EXPECT_EQ(kLibraryKeyword, "LIB(");
  // A lower-case letter lies outside the stated precondition, and this pins the empty span it
  // gets.
  EXPECT_TRUE(keywordBlock('a').empty());
}

}  // namespace
}  // namespace zelmir::cforge::translate
