#include "console/day_number.h"

#include <cmath>

namespace zelmir::console {

int64_t dayNumber(int64_t year, int month, int day) {
  double y, m;
  if (month > 2) {
    y = static_cast<double>(year);
    m = month + 1;
  } else {
    y = static_cast<double>(year - 1);
    m = month + 13;
  }
  const double n = std::floor(365.25 * y) - std::floor(y / 100) + std::floor(y / 400) +
                   std::floor(30.6001 * m) + day;
  return static_cast<int64_t>(n);
}

// The formula grows with the date, so the inverse looks for the year, then
// the month whose first day is at or before n; the rest is the day.
Date dateOfDayNumber(int64_t n) {
  int64_t year = static_cast<int64_t>(std::floor(static_cast<double>(n) / 365.2425));
  while (dayNumber(year, 1, 1) > n) --year;
  while (dayNumber(year + 1, 1, 1) <= n) ++year;
  int month = 12;
  while (month > 1 && dayNumber(year, month, 1) > n) --month;
  return Date{year, month, static_cast<int>(n - dayNumber(year, month, 1) + 1)};
}

}  // namespace zelmir::console
