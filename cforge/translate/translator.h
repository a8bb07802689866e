// The statement translator: turns one processing statement of the statement
// language (xBase text with command words after the command sign and field
// names between field delimiters) into one line of Clipper or FoxBASE, or
// writes a short sequence of lines itself. Every generation phase sends its
// statements through translateStatement().
//
// The context belongs to the caller and lives across statements; of it the
// translator changes only the library state (a library command opens a
// statement library, the caller closes it, see caller_protocol.h). Lines
// the translator writes itself go out through TranslatorServices at once,
// before the caller writes the returned line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cforge/generation_request.h"
#include "cforge/numbering_blocks.h"
#include "cforge/translate/translator_services.h"

namespace zelmir::cforge::translate {

enum class StatementStatus {
  kOk,       // write the returned line
  kError,    // report the message and still write the returned line
  kWritten,  // the translator wrote every line itself; write nothing
};

enum class SectionKind {
  kCurrentField,    // screen field statements (the initial kind)
  kNoCurrentField,  // set by the list phase and left for the phases after it
  kReport,          // report field statements
};

// The field whose statements are translated.
struct CurrentField {
  std::string name;
  bool array = false;             // array flag "Y"
  int elementNumber = 0;          // 0: none
  std::string elementExpression;  // used when the element number is 0
};

// The one state that outlives a statement: an open statement library.
struct LibraryState {
  bool open = false;
  int extraIndentation = 0;        // leading blanks of the statement that named it
  std::vector<std::string> lines;  // the library text, read when it was opened
};

struct TranslatorContext {
  // REQUIRES: set, and outlives every call. Prefixes, brackets, wrappers,
  // conditional function name, master flag, program option, the declared
  // files with their key-open tables, the screens and the screen field
  // table all come from here.
  const GenerationRequest* request = nullptr;

  std::string dialect = "C";   // FD01 line 14: "C" Clipper family, else FoxBASE
  char commandSign = '#';      // SCREEN.KYS
  char fieldDelimiter = '|';   // SCREEN.KYS
  Block block = Block::kSections;  // the block the caller writes into

  SectionKind sectionKind = SectionKind::kCurrentField;
  CurrentField currentField;
  bool reportTotalField = false;  // a report field named "REPTOT"
  bool screenStatement = false;   // the statement belongs to a screen
  std::string currentScreen;      // that screen's name
  bool batchLogic = false;        // the batch-logic section is being translated
  // Per screen 1..10: the argument text of the posting command, built by the
  // list pre-scan; empty when the screen has no list.
  std::array<std::string, kMaxScreens> listPostingArguments;

  LibraryState library;

  bool clipper() const { return dialect == "C"; }
};

struct TranslationResult {
  std::string text;  // the line to write (empty when written)
  StatementStatus status = StatementStatus::kOk;
  std::string message;  // empty, or the error or warning text
};

// Translates one statement at the caller's indentation `indentation`.
// Returns:
// - kOk with the translated line (an empty statement comes back empty, a
//   comment unchanged);
// - kError with the message and the line to write anyway: after a check
//   that fails before the command scan (quotes, delimiters, brackets, field
//   names, current-field references, library) the line is the statement as
//   received; after a handler's fault or warning it is the line as far as it
//   was translated;
// - kWritten with an empty text when the translator wrote its own lines
//   (reference read, ending words, last-get, single-field commands).
// When the statement names a statement library (and none is open) the
// library is read and context.library opened; the caller then copies the
// library instead of writing the statement (caller_protocol.h).
TranslationResult translateStatement(std::string_view statement, int indentation,
                                     TranslatorContext& context, TranslatorServices& services);

}  // namespace zelmir::cforge::translate
