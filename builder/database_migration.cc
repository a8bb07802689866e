#include "builder/database_migration.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "console/cp437.h"

namespace zelmir::builder {

using dictionary::DbfField;

namespace {

constexpr size_t kBlock = 32;
constexpr char kHeaderEnd = '\x0d';
constexpr char kEndOfFile = '\x1a';
constexpr size_t kShownText = 40;

int byteAt(const std::string& s, size_t pos) { return static_cast<unsigned char>(s[pos]); }
long wordAt(const std::string& s, size_t pos) { return byteAt(s, pos) | byteAt(s, pos + 1) << 8; }

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trimRight(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

std::string trim(const std::string& s) {
  const size_t begin = s.find_first_not_of(' ');
  return begin == std::string::npos ? "" : trimRight(s.substr(begin));
}

bool blank(const std::string& s) { return s.find_first_not_of(std::string(" \0", 2)) == std::string::npos; }

// A stored value as a message shows it: quoted, readable, cut when long.
std::string shown(const std::string& value) {
  std::string text = trim(value);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = '?';
  const bool cut = text.size() > kShownText;
  if (cut) text.resize(kShownText);
  return "\"" + console::cp437ToUtf8(text) + (cut ? "...\"" : "\"");
}

std::string typeText(const DbfField& f) {
  std::string t(1, f.letter);
  t += " " + std::to_string(f.width);
  if (f.decimals > 0) t += "." + std::to_string(f.decimals);
  return t;
}

// A number as dBASE stores it: optional sign, digits, optional point and
// digits. False for any other text.
struct Number {
  bool negative = false;
  std::string whole;     // without leading zeros; "" for zero
  std::string fraction;  // without trailing zeros
};

bool parseNumber(const std::string& text, Number& out) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) out.negative = text[i++] == '-';
  std::string whole, fraction;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) whole += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) fraction += text[i++];
  }
  if (i != text.size() || (whole.empty() && fraction.empty())) return false;
  out.whole = whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
  out.fraction = fraction.substr(0, fraction.find_last_not_of('0') + 1);
  if (fraction.find_first_not_of('0') == std::string::npos) out.fraction.clear();
  if (out.whole.empty() && out.fraction.empty()) out.negative = false;
  return true;
}

// The number in a field of `width` and `decimals`, right-aligned; nothing
// when it does not fit or would lose decimals.
std::optional<std::string> formatNumber(const Number& n, int width, int decimals) {
  if (static_cast<int>(n.fraction.size()) > decimals) return std::nullopt;
  std::string text = (n.negative ? "-" : "") + (n.whole.empty() ? "0" : n.whole);
  if (decimals > 0) text += "." + n.fraction + std::string(decimals - n.fraction.size(), '0');
  if (static_cast<int>(text.size()) > width) return std::nullopt;
  return std::string(width - text.size(), ' ') + text;
}

bool validDate(const std::string& t) {
  if (t.size() != 8) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(4, 2)), d = std::stoi(t.substr(6, 2));
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12 || d < 1 || d > days[m - 1]) return false;
  return m != 2 || d < 29 || (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
}

std::string padded(const std::string& text, int width) { return text + std::string(width - text.size(), ' '); }

// The old value in the new field, or why it cannot be carried.
std::string convert(const std::string& value, const DbfField& from, const DbfField& to, std::string& out) {
  out.assign(to.width, ' ');
  if (blank(value)) return "";
  const std::string text = trimRight(value);
  const std::string bare = trim(value);
  const std::string width = std::to_string(to.width);
  switch (to.letter) {
    case 'C':
      if (from.letter == 'C' || from.letter == 'D' || from.letter == 'L') {
        const std::string& carried = from.letter == 'C' ? text : bare;
        if (static_cast<int>(carried.size()) > to.width) return "is longer than " + width + " characters";
        out = padded(carried, to.width);
        return "";
      }
      if (from.letter == 'N') {
        if (static_cast<int>(bare.size()) > to.width) return "is longer than " + width + " characters";
        out = padded(bare, to.width);
        return "";
      }
      break;
    case 'N':
      if (from.letter == 'N' || from.letter == 'C') {
        Number n;
        if (!parseNumber(bare, n)) return "is no number";
        const std::optional<std::string> f = formatNumber(n, to.width, to.decimals);
        if (!f) return "does not fit in " + typeText(to);
        out = *f;
        return "";
      }
      break;
    case 'D':
      if (from.letter == 'D' || from.letter == 'C') {
        if (!validDate(bare)) return "is no date (YYYYMMDD)";
        out = bare;
        return "";
      }
      break;
    case 'L':
      if (from.letter == 'L' || from.letter == 'C') {
        const std::string letter = upper(bare);
        if (letter == "?") return "";
        if (letter.size() != 1 || std::string("TFYN").find(letter) == std::string::npos) return "is no logical value";
        out = letter;
        return "";
      }
      break;
    case 'M':
      if (from.letter == 'M') {
        out = value;
        return "";
      }
      break;
  }
  return "cannot become " + typeText(to) + " (it is " + typeText(from) + ")";
}

struct OldFile {
  long count = 0;
  size_t headerLength = 0;
  size_t recordLength = 0;  // with the deletion flag
  std::vector<DbfField> fields;
  std::vector<size_t> offsets;  // of each field within a record
};

