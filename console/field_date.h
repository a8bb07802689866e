// Date fields (field type 5): the check of typed digits and the forms a
// date is shown in. The date order of the key table decides whether the day
// or the month comes first ("E": ddmmyyyy, "A": mmddyyyy).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zelmir::console {

struct DateCheck {
  bool ok = false;
  int64_t dayNumber = 0;  // when ok; 0 for the empty date
  bool clamped = false;   // the date lay after 25 September 2737 and became it
  std::string message;    // when not ok
};

// Checks typed digits. Six digits get "19" before the year; a text whose
// value is 0 (empty included) is the empty date. Outcomes: ok with the day
// number (clamped when the date was after 25 September 2737), or not ok with
//   "Date must be 6 or 8 characters ie. ddmmyy or ddmmyyyy" (or mmddyy ...)
//   "dd/mm/yyyy : Invalid date" (the parts as typed, in the date order).
DateCheck checkDate(std::string_view digits, bool dayFirst);

// The date of a day number as 8 digits in the date order; "" for 0.
std::string dateDigits(int64_t dayNumber, bool dayFirst);
// The date of a day number with "/" between the parts (10 characters for
// years 0..9999); "" for 0.
std::string dateText(int64_t dayNumber, bool dayFirst);

}  // namespace zelmir::console
