/*
 * Runs tables of typed texts and values through the number field functions and compares each
 * result with a literal answer. The check and picture tests loop over their rows under a trace
 * naming the row, so a failure tells which input broke. Hints are pinned on their own first-hand
 * texts, and the check test then relies on numberHint for the expected hint.
 */
#include "console/field_number.h"

#include <gtest/gtest.h>

namespace zelmir::console {
namespace {

// One row of the check; value counts only when fault is nullptr, so rejected rows hold 0 there.
struct NumberCase {
  const char* text;
  int width, decimals;
  const char* fault;  // nullptr: accepted
  double value;
};

// Width 6 with 2 decimals leaves 6 - 2 - 1 - 1 = 2 digits before the point, so 12.34 passes and
// 123.4 fails. Width 4 without decimals leaves 3.
TEST(FieldNumberTest, ChecksForWidthAndDecimals) {
  const NumberCase cases[] = {
      {"12.34", 6, 2, nullptr, 12.34},
      {"-12.34", 6, 2, nullptr, -12.34},
      {"12.34-", 6, 2, nullptr, -12.34},
      {"99", 6, 2, nullptr, 99},
      {".5", 6, 2, nullptr, 0.5},
      {"", 6, 2, nullptr, 0},
      {"-", 6, 2, nullptr, 0},
      {"123.4", 6, 2, "Too many significant digits", 0},
      {"-123", 6, 2, "Too many significant digits", 0},
      {"1.234", 6, 2, "Too many decimals", 0},
      {"1.2.3", 6, 2, "Extra decimal point", 0},
      {"12..", 6, 2, "Extra decimal point", 0},
      {"123", 4, 0, nullptr, 123},
      {"123.", 4, 0, nullptr, 123},  // a point at the end is allowed without decimals
      {"1234", 4, 0, "Too many significant digits", 0},
      {"12.3", 4, 0, "No decimals allowed", 0},
      {"-7", 4, 0, nullptr, -7},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\" W=" << c.width << " D=" << c.decimals);
    const NumberCheck check = checkNumber(c.text, c.width, c.decimals);
    if (c.fault) {
      EXPECT_FALSE(check.ok);
      // The row holds just the tail of the message; the typed text and the fixed middle part are
      // added here.
      EXPECT_EQ(check.message, std::string(c.text) + " : Numeric input error- " + c.fault);
      EXPECT_EQ(check.hint, numberHint(c.width, c.decimals));
    } else {
      EXPECT_TRUE(check.ok) << check.message;
      EXPECT_DOUBLE_EQ(check.value, c.value);
    }
  }
}

TEST(FieldNumberTest, Hints) {
  EXPECT_EQ(numberHint(6, 2), "Input should be (-)99.99");
  EXPECT_EQ(numberHint(4, 0), "Input should be (-)999");
  // 10 - 3 - 2 = 5 nines before the point.
  EXPECT_EQ(numberHint(10, 3), "Input should be (-)99999.999");
  EXPECT_EQ(numberHint(2, 2), "Input should be (-).99");  // no room left: no nines
}

struct PictureCase {
  double value;
  int width, decimals;
  const char* before;  // sign style "B"
  const char* after;   // any other sign style
};

// With the sign after, -1.5 in width 6 fills five positions as " 1.50" and the sixth holds the
// minus.
TEST(FieldNumberTest, PicturesForBothSignStyles) {
  const PictureCase cases[] = {
      {12.5, 6, 2, " 12.50", "12.50 "},
      {-12.5, 6, 2, "-12.50", "12.50-"},
      {-1.5, 6, 2, " -1.50", " 1.50-"},
      {0.25, 6, 2, "  0.25", " 0.25 "},
      {0, 6, 2, "  0.00", " 0.00 "},
      {-99, 4, 0, " -99", " 99-"},
      {123, 4, 0, " 123", "123 "},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " W=" << c.width << " D=" << c.decimals);
    EXPECT_EQ(numberPicture(c.value, c.width, c.decimals, true), c.before);
    EXPECT_EQ(numberPicture(c.value, c.width, c.decimals, false), c.after);
  }
}

TEST(FieldNumberTest, ValueOfText) {
  EXPECT_DOUBLE_EQ(numberValue(" 12.5"), 12.5);
  EXPECT_DOUBLE_EQ(numberValue("-3"), -3);
  // Reading stops at the second point, which leaves 1.2.
  EXPECT_DOUBLE_EQ(numberValue("1.2.3"), 1.2);
  EXPECT_DOUBLE_EQ(numberValue("abc"), 0);
  EXPECT_DOUBLE_EQ(numberValue(""), 0);
}

}  // namespace
}  // namespace zelmir::console