std::string readOld(const std::string& bytes, OldFile& out) {
  if (bytes.size() < kBlock) return "too short for a header";
  out.count = wordAt(bytes, 4) | wordAt(bytes, 6) << 16;
  out.headerLength = static_cast<size_t>(wordAt(bytes, 8));
  out.recordLength = static_cast<size_t>(wordAt(bytes, 10));
  if (out.headerLength < 2 * kBlock || out.recordLength < 2 || bytes.size() < out.headerLength)
    return "its header is damaged";
  size_t offset = 1;
  for (size_t at = kBlock; at + kBlock <= out.headerLength && bytes[at] != kHeaderEnd; at += kBlock) {
    DbfField f;
    const std::string name = bytes.substr(at, 10);
    f.name = name.substr(0, name.find('\0'));
    f.letter = bytes[at + 11];
    f.width = byteAt(bytes, at + 16);
    f.decimals = byteAt(bytes, at + 17);
    out.fields.push_back(f);
    out.offsets.push_back(offset);
    offset += static_cast<size_t>(f.width);
  }
  if (offset != out.recordLength) return "its fields do not add up to its record length";
  if (bytes.size() < out.headerLength + out.recordLength * static_cast<size_t>(out.count))
    return "it holds fewer records than its header counts";
  return "";
}

}  // namespace

std::string planMigration(const std::string& old, const std::vector<DbfField>& fields,
                          const dictionary::DbfDate& updated, MigrationPlan& out) {
  OldFile o;
  const std::string problem = readOld(old, o);
  if (!problem.empty()) return problem;
  MigrationPlan plan;
  // Where each new field comes from (-1: nowhere, it starts blank).
  std::vector<int> source(fields.size(), -1);
  std::vector<bool> used(o.fields.size(), false);
  for (size_t n = 0; n < fields.size(); ++n) {
    for (size_t i = 0; i < o.fields.size(); ++i)
      if (!used[i] && upper(o.fields[i].name) == upper(fields[n].name)) {
        source[n] = static_cast<int>(i);
        used[i] = true;
        break;
      }
    if (source[n] < 0) {
      plan.changes.push_back(fields[n].name + " added");
    } else {
      const DbfField& was = o.fields[static_cast<size_t>(source[n])];
      if (typeText(was) != typeText(fields[n]))
        plan.changes.push_back(fields[n].name + " " + typeText(was) + " -> " + typeText(fields[n]));
    }
  }
  for (size_t i = 0; i < o.fields.size(); ++i)
    if (!used[i]) plan.changes.push_back(o.fields[i].name + " removed");

  std::string bytes = dictionary::dbfEmptyFile(fields, updated);
  bytes.pop_back();  // the end-of-file mark follows the records
  size_t newLength = 1;
  for (const DbfField& f : fields) newLength += static_cast<size_t>(f.width);
  bytes.reserve(bytes.size() + newLength * static_cast<size_t>(o.count) + 1);
  for (long r = 0; r < o.count; ++r) {
    const std::string record = old.substr(o.headerLength + o.recordLength * static_cast<size_t>(r), o.recordLength);
    const std::string where = "record " + std::to_string(r + 1) + ": ";
    std::string carried(1, record[0] == '*' ? '*' : ' ');
    for (size_t n = 0; n < fields.size(); ++n) {
      std::string value(static_cast<size_t>(fields[n].width), ' ');
      if (source[n] >= 0) {
        const size_t i = static_cast<size_t>(source[n]);
        const std::string stored = record.substr(o.offsets[i], static_cast<size_t>(o.fields[i].width));
        const std::string why = convert(stored, o.fields[i], fields[n], value);
        if (!why.empty()) plan.losses.push_back(where + fields[n].name + " " + shown(stored) + " " + why);
      }
      carried += value;
    }
    for (size_t i = 0; i < o.fields.size(); ++i) {
      if (used[i]) continue;
      const std::string stored = record.substr(o.offsets[i], static_cast<size_t>(o.fields[i].width));
      // A memo field without a text holds blanks or zeros.
      const bool empty = o.fields[i].letter == 'M' ? trim(stored).find_first_not_of('0') == std::string::npos
                                                   : blank(stored);
      if (!empty)
        plan.losses.push_back(where + o.fields[i].name + " " +
                              (o.fields[i].letter == 'M' ? std::string("holds a memo text") : shown(stored)) +
                              " and is no longer a field");
    }
    bytes += carried;
  }
  const size_t end = o.headerLength + o.recordLength * static_cast<size_t>(o.count);
  const std::string rest = old.substr(end);
  if (rest.find_first_not_of(kEndOfFile) != std::string::npos)
    plan.losses.push_back(std::to_string(rest.size()) + " bytes after the " + std::to_string(o.count) +
                          " records its header counts");
  bytes += kEndOfFile;
  // The record count, low byte first.
  for (int b = 0; b < 4; ++b) bytes[4 + b] = static_cast<char>(static_cast<unsigned long>(o.count) >> (8 * b) & 0xff);
  plan.records = o.count;
  plan.bytes = std::move(bytes);
  out = std::move(plan);
  return "";
}

}  // namespace zelmir::builder
