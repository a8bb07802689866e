#include "cforge/line_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "dictionary/clean_text.h"

namespace zelmir::cforge {

const std::string& separatorLine() {
  static const std::string line(79, '*');
  return line;
}

std::string fiveDigits(double lineNumber) {
  double whole = std::isfinite(lineNumber) ? std::floor(lineNumber) : 0;
  int64_t n = static_cast<int64_t>(std::fmod(whole, 100000.0));
  // fmod keeps the sign of a negative number, so -1 is shifted to 99999.
  if (n < 0) n += 100000;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%05d", static_cast<int>(n));
  return buf;
}

LineWriter::LineWriter(WriterSettings settings, SourceSink& sink, GeneratorScreen& screen)
    : settings_(std::move(settings)), sink_(&sink), screen_(screen) {}

void LineWriter::setSizeCounter(double value) { size_ = value; }

void LineWriter::write(std::string_view text) {
  text_ = text;
  writeLine();
}

void LineWriter::writeLine() {
  if (aborted_) {
    text_.clear();
    return;
  }
  if (indentation_ < 0) indentation_ = 0;

  std::string& t = text_;
  if (!settings_.clipper) {
    // An empty bracket value leaves the bracket as it stands.
    for (char& c : t) {
      if (c == '[' && !settings_.arrayOpenBracket.empty()) c = settings_.arrayOpenBracket[0];
      else if (c == ']' && !settings_.arrayCloseBracket.empty()) c = settings_.arrayCloseBracket[0];
    }
  }
  if (!noPrefix_ && !settings_.programPrefix.empty()) {
    static constexpr std::string_view kHeader = "PROCEDURE ";
    const size_t at = t.find(kHeader);
    if (at != std::string::npos) t.insert(at + kHeader.size(), settings_.programPrefix);
  }
  const int extra = libraryCopy_ && libraryIndentation_ > 0 ? libraryIndentation_ : 0;
  if (extra + indentation_ > 0) {
    std::string indented(static_cast<size_t>(extra + indentation_), ' ');
    indented += t;
    t.swap(indented);
  }

  if (dictionary::firstControlByte(t) != std::string_view::npos) {
    if (fault_)
      fault_("CONTROL CHARACTER (" + dictionary::controlByteText(t) + ") IN GENERATED LINE " +
             fiveDigits(lineNumber_) + " - LEFT OUT");
    t = dictionary::withoutControlBytes(t);
  }

  size_t length = t.size();
  if (t.empty()) t.push_back(' ');

  const size_t mark = t.find(kCommentMark);
  if (mark != std::string::npos) {
    const size_t p = mark + 1;  // 1-based position of the mark
    const std::string_view code(t.data(), mark);
    const std::string_view comment(t.data() + p, t.size() - p);
    line_.assign(code);
    if (p < static_cast<size_t>(kCommentColumn)) {
      line_.append(kCommentColumn - p, ' ');
      line_ += "&&";
      line_ += comment;
      writeNumbered(line_);
    } else {
      writeNumbered(line_);
      lineNumber_ += 1;
      line_.assign(kCommentColumn - 1, ' ');
      line_ += "&&";
      line_ += comment;
      writeNumbered(line_);
    }
    length = p - 1;
  } else {
    writeNumbered(t);
  }

  if (t.compare(0, 3, "***") != 0) {
    const double counted = static_cast<double>(length) - indentation_ - extra;
    if (counted > 0) size_ += counted;
  }
  lineNumber_ += 1;
  text_.clear();
  showProgress();
  if (screen_.abortRequested()) aborted_ = true;
}

void LineWriter::writeNumbered(std::string_view text) {
  double whole = std::isfinite(lineNumber_) ? std::floor(lineNumber_) : 0;
  int64_t n = static_cast<int64_t>(std::fmod(whole, 100000.0));
  if (n < 0) n += 100000;
  out_.resize(5);
  for (int i = 4; i >= 0; --i, n /= 10) out_[i] = static_cast<char>('0' + n % 10);
  out_.append(text);
  sink_->writeLine(out_);
}

void LineWriter::showProgress() {
  const double thousands = std::floor(size_ / 1000);
  // lastThousands_ never falls, so after the counter is set back nothing is shown until it passes
  // the old peak.
  if (thousands <= static_cast<double>(lastThousands_)) return;
  lastThousands_ = static_cast<long>(thousands);
  std::string shown = std::to_string(lastThousands_);
  if (shown.size() < 8) shown.append(8 - shown.size(), ' ');
  screen_.showText(19, 24, shown);
}

void LineWriter::writeEndcase() {
  closeBlock();
  write("ENDCASE");
}

void LineWriter::writeElse() {
  closeBlock();
  write("ELSE");
  openBlock();
}

void LineWriter::writeEndif() {
  closeBlock();
  write("ENDIF");
}

void LineWriter::writeReturnToMaster(bool inBatchLogic) {
  write("IF ret_master");
  openBlock();
  write(settings_.clipper && inBatchLogic ? "BREAK" : "RETURN");
  writeEndif();
}

void LineWriter::writeSeparator() {
  const int kept = indentation_;
  indentation_ = 0;
  write(separatorLine());
  indentation_ = kept;
}

}  // namespace zelmir::cforge
