#include "console/text_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "console/file_names.h"
#include "console/runtime_error.h"

namespace zelmir::console {

namespace {
constexpr char kEndOfFile = 26;
constexpr int kOverflow = 6;
using rterr::kPathFileAccess;

bool blank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

TextFileReader::TextFileReader(const std::string& path, size_t maxBytes) : path_(resolveFileName(path)) {
  struct stat info;
  if (stat(path_.c_str(), &info) != 0) raiseFromErrno(errno, __LINE__, path);
  if (S_ISDIR(info.st_mode)) throw RuntimeError(kPathFileAccess, __LINE__, path);
  const auto tooLarge = [&] {
    throw RuntimeError(kPathFileAccess, __LINE__, path + ": larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > maxBytes) tooLarge();
  errno = 0;
  std::ifstream in(path_, std::ios::binary);
  if (!in) raiseFromErrno(errno ? errno : ENOENT, __LINE__, path);
  // Read in pieces up to the bound: a file that grows, or a device without
  // an end, stops at it.
  std::string bytes;
  char piece[65536];
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    bytes.append(piece, static_cast<size_t>(in.gcount()));
    if (bytes.size() > maxBytes) tooLarge();
  }
  if (in.bad()) raiseFromErrno(errno ? errno : EIO, __LINE__, path);
  load(std::move(bytes));
}

TextFileReader TextFileReader::fromText(std::string_view text) {
  TextFileReader reader;
  reader.load(std::string(text));
  return reader;
}

void TextFileReader::load(std::string bytes) {
  if (size_t end = bytes.find(kEndOfFile); end != std::string::npos) bytes.resize(end);
  data_ = std::move(bytes);
  pos_ = 0;
}

void TextFileReader::pastEnd() const {
  throw RuntimeError(rterr::kInputPastEnd, __LINE__, "input past end of " + path_);
}

bool TextFileReader::atLineEnd() const {
  if (pos_ >= data_.size()) return false;
  if (data_[pos_] == '\n') return true;
  // A CR counts only with an LF right behind it; a lone CR is data.
  return data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n';
}

// Requires atLineEnd(): it steps over one or two bytes without checking bounds.
void TextFileReader::skipLineEnd() {
  if (data_[pos_] == '\r') ++pos_;
  ++pos_;
}

std::string TextFileReader::readLine() {
  if (atEnd()) pastEnd();
  size_t start = pos_;
  while (pos_ < data_.size() && !atLineEnd()) ++pos_;
  std::string line = data_.substr(start, pos_ - start);
  if (atLineEnd()) skipLineEnd();
  return line;
}

std::string TextFileReader::readItem() {
  while (pos_ < data_.size() && blank(data_[pos_])) ++pos_;
  // Tested after the blanks are skipped, so trailing blanks alone raise 62 instead of giving an
  // empty item.
  if (atEnd()) pastEnd();
  std::string item;
  if (data_[pos_] == '"') {
    ++pos_;
    while (pos_ < data_.size() && data_[pos_] != '"' && !atLineEnd()) item += data_[pos_++];
    // Whatever follows the closing quote up to the comma or line end is dropped.
    while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) ++pos_;
  } else {
    while (pos_ < data_.size() && data_[pos_] != ',' && !atLineEnd()) item += data_[pos_++];
    while (!item.empty() && blank(item.back())) item.pop_back();
  }
  // Takes one separator at most. In "a," the comma uses up the data, so the next read raises 62
  // rather than giving an empty item.
  if (pos_ < data_.size()) {
    if (data_[pos_] == ',') ++pos_;
    else skipLineEnd();
  }
  return item;
}

double parseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  // Only accepted characters are copied, so strtod never meets forms such as hex, inf or nan, and
  // a D exponent reaches it as e.
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      number += text[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  // An exponent counts only when digits follow it.
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::string exponent = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    size_t firstDigit = j;
    // Four exponent digits are enough to overflow: 1e99999 is passed on as 1e9999, strtod gives
    // infinity, and the final test turns that into 0.
    while (j < text.size() && j - firstDigit < 4 && std::isdigit(static_cast<unsigned char>(text[j])))
      exponent += text[j++];
    if (j > firstDigit) number += exponent;
  }
  double value = std::strtod(number.c_str(), nullptr);
  return std::isfinite(value) ? value : 0.0;
}

double TextFileReader::readNumber() { return parseDecimal(readItem()); }

long TextFileReader::readInteger(long minimum, long maximum) {
  // Rounding comes before the range test: with a maximum of 15, 15.4 passes as 15 and 15.5 fails
  // as 16.
  double value = std::round(readNumber());
  if (value < static_cast<double>(minimum) || value > static_cast<double>(maximum))
    throw RuntimeError(kOverflow, __LINE__, "number out of range in " + path_);
  return static_cast<long>(value);
}

TextFileWriter::TextFileWriter(const std::string& path, Mode mode)
    : path_(resolveFileName(path)) {
  file_ = std::fopen(path_.c_str(), mode == Mode::kAppend ? "ab" : "wb");
  if (!file_) raiseFromErrno(errno, __LINE__, path);
}

TextFileWriter::~TextFileWriter() {
  if (file_) std::fclose(file_);
}

void TextFileWriter::write(std::string_view text) {
  if (!file_) raiseFromErrno(EBADF, __LINE__, path_);
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    raiseFromErrno(errno, __LINE__, path_);
}

void TextFileWriter::writeLine(std::string_view text) {
  write(text);
  write("\r\n");
}

void TextFileWriter::close() {
  if (!file_) return;
  std::FILE* f = file_;
  // Cleared before anything can throw, so neither a second close nor the destructor closes the
  // stream again.
  file_ = nullptr;
  bool failed = std::fflush(f) != 0;
  // Saved at once because fclose may change errno. fclose still runs after a failed flush to
  // release the stream, and the first error is the one reported.
  int err = errno;
  if (std::fclose(f) != 0 && !failed) {
    failed = true;
    err = errno;
  }
  if (failed) raiseFromErrno(err, __LINE__, path_);
}

}  // namespace zelmir::console
