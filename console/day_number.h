// The day number of a date: a count of days used for date input and for
// comparing dates. Day number 0 stands for the empty date.
//
// With y = year and m = month + 1 when the month is above 2, else
// y = year - 1 and m = month + 13:
//   INT(365.25 y) - INT(y / 100) + INT(y / 400) + INT(30.6001 m) + day
// in double precision, INT rounding down. 25 September 2737 is 999999, the
// last date a field accepts.
#pragma once

#include <cstdint>

namespace zelmir::console {

struct Date {
  int64_t year = 0;
  int month = 0;
  int day = 0;
  bool operator==(const Date&) const = default;
};

// The day number of any day, month and year (invalid dates included: the
// formula is applied as it stands).
int64_t dayNumber(int64_t year, int month, int day);
inline int64_t dayNumber(const Date& d) { return dayNumber(d.year, d.month, d.day); }

// The date whose day number is n: exactly the inverse of dayNumber on valid
// dates of the Gregorian calendar (years may be 0 or negative).
Date dateOfDayNumber(int64_t n);

constexpr Date kLastDate{2737, 9, 25};

}  // namespace zelmir::console
