/*
 * Checks dayNumber and its inverse against a calendar worked out separately by leap and daysIn, so
 * that an error in the formula cannot hide in the expected values. Fixed values come first, then
 * an unbroken run of dates, then invalid dates and numbers far outside what a date field accepts.
 */
#include "console/day_number.h"

#include <gtest/gtest.h>

namespace zelmir::console {
namespace {

bool leap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int64_t y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

TEST(DayNumberTest, KnownValues) {
  EXPECT_EQ(dayNumber(kLastDate), 999999);
  EXPECT_EQ(dayNumber(1988, 3, 1) - dayNumber(1988, 2, 28), 2);  // 29 February between
  EXPECT_EQ(dayNumber(1900, 3, 1) - dayNumber(1900, 2, 28), 1);  // 1900 was no leap year
  EXPECT_EQ(dayNumber(2000, 3, 1) - dayNumber(2000, 2, 28), 2);
  EXPECT_EQ(dayNumber(2001, 1, 1) - dayNumber(2000, 1, 1), 366);
}

// Every day from the year 0 to 3000 follows the one before and converts back
// exactly.
TEST(DayNumberTest, RoundTripOverEveryDay) {
  // Starting from the day before 1 January of year 0 lets the first date pass the same +1 test as
  // the rest.
  int64_t previous = dayNumber(-1, 12, 31);
  for (int64_t y = 0; y <= 3000; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= daysIn(y, m); ++d) {
        const int64_t n = dayNumber(y, m, d);
        ASSERT_EQ(n, previous + 1) << y << "-" << m << "-" << d;
        ASSERT_EQ(dateOfDayNumber(n), (Date{y, m, d})) << n;
        previous = n;
      }
}

// The formula carries excess days and months into a neighbouring date: 31 April 1990 gets the
// number of 1 May, and month 13 of 1990 that of 1 January 1991.
TEST(DayNumberTest, InvalidDatesConvertToAnotherDate) {
  EXPECT_NE(dateOfDayNumber(dayNumber(1987, 2, 29)), (Date{1987, 2, 29}));
  EXPECT_NE(dateOfDayNumber(dayNumber(1990, 4, 31)), (Date{1990, 4, 31}));
  EXPECT_NE(dateOfDayNumber(dayNumber(1990, 13, 1)), (Date{1990, 13, 1}));
  EXPECT_NE(dateOfDayNumber(dayNumber(1990, 0, 10)), (Date{1990, 0, 10}));
}

TEST(DayNumberTest, FarDayNumbersStillConvert) {
  for (int64_t n : {int64_t{-5000000}, int64_t{0}, int64_t{1}, int64_t{999999}, int64_t{50000000}}) {
    const Date d = dateOfDayNumber(n);
    EXPECT_EQ(dayNumber(d), n);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_GE(d.day, 1);
    EXPECT_LE(d.day, 31);
  }
}

}  // namespace
}  // namespace zelmir::console
