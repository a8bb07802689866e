// The working state of one statement while it is translated, shared by the
// translator's steps and the category handlers. Built afresh for every
// statement; only the context it points at lives longer. Internal to the
// translator library.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cforge/translate/keyword_table.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge::translate {

struct QuotedLiteral {
  int ordinal;       // of its opening quote among the line's quote characters
  std::string text;  // from the source copy, both quote characters included
};

struct Translation {
  Translation(TranslatorContext& c, TranslatorServices& s, int indentation)
      : context(c), request(*c.request), services(s), base(indentation), current(indentation) {}

  TranslatorContext& context;
  const GenerationRequest& request;
  TranslatorServices& services;

  std::string statement;
  std::string source;   // the statement as received, plus an added closing quote
  std::string comment;  // the trailing comment
  char quote = '\'';
  bool unmatchedQuote = false;
  std::vector<QuotedLiteral> literals;
  std::string message;
  StatementStatus status = StatementStatus::kOk;
  int base;     // the caller's indentation
  int current;  // base + the statement's leading blanks

  bool clipper() const { return context.clipper(); }
  char sign() const { return context.commandSign; }

  // Writes a line the translator generates itself into the caller's block,
  // with the library indentation while a library is open; quoted literals
  // are put back unless `restore` is false (a line already completed).
  void write(std::string_view text, int indentation, bool restore = true);
  // The return-to-master block at `indentation`.
  void writeReturnToMaster(int indentation);
  // Sets the message and the status error.
  void fail(std::string message);

  // The completion of a line: first "zzz" and first "fff" replaced, every
  // "xxx"/"yyy" made the array brackets, `trailing` appended and the
  // literals put back.
  std::string complete(std::string text, std::string_view trailing) const;
  // The literals put back (an unclosed one without the quote added to it).
  std::string restoreLiterals(std::string text) const;
};

// File lookup: the position (1..n) of the first declared file whose name
// equals `name`; 0 when there is none.
int fileNumber(const GenerationRequest& request, std::string_view name);

// Screen lookup: the number (1..10) of the screen of that name, looking no
// further than the first empty screen name; 0 when there is none.
int screenNumber(const GenerationRequest& request, std::string_view name);

// Handles the keyword `row` that matched at the command sign at `p`, for
// every category but 4, 5 and 6. Leaves an error in t.status/t.message, or
// kWritten for the ending and last-get words.
void handleCategory(Translation& t, const KeywordRow& row, size_t p);

// The single-field get, say and blank commands (categories 4, 5, 6): writes
// their lines and sets kWritten, or sets an error.
void handleSingleField(Translation& t, const KeywordRow& row, size_t p);

}  // namespace zelmir::cforge::translate
