/*
 * Checks the text helpers against literal results, many of them at the edges (blank, unclosed,
 * empty or negative input), and the rule by which a generation request counts its screens. Each
 * test builds its own input and shares no state with the others, so their order does not matter.
 * The tables of cases run through one loop that adds the input text to a failure, which tells the
 * failing row.
 */
#include "cforge/text_helpers.h"

#include <gtest/gtest.h>

#include "cforge/generation_request.h"

namespace zelmir::cforge {
namespace {

TEST(TextHelpersTest, CaseTrimAndParts) {
  EXPECT_EQ(upperCase("abz AZ 09 \x81x"), "ABZ AZ 09 \x81X");  // only a..z change
  EXPECT_EQ(trimRight("  x y  "), "  x y");
  EXPECT_EQ(trimRight("   "), "");
  struct Case {
    const char* text;
    const char* inside;
  };
  for (const Case c : {Case{"SEEK REF(12) x", "12"}, Case{"f(a)(b)", "a"}, Case{"f(open", "open"},
                       Case{"no parens", ""}, Case{"()", ""}}) {
    EXPECT_EQ(betweenParentheses(c.text), c.inside) << c.text;
  }
  // The length is given because a bare literal would end at its first zero byte; six of them pad
  // the name to 10.
  const std::string name("CUST\0\0\0\0\0\0", 10);
  EXPECT_EQ(before(name, std::string(1, '\0')), "CUST");
  EXPECT_EQ(before("CUSTOMERS", std::string(1, '\0')), "CUSTOMERS");
  EXPECT_EQ(before("a && b", "&&"), "a ");
}

TEST(TextHelpersTest, SubscriptsAndColumns) {
  EXPECT_EQ(subscript("3", "[", "]"), "[3]");
  EXPECT_EQ(subscript("i", "(", ")"), "(i)");
  EXPECT_EQ(columnExpression(true, 12), "SET_COL(12)");
  EXPECT_EQ(columnExpression(false, 12), "12 + min(1, LEN(fld_delim))");
  EXPECT_EQ(columnExpression(false, "col_x"), "col_x + min(1, LEN(fld_delim))");
}

TEST(TextHelpersTest, NumbersWithAndWithoutSign) {
  EXPECT_EQ(numberText(40012), "40012");
  EXPECT_EQ(numberText(-3), "-3");
  EXPECT_EQ(numberText(0), "0");
  EXPECT_EQ(numberWithBlank(3), " 3");
  EXPECT_EQ(numberWithBlank(-3), "-3");
  struct Case {
    const char* text;
    double value;
  };
  for (const Case c : {Case{"", 0}, Case{"  ", 0}, Case{"12", 12}, Case{" 1 2 ", 12},
                       Case{"12a", 0}, Case{"-1", 0}, Case{"1.5", 0}, Case{"007", 7}}) {
    EXPECT_EQ(digitsValue(c.text), c.value) << c.text;
  }
}

TEST(GenerationRequestTest, ScreensEndAtTheFirstEmptyName) {
  GenerationRequest r;
  EXPECT_EQ(r.screenCount(), 0);
  r.screens[0].name = "A";
  r.screens[1].name = "B";
  r.screens[3].name = "D";  // after the gap: ignored
  EXPECT_EQ(r.screenCount(), 2);
  // With no empty name left to stop at, the count has to end at the size of the array.
  for (auto& s : r.screens) s.name = "X";
  EXPECT_EQ(r.screenCount(), kMaxScreens);
}

}  // namespace
}  // namespace zelmir::cforge
