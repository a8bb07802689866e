/*
 * Checks typed numbers against the width and decimals of a field, reads their value and lays
 * values out for the screen. checkNumber() removes the sign, looks for faults and only then calls
 * numberValue(), which is lenient and reports nothing itself.
 */
#include "console/field_number.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zelmir::console {
namespace {

int countDigits(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
}

std::string nines(int n) { return std::string(std::max(n, 0), '9'); }

}  // namespace

std::string numberHint(int width, int decimals) {
  std::string hint = "Input should be (-)";
  // Width 6 with 2 decimals gives "99.99": one cell goes to the point and one to the sign. Without
  // decimals only the sign cell is taken off.
  if (decimals > 0)
    hint += nines(width - decimals - 2) + "." + nines(decimals);
  else
    hint += nines(width - 1);
  return hint;
}

double numberValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      // Reading stops at the first character that does not fit, so the minus in "12.5-" is ignored
      // here.
      break;
    }
  }
  return std::strtod(number.c_str(), nullptr);  // "" and "-" read as 0
}

NumberCheck checkNumber(std::string_view text, int width, int decimals) {
  NumberCheck check;
  const int p = decimals > 0 ? 1 : 0;
  std::string_view body = text;
  bool negative = false;
  if (!body.empty() && body.front() == '-') {
    negative = true;
    body.remove_prefix(1);
  } else if (!body.empty() && body.back() == '-') {
    negative = true;
    body.remove_suffix(1);
  }
  const size_t point = body.find('.');
  // Only the first fault found is reported, in the order of the tests below.
  const char* fault = nullptr;
  if (point != std::string_view::npos && body.find('.', point + 1) != std::string_view::npos)
    fault = "Extra decimal point";
  else if (decimals <= 0 && point != std::string_view::npos && point + 1 != body.size())
    fault = "No decimals allowed";
  else if (point != std::string_view::npos && countDigits(body.substr(point + 1)) > decimals)
    fault = "Too many decimals";
  else if (countDigits(body.substr(0, point)) > width - decimals - p - 1)
    fault = "Too many significant digits";
  if (fault) {
    check.message = std::string(text) + " : Numeric input error- " + fault;
    check.hint = numberHint(width, decimals);
    return check;
  }
  check.ok = true;
  const double magnitude = numberValue(body);
  // Keeps "-0" from becoming a negative zero.
  check.value = negative && magnitude != 0 ? -magnitude : magnitude;
  return check;
}

std::string numberPicture(double value, int width, int decimals, bool signBefore) {
  const int d = std::clamp(decimals, 0, 30);
  const bool negative = value < 0;
  // Large enough for any finite double: up to 309 digits, a point and at most 30 decimals.
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.*f", d, negative ? -value : value);
  std::string shown = digits;
  if (signBefore) {
    if (negative) shown.insert(0, 1, '-');
  } else {
    shown += negative ? '-' : ' ';
  }
  // Pads on the left only; a picture wider than the field is returned uncut.
  if (static_cast<int>(shown.size()) < width) shown.insert(0, width - shown.size(), ' ');
  return shown;
}

}  // namespace zelmir::console
