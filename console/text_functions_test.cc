/*
 * Checks the text helpers at their edges: odd remainders, widths of 0 or less, zero bytes,
 * repeated marks, and a result that is also the source.
 */
#include "console/text_functions.h"

#include <gtest/gtest.h>

namespace zelmir::console {
namespace {

TEST(TextFunctions, CenterPutsTheOddBlankOnTheRight) {
  struct Case {
    std::string source;
    int width;
    std::string expected;
  };
  const Case cases[] = {
      {std::string(21, 'x'), 80, std::string(29, ' ') + std::string(21, 'x') + std::string(30, ' ')},
      {"ab", 5, " ab  "},
      {"abc", 5, " abc "},
      {"abcdef", 4, "abcd"},  // cut to the width
      {"", 3, "   "},
      {"abc", 0, ""},
      {"abc", -4, ""},
  };
  for (const auto& c : cases) {
    // Starts non-empty so that the cases expecting "" prove the old text is cleared.
    std::string result = "old";
    CENTER(c.source, result, c.width);
    EXPECT_EQ(result, c.expected) << c.source << " in " << c.width;
  }
}

TEST(TextFunctions, BeforeChr) {
  std::string result;
  BEFORECHR("abc", result, 0);  // no zero byte: the whole text
  EXPECT_EQ(result, "abc");
  // The length is given because a plain literal would end at its zero byte.
  BEFORECHR(std::string("ab\0cd", 5), result, 0);
  EXPECT_EQ(result, "ab");
  BEFORECHR("NAME DESCRIPTION", result, ' ');
  EXPECT_EQ(result, "NAME");
  BEFORECHR(" lead", result, ' ');
  EXPECT_EQ(result, "");
}

TEST(TextFunctions, PadCutsAndFills) {
  std::string result;
  PADRIGHT("ab", result, 5, '.');
  EXPECT_EQ(result, "ab...");
  PADRIGHT("abcdef", result, 3, '.');
  EXPECT_EQ(result, "abc");
  PADLEFT("ab", result, 5, '0');
  EXPECT_EQ(result, "000ab");
  PADLEFT("abcdef", result, 3, '0');
  EXPECT_EQ(result, "abc");
  PADRIGHT("ab", result, 4, 0);
  EXPECT_EQ(result, std::string("ab\0\0", 4));
  PADLEFT("ab", result, 0, '0');
  EXPECT_EQ(result, "");
}

TEST(TextFunctions, SubstReplacesOnlyTheFirstMark) {
  std::string result;
  SUBST("File &&& not found, &&&", "ABC", result);
  EXPECT_EQ(result, "File ABC not found, &&&");
  SUBST("no mark &&", "ABC", result);
  EXPECT_EQ(result, "no mark &&");
  // The first three characters form the mark; the fourth is left over.
  SUBST("&&&&", "x", result);
  EXPECT_EQ(result, "x&");
}

TEST(TextFunctions, ResultMayBeTheSource) {
  std::string text = "ab";
  CENTER(text, text, 6);
  EXPECT_EQ(text, "  ab  ");
  text = "abc";
  PADLEFT(text, text, 5, '*');
  EXPECT_EQ(text, "**abc");
  text = "x&&&y";
  std::string value = text;
  // The old text goes in at its own mark: "x" + "x&&&y" + "y". Writing to result too early would
  // spoil the template.
  SUBST(text, value, text);
  EXPECT_EQ(text, "xx&&&yy");
  text = "a,b";
  BEFORECHR(text, text, ',');
  EXPECT_EQ(text, "a");
}

}  // namespace
}  // namespace zelmir::console
