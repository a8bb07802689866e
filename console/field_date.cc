/*
 * Turns the digits of a date field into a day number and back, with day or month first as the
 * caller asks. checkDate completes a short year, accepts an empty date, limits late dates to
 * kLastDate and then tests validity through the day number. dateDigits gives the form checkDate
 * reads, dateText the one with slashes.
 */
#include "console/field_date.h"

#include <cctype>
#include <cstdio>

#include "console/day_number.h"

namespace zelmir::console {
namespace {

// The value of leading digits, as the original read a number from text.
int64_t digitsValue(std::string_view text) {
  // Reading stops at the first non-digit, so "1a" gives 1 and "a1" gives 0. Digits after the value
  // reaches 100000000000000 are dropped, which keeps it from overflowing.
  int64_t value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    if (value < 100000000000000LL) value = value * 10 + (c - '0');
  }
  return value;
}

// A sep of 0 means no separators: 25 September 2737 with the day first is "25092737", or
// "25/09/2737" with '/'.
std::string joinDate(int64_t year, int month, int day, bool dayFirst, char sep) {
  char text[64];
  const int first = dayFirst ? day : month, second = dayFirst ? month : day;
  if (sep)
    std::snprintf(text, sizeof text, "%02d%c%02d%c%04lld", first, sep, second, sep,
                  static_cast<long long>(year));
  else
    std::snprintf(text, sizeof text, "%02d%02d%04lld", first, second, static_cast<long long>(year));
  return text;
}

}  // namespace

DateCheck checkDate(std::string_view digits, bool dayFirst) {
  DateCheck check;
  std::string text(digits);
  // "250987" becomes "25091987", so the code below handles one layout only.
  if (text.size() == 6) text.insert(4, "19");
  bool zero = true;  // every digit 0, or none: the empty date
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    if (c != '0') zero = false;
  }
  // Tested before the length, so that an empty field passes instead of being refused as too short.
  if (zero) {
    check.ok = true;
    return check;
  }
  if (text.size() < 8) {
    check.message = std::string("Date must be 6 or 8 characters ie. ") +
                    (dayFirst ? "ddmmyy or ddmmyyyy" : "mmddyy or mmddyyyy");
    return check;
  }
  const std::string_view t(text);
  const int first = static_cast<int>(digitsValue(t.substr(0, 2)));
  const int second = static_cast<int>(digitsValue(t.substr(2, 2)));
  int day = dayFirst ? first : second;
  int month = dayFirst ? second : first;
  int64_t year = digitsValue(t.substr(4, 4));
  const Date last = kLastDate;
  // Limiting comes before the validity test: 31/12/2999 becomes 25 September 2737, number 999999,
  // with clamped set.
  if (year > last.year || (year == last.year && (month > last.month ||
                                                 (month == last.month && day > last.day)))) {
    year = last.year;
    month = last.month;
    day = last.day;
    check.clamped = true;
  }
  const int64_t n = dayNumber(year, month, day);
  // An invalid date shares its number with a valid one and does not come back the same: 31 April
  // 1990 returns as 1 May.
  if (dateOfDayNumber(n) != Date{year, month, day}) {
    check.clamped = false;
    check.message = std::string(t.substr(0, 2)) + "/" + std::string(t.substr(2, 2)) + "/" +
                    std::string(t.substr(4, 4)) + " : Invalid date";
    return check;
  }
  check.ok = true;
  check.dayNumber = n;
  return check;
}

std::string dateDigits(int64_t dayNumber, bool dayFirst) {
  if (dayNumber == 0) return "";
  const Date d = dateOfDayNumber(dayNumber);
  return joinDate(d.year, d.month, d.day, dayFirst, 0);
}

std::string dateText(int64_t dayNumber, bool dayFirst) {
  if (dayNumber == 0) return "";
  const Date d = dateOfDayNumber(dayNumber);
  return joinDate(d.year, d.month, d.day, dayFirst, '/');
}

}  // namespace zelmir::console
