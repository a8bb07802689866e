// Number fields (field type 4): the check of a typed number against the
// field's width W and decimals D, and the picture a number is shown in.
//
// A number is a sign ("-" at the start or at the end), up to W - D - P - 1
// digits (P = 1 when D > 0, else 0), and with D > 0 an optional "." with up
// to D digits.
#pragma once

#include <string>
#include <string_view>

namespace zelmir::console {

struct NumberCheck {
  bool ok = false;
  double value = 0;     // when ok: the sign and the number
  std::string message;  // when not: the text and what is wrong (row 24)
  std::string hint;     // when not: "Input should be (-)..." (row 25)
};

// Checks a typed number for a field of width W and D decimals. Outcomes:
// ok with the value (an empty text is 0), or one of the messages
//   text + " : Numeric input error- Extra decimal point"
//   text + " : Numeric input error- No decimals allowed"
//   text + " : Numeric input error- Too many decimals"
//   text + " : Numeric input error- Too many significant digits"
// with the hint for W and D.
NumberCheck checkNumber(std::string_view text, int width, int decimals);

// "Input should be (-)" + W-D-2 nines + "." + D nines (D > 0), else W-1
// nines.
std::string numberHint(int width, int decimals);

// The number right-aligned in a picture of W positions: with the sign
// before (sign style "B") the minus takes a digit position in front of the
// number; else a last position holds "-" or a blank. D decimals after a "."
// when D > 0. A number too large for the picture keeps all its digits.
std::string numberPicture(double value, int width, int decimals, bool signBefore);

// The value of a text read as a number: leading blanks skipped, an optional
// sign, digits with at most one "."; reading stops at anything else
// (so "" and "abc" are 0).
double numberValue(std::string_view text);

}  // namespace zelmir::console
