// The line writer: the one way a line of generated xBase reaches the source
// file. It adapts the current text to the dialect (FoxBASE subscript
// brackets), puts the program prefix into procedure headers, indents, moves
// a trailing comment (after the comment mark, code 254) to "&&" at text
// position 41, puts the five-digit line number in front, counts generated
// characters for the progress display and polls the keyboard for Tab.
//
// Once Tab has been seen the writer is aborted for good: it writes nothing
// more, and the driver takes the abort end when the phase in hand returns.
// Owns no file; writes through a SourceSink and shows through a
// GeneratorScreen, both owned by the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cforge/generator_screen.h"
#include "cforge/source_sink.h"

namespace zelmir::cforge {

constexpr char kCommentMark = static_cast<char>(254);
constexpr int kCommentColumn = 41;  // text position of "&&"

// A line of code with a comment: the writer puts the comment at its column.
inline std::string commented(std::string_view code, std::string_view comment) {
  std::string out(code);
  out += kCommentMark;
  out += comment;
  return out;
}

// The 79 asterisks that separate procedures.
const std::string& separatorLine();

struct WriterSettings {
  bool clipper = true;         // dialect letter "C"; every other letter is FoxBASE
  std::string programPrefix;   // put after the first "PROCEDURE "
  std::string arrayOpenBracket;
  std::string arrayCloseBracket;
};

class LineWriter {
 public:
  // REQUIRES: sink and screen outlive the writer.
  LineWriter(WriterSettings settings, SourceSink& sink, GeneratorScreen& screen);

  // The current text; written and emptied by writeLine().
  std::string& text() { return text_; }
  void setText(std::string_view text) { text_ = text; }

  // Writes the current text as one or two physical lines (two when the
  // comment mark stands at text position 41 or later), advances the line
  // number by one per physical line and empties the text. Does nothing once
  // aborted. A fault of the source file is a run-time error. A control byte
  // (code 0 to 31, 127) never reaches the source: it is dropped from the
  // line, and the fault handler, when one is set, is told where.
  void writeLine();
  // setText(text), then writeLine().
  void write(std::string_view text);

  // Block helpers.
  void openBlock() { indentation_ += 2; }
  void closeBlock() { indentation_ -= 2; }
  void writeEndcase();  // close block, "ENDCASE"
  void writeElse();     // close block, "ELSE", open block
  void writeEndif();    // close block, "ENDIF"
  // "IF ret_master", "BREAK" (Clipper inside the batch logic) or "RETURN",
  // then an ENDIF line.
  void writeReturnToMaster(bool inBatchLogic = false);
  // The separator line at indentation 0; the current indentation is kept.
  void writeSeparator();

  int indentation() const { return indentation_; }
  void setIndentation(int value) { indentation_ = value; }
  double lineNumber() const { return lineNumber_; }
  void setLineNumber(double value) { lineNumber_ = value; }

  // While a library text is copied its lines get `indentation` extra blanks.
  void startLibraryCopy(int indentation) {
    libraryCopy_ = true;
    libraryIndentation_ = indentation;
  }
  void endLibraryCopy() { libraryCopy_ = false; }
  // Sends the physical lines to `sink` from now on; returns the sink they
  // went to. REQUIRES: `sink` outlives its use.
  SourceSink& redirect(SourceSink& sink) {
    SourceSink& previous = *sink_;
    sink_ = &sink;
    return previous;
  }
  // Set while user-defined procedures are written: no prefix goes in.
  void setNoPrefix(bool on) { noPrefix_ = on; }

  // The running count of generated characters (the request's generated size).
  double sizeCounter() const { return size_; }
  void setSizeCounter(double value);

  // Called with "CONTROL CHARACTER (...) IN GENERATED LINE nnnnn - LEFT OUT".
  void setFaultHandler(std::function<void(std::string_view message)> handler) { fault_ = std::move(handler); }

  bool aborted() const { return aborted_; }
  bool clipper() const { return settings_.clipper; }
  const WriterSettings& settings() const { return settings_; }

 private:
  void writeNumbered(std::string_view text);
  void showProgress();

  WriterSettings settings_;
  SourceSink* sink_;
  GeneratorScreen& screen_;
  std::string text_;
  std::string line_;  // reused for every physical line
  std::string out_;   // the line with its number
  int indentation_ = 0;
  double lineNumber_ = 0;
  bool libraryCopy_ = false;
  int libraryIndentation_ = 0;
  bool noPrefix_ = false;
  double size_ = 0;
  long lastThousands_ = 0;
  bool aborted_ = false;
  std::function<void(std::string_view)> fault_;
};

// Five decimal digits of a line number: leading zeros, and the last five
// digits of a larger number (100000 gives "00000").
std::string fiveDigits(double lineNumber);

}  // namespace zelmir::cforge
