/*
 * Asks questions on the prompt row and repeats them until the input is acceptable or an escape
 * ends them. Both question loops follow the same round: wait for a standing message, draw the
 * question, read one field at its right, check the result. confirm() is built on ask(), while
 * askNumber() has its own loop because it checks a sign, not a set of letters.
 */
#include "console/ask.h"

#include <string>

#include "console/field_input.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/text_functions.h"

namespace zelmir::console {
namespace {

constexpr int kAnswerColumn = 75;

std::string rightAligned(std::string_view text, int width) {
  std::string out;
  PADLEFT(std::string(text), out, width, ' ');
  return out;
}

}  // namespace

AskResult ask(std::string_view question, std::string_view answers, bool escapeAllowed,
              std::string_view prompt, QuestionClock clock) {
  // "YYN" splits into the default Y and the allowed set YN, shown as (Y/N). The empty case is kept
  // apart because substr(1) on an empty view throws.
  const std::string_view allowed = answers.empty() ? answers : answers.substr(1);
  std::string text(question);
  text += " (";
  for (size_t i = 0; i < allowed.size(); ++i) {
    if (i > 0) text += '/';
    text += allowed[i];
  }
  text += ") :";
  for (;;) {
    // Both lines are cleared: a field input left by the pick-list or an
    // exit key leaves its prompt texts standing, and the question covers
    // only 75 columns of row 24.
    awaitMessageLines();
    clearMessageLines();
    PRT(kPromptRow, 1, rightAligned(text, kAnswerColumn));
    if (!prompt.empty()) writeCentred(kMessageRow, prompt);
    FieldInput f;
    f.row = kPromptRow;
    f.column = kAnswerColumn;
    f.type = field::kCode;
    f.width = 1;
    f.start = std::string(answers.substr(0, 1));
    f.clockRow = clock.row;
    f.clockColumn = clock.column;
    const FieldResult r = fieldInput(f);
    if (r.escape) {
      if (escapeAllowed) {
        clearMessageLines();
        return AskResult{0, true};
      }
      continue;
    }
    // The size is tested first so that text[0] is read only when a character exists; an empty
    // answer simply asks again.
    if (r.text.size() == 1 && allowed.find(r.text[0]) != std::string_view::npos)
      return AskResult{r.text[0], false};
  }
}

bool confirm() {
  const AskResult r = ask("Please confirm " + keyTable().confirmWord + " request", "YYN", true);
  return !r.escape && r.answer == 'Y';
}

AskNumberResult askNumber(std::string_view question) {
  for (;;) {
    if (awaitMessageLines()) clearMessageLines();
    // One column narrower than in ask(): there the closing colon lands on column 75 and the field
    // covers it, while this text has no spare last character to lose.
    PRT(kPromptRow, 1, rightAligned(question, kAnswerColumn - 1));
    FieldInput f;
    f.row = kPromptRow;
    f.column = kAnswerColumn;
    f.type = field::kNumber;
    f.width = 4;
    const FieldResult r = fieldInput(f);
    if (r.escape) return AskNumberResult{0, true};
    if (r.number >= 0) return AskNumberResult{r.number, false};
    showMessages("", "Positive values only");
  }
}

}  // namespace zelmir::console
