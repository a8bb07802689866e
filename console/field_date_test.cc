/*
 * Feeds typed digits to checkDate() and turns the day numbers it accepts back into text with
 * dateText() and dateDigits(), so that an accepted date is compared in the form a user would see.
 * The cases cover both date orders, the limit in September 2737 and the empty date.
 */
#include "console/field_date.h"

#include <gtest/gtest.h>

#include "console/day_number.h"

namespace zelmir::console {
namespace {

struct DateCase {
  const char* digits;
  bool dayFirst;
  const char* message;  // nullptr: accepted
  const char* shown;    // when accepted
  bool clamped;
};

TEST(FieldDateTest, Checks) {
  // The row "32132737" has neither a valid day nor a valid month, yet it is accepted as clamped:
  // the comparison with the limit comes before the check of the parts. The limit itself,
  // "25092737", passes without being marked as clamped.
  const DateCase cases[] = {
      {"290288", true, nullptr, "29/02/1988", false},
      {"29021988", true, nullptr, "29/02/1988", false},
      {"02291988", false, nullptr, "02/29/1988", false},
      {"290287", true, "29/02/1987 : Invalid date", nullptr, false},
      {"31041990", true, "31/04/1990 : Invalid date", nullptr, false},
      {"04311990", false, "04/31/1990 : Invalid date", nullptr, false},
      {"00001990", true, "00/00/1990 : Invalid date", nullptr, false},
      {"1301199", true, "Date must be 6 or 8 characters ie. ddmmyy or ddmmyyyy", nullptr, false},
      {"1234", false, "Date must be 6 or 8 characters ie. mmddyy or mmddyyyy", nullptr, false},
      {"26092737", true, nullptr, "25/09/2737", true},
      {"01013000", true, nullptr, "25/09/2737", true},
      {"32132737", true, nullptr, "25/09/2737", true},
      {"25092737", true, nullptr, "25/09/2737", false},
      {"24092737", true, nullptr, "24/09/2737", false},
      {"01010001", true, nullptr, "01/01/0001", false},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.digits << (c.dayFirst ? " E" : " A"));
    const DateCheck check = checkDate(c.digits, c.dayFirst);
    if (c.message) {
      EXPECT_FALSE(check.ok);
      EXPECT_EQ(check.message, c.message);
    } else {
      // Stops the test here on a rejection, because dayNumber has a meaning only when ok is set.
      ASSERT_TRUE(check.ok) << check.message;
      EXPECT_EQ(dateText(check.dayNumber, c.dayFirst), c.shown);
      EXPECT_EQ(check.clamped, c.clamped);
    }
  }
}

TEST(FieldDateTest, ZeroIsTheEmptyDate) {
  // Seven zeros are no permitted length but still pass, so the value 0 has to be recognised before
  // the length is checked.
  for (const char* digits : {"", "0", "00000000", "0000000"}) {
    const DateCheck check = checkDate(digits, true);
    EXPECT_TRUE(check.ok) << digits;
    EXPECT_EQ(check.dayNumber, 0) << digits;
  }
  EXPECT_EQ(dateText(0, true), "");
  EXPECT_EQ(dateDigits(0, true), "");
}

TEST(FieldDateTest, DigitsInTheDateOrder) {
  const int64_t n = dayNumber(1990, 4, 30);
  EXPECT_EQ(dateDigits(n, true), "30041990");
  EXPECT_EQ(dateDigits(n, false), "04301990");
  EXPECT_EQ(dateText(n, false), "04/30/1990");
  EXPECT_EQ(checkDate(dateDigits(n, false), false).dayNumber, n);
}

}  // namespace
}  // namespace zelmir::console
