/*
 * Stateless helpers that cut, join and convert the texts and numbers of generated lines.
 */
#include "cforge/text_helpers.h"

#include <cmath>
#include <cstdio>

namespace zelmir::cforge {

// Only a to z change; bytes above 127 stay as they are.
std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string trimRight(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

// Ends at the first closing parenthesis, so "a(b(c)d)" gives "b(c"; without one, the rest of the
// text is returned.
std::string betweenParentheses(std::string_view text) {
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return "";
  const std::string_view rest = text.substr(open + 1);
  return std::string(rest.substr(0, rest.find(')')));
}

std::string before(std::string_view text, std::string_view mark) {
  // An empty mark would be found at position 0 and cut everything away.
  if (mark.empty()) return std::string(text);
  return std::string(text.substr(0, text.find(mark)));
}

std::string subscript(std::string_view text, std::string_view open, std::string_view close) {
  std::string out(open);
  out += text;
  out += close;
  return out;
}

std::string columnExpression(bool clipper, std::string_view column) {
  if (clipper) return "SET_COL(" + std::string(column) + ")";
  return std::string(column) + " + min(1, LEN(fld_delim))";
}

std::string columnExpression(bool clipper, double column) {
  return columnExpression(clipper, numberText(column));
}

std::string numberText(double value) {
  char buf[64];
  // %g keeps six significant digits and would turn 1234567 into 1.23457e+06, so whole numbers
  // below 1e15 go through %.0f.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    std::snprintf(buf, sizeof buf, "%g", value);
  }
  return buf;
}

// The blank stands where a minus sign would: 5 gives " 5", -5 gives "-5".
std::string numberWithBlank(double value) {
  if (value < 0) return numberText(value);
  std::string out(1, ' ');
  out += numberText(value);
  return out;
}

// Blanks are skipped anywhere, so "1 2" gives 12; any other non-digit makes the result 0, as with
// "12a".
double digitsValue(std::string_view text) {
  double value = 0;
  bool any = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : 0;
}

}  // namespace zelmir::cforge
