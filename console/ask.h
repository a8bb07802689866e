// Questions on the prompt line with a fixed set of one-letter answers, the
// confirmation question, and the question for a positive number.
#pragma once

#include <string_view>

namespace zelmir::console {

struct AskResult {
  char answer = 0;      // one of the allowed answers; 0 on escape
  bool escape = false;  // ESC (or Up) with escape allowed
};

// Where the screen's clock runs while a question waits (row 0: no clock).
struct QuestionClock {
  int row = 0;
  int column = 0;
};

// Asks question + " (A/B/...) :" right-aligned in 75 columns on row 24, the
// caller's prompt (if any) on row 25, and reads a one-letter answer at row
// 24, column 75 (upper case). answers: the first character is the default,
// the rest are the allowed answers. Outcomes: an allowed answer; the escape
// flag when escape is allowed; anything else asks again. A message still
// young on rows 24 and 25 is waited for first. A screen with a clock passes
// its position, so that the time goes on while the answer is awaited.
AskResult ask(std::string_view question, std::string_view answers, bool escapeAllowed,
              std::string_view prompt = {}, QuestionClock clock = {});

// "Please confirm " + the key table's confirmation word + " request", Y or
// N with Y as default; ESC counts as N. Returns true for Y.
bool confirm();

struct AskNumberResult {
  double value = 0;
  bool escape = false;
};
// Asks the question on row 24 and reads a whole number of width 4 at
// column 75; a negative one gives "Positive values only" and asks again.
AskNumberResult askNumber(std::string_view question);

}  // namespace zelmir::console
