// The one reader of every text file of the suite (FD01, TABLE.KYS,
// SCREEN.KYS, .SD, .QXF, .CLR, statement and block files) and the writer of
// the text files the programs make.
//
// The reader holds the file's bytes (up to the first byte 26, which ends a
// text file) and reads them in the two ways the suite uses:
// - a whole line: everything up to CR LF or LF, without the line end;
// - comma-separated items: blanks before an item are skipped; an item that
//   starts with a double quote runs to the next double quote (quotes not
//   included; an unclosed quote ends at the line end) and what follows up
//   to the next comma or line end is dropped; any other item ends at the
//   next comma or line end, without its trailing blanks; a line end ends an
//   item. A number item is read as a decimal number.
// A missing line or item (the data is used up) is the run-time error
// "input past end of file" (62); nothing is ever read outside the data.
//
// The writer ends every line with CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zelmir::console {

class TextFileReader {
 public:
  // The most any text file of the suite holds; a file of a smaller format
  // passes its own bound.
  static constexpr size_t kDefaultLimit = size_t{4} << 20;
  // FD01, TABLE.KYS and SCREEN.KYS: a few short lines.
  static constexpr size_t kWorkspaceFileLimit = size_t{64} << 10;

  // Reads the file; the name resolves without regard to case. Throws
  // RuntimeError 53 when it does not exist, 75 when it holds more than
  // maxBytes (found before it is read whole: an endless file is never
  // taken into memory), else the error of its errno (70 permission
  // denied ...).
  explicit TextFileReader(const std::string& path, size_t maxBytes = kDefaultLimit);
  // A reader of bytes already in memory (tests, block texts).
  static TextFileReader fromText(std::string_view text);

  // True when the data is used up (the original's end-of-file test).
  bool atEnd() const { return pos_ >= data_.size(); }

  // The next whole line. Throws RuntimeError 62 at the end of the data.
  std::string readLine();
  // The next comma-separated item. Throws RuntimeError 62 at the end.
  std::string readItem();
  // The next item read as a decimal number: an optional sign, digits, an
  // optional point and decimals, an optional exponent; what follows is
  // ignored, and an item without digits is 0. Throws 62 at the end.
  double readNumber();
  // The next item as a whole number (rounded half away from zero). Throws
  // 62 at the end and RuntimeError 6 (overflow) when the value lies outside
  // minimum..maximum.
  long readInteger(long minimum = -2147483647L - 1, long maximum = 2147483647L);

  const std::string& path() const { return path_; }

 private:
  TextFileReader() = default;
  void load(std::string bytes);
  [[noreturn]] void pastEnd() const;
  bool atLineEnd() const;
  void skipLineEnd();

  std::string path_;
  std::string data_;
  size_t pos_ = 0;
};

// Reads a decimal number from the start of text as above (0 without digits).
double parseDecimal(std::string_view text);

class TextFileWriter {
 public:
  enum class Mode { kCreate, kAppend };
  // Opens the file for writing (an existing file of that name in any case
  // is the one written; a new one gets the name as given). Throws the
  // RuntimeError of errno when it cannot be opened.
  explicit TextFileWriter(const std::string& path, Mode mode = Mode::kCreate);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Writes text and CR LF. Throws the RuntimeError of errno on failure
  // (61 disk full ...).
  void writeLine(std::string_view text);
  // Writes text without a line end.
  void write(std::string_view text);
  // Flushes and closes; throws on a failed write. Safe to call twice.
  void close();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
};

}  // namespace zelmir::console
