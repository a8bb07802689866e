/*
 * Turns keyed ORLA files into text and back, and plays scripted requests against the ORLA service.
 * main picks the command from its words. dump and run send their requests through call into
 * OrlaService, each with a single OrlaRequest, so that what opening leaves there, such as the key
 * length, is at hand when keys are written. load works on OrlaFile directly and creates nothing
 * until its whole input has been checked. escapeKey and unescapeKey carry a key through text as
 * one word without blanks, which the splitting of lines at white space relies on.
 */
#include "tools/orla_tool.h"

#include <charconv>
#include <filesystem>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>

#include "console/file_names.h"
#include "orla/orla_file.h"
#include "orla/request_block.h"
#include "orla/service.h"

namespace zelmir::orla::tool {
namespace {

constexpr int16_t kToolChannel = 1;
const char kHex[] = "0123456789abcdef";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The number must fill the whole text: "", "+5" and "12x" are refused, as is a value too large for
// a long.
bool parseNumber(std::string_view text, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Checks the range before the cast, so 70000 is refused instead of wrapping to 4464. run also
// reads channel numbers with it, since they are 16-bit as well.
bool parseRecord(std::string_view text, int16_t& record) {
  long value = 0;
  if (!parseNumber(text, value) || value < INT16_MIN || value > INT16_MAX) return false;
  record = static_cast<int16_t>(value);
  return true;
}

// One request, prepared as ORLA3 prepares it.
int16_t call(OrlaRequest& r, int16_t function, int16_t channel, const std::string& key = "",
             int16_t record = 0) {
  // Sets just these four fields. File name, key length and duplicate flag stay as the caller or an
  // earlier request left them, so they must be set before a create or an open.
  r.functionCode = function;
  r.channel = channel;
  setKey(r.keyIn, key);
  r.recordIn = record;
  OrlaService(r);
  return r.errorCode;
}

// An error code as the tool's messages give it: its name, then its number.
std::string described(int16_t code) {
  // Two codes share the text "damaged header"; the number added below tells them apart. A code not
  // in the table comes out as "error (N)".
  static const std::map<int16_t, const char*> names = {
      {err::kUnknownFunction, "unknown function"},
      {err::kCorruptHeader, "damaged header"},
      {err::kChannelInUse, "channel in use"},
      {err::kNotFound, "key not found"},
      {err::kNotOrlaFile, "not an ORLA file"},
      {err::kBadKeyLength, "bad key length"},
      {err::kCorruptHeaderLater, "damaged header"},
      {err::kBadNextRecord, "bad next record number"},
      {err::kDuplicateKey, "key already on file"},
      {err::kChannelNotOpen, "channel not open"},
      {err::kCreateFailed, "cannot be created"},
      {err::kTooManyLevels, "too many equal keys"},
      {err::kDeleteNotFound, "key not on file for deletion"},
      {err::kNoFreeChannel, "no free channel"},
      {err::kBadDupFlag, "bad duplicate flag"},
      {err::kBadPosition, "bad file position"},
      {err::kCreateWriteError, "write failed while creating"},
      {err::kOpenReadError, "read failed while opening"},
      {err::kOpenFailed, "file not found"},
      {err::kReadError, "read failed"},
      {err::kWriteError, "write failed"},
      {err::kLocked, "file locked"},
  };
  const auto it = names.find(code);
  return std::string(it == names.end() ? "error" : it->second) + " (" + std::to_string(code) + ")";
}

// The rest of a reply line after its code: the leading blank makes "0" into "0 A 1".
std::string found(const OrlaRequest& r) {
  return " " + escapeKey(keyText(r.keyOut, r.keyLength)) + " " + std::to_string(r.recordOut);
}

}  // namespace

std::string escapeKey(std::string_view key) {
  const size_t end = key.find_last_not_of('\0');
  // An empty key and one of nothing but code 0 both end here. They need a visible form, or the
  // line would lack its key field.
  if (end == std::string_view::npos) return "\\x00";
  std::string text;
  for (unsigned char c : key.substr(0, end + 1)) {
    // The blank (0x20) lies outside the range on purpose: written as itself it would split the key
    // in two when the line is read back.
    if (c >= 0x21 && c <= 0x7e && c != '\\') {
      text += static_cast<char>(c);
    } else {
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 15];
    }
  }
  return text;
}

bool unescapeKey(std::string_view text, std::string& key) {
  // Collected apart from key, so that a refusal halfway leaves the caller's key alone.
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      if (text.size() - i < 4 || text[i + 1] != 'x') return false;
      const int hi = hexValue(text[i + 2]), lo = hexValue(text[i + 3]);
      if (hi < 0 || lo < 0) return false;
      bytes += static_cast<char>(hi * 16 + lo);
      // Together with the loop's own step this passes the four characters of \xHH.
      i += 3;
    } else if (c >= 0x21 && c <= 0x7e) {
      bytes += static_cast<char>(c);
    } else {
      return false;
    }
  }
  key = std::move(bytes);
  return true;
}

int dump(const std::string& file, std::ostream& out, std::ostream& err) {
  OrlaRequest r;
  setFileName(r, file);
  if (const int16_t e = call(r, fn::kOpen, kToolChannel); e != 0) {
    err << "orla: " << file << ": open failed: " << described(e) << "\n";
    return 1;
  }
  out << "keylength=" << r.keyLength << " dup=" << r.dupFlag << "\n";
  int16_t e = 0;
  // The first call asks for the first entry, later ones for the next, until a code other than 0
  // comes. That code is kept in e because the close below overwrites the one in r.
  for (int16_t f = fn::kFirst; (e = call(r, f, kToolChannel)) == 0; f = fn::kNext)
    out << escapeKey(keyText(r.keyOut, r.keyLength)) << " " << r.recordOut << "\n";
  call(r, fn::kClose, kToolChannel);
  // Running out of entries is the normal end, also for an empty file, which gives just the header
  // line. Before :: the name err means the namespace, not the stream parameter.
  if (e != err::kNotFound) {
    err << "orla: " << file << ": read failed: " << described(e) << "\n";
    return 1;
  }
  return 0;
}

int load(const std::string& file, std::istream& in, std::ostream& err) {
  // The service resolves names without regard to case: a file that differs
  // only in case is the same file, and creating would empty it.
  std::error_code ec;
  const std::string existing = console::resolveFileName(file);
  // exists follows links and so misses one whose target is gone; is_symlink catches that case.
  if (std::filesystem::exists(existing, ec) || std::filesystem::is_symlink(existing, ec)) {
    err << "orla: " << file << ": already exists\n";
    return 1;
  }
  std::string line;
  long keyLength = 0;
  char dup = 0;
  if (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream header(line);
    std::string length, flag;
    header >> length >> flag;
    // dup stays 0 unless both words have the right shape, and that marks a bad header below. The
    // letter after "dup=" is not judged here: "dup=X" passes and is left to create.
    if (length.rfind("keylength=", 0) == 0 && flag.size() == 5 && flag.rfind("dup=", 0) == 0 &&
        parseNumber(std::string_view(length).substr(10), keyLength))
      dup = flag[4];
  }
  if (!dup) {
    err << "orla: line 1: expected \"keylength=N dup=U\" or \"dup=D\"\n";
    return 1;
  }
  // Every entry is read and checked first; the new file is then written in
  // one transaction, since it is complete only at the end anyway.
  std::vector<OrlaFile::Entry> entries;
  std::vector<int> lineNumbers;
  for (int number = 2; std::getline(in, line); ++number) {
    // The splitting below would pass over a carriage return anyway; taking it off lets an empty
    // line ending in CR LF count as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string keyField, recordField, extra;
    fields >> keyField >> recordField >> extra;
    OrlaFile::Entry entry;
    if (!extra.empty() || !unescapeKey(keyField, entry.key) || !parseRecord(recordField, entry.record)) {
      err << "orla: line " << number << ": expected KEY RECORD\n";
      return 1;
    }
    // Trailing code 0 is the key's filling; anything past the key length
    // would be cut off, so it is refused.
    const size_t used = entry.key.find_last_not_of('\0') + 1;
    // A key length outside 1..kKeyWidth is not applied to the keys; create is left to report it.
    if (keyLength > 0 && keyLength <= kKeyWidth && used > static_cast<size_t>(keyLength)) {
      err << "orla: line " << number << ": key longer than the key length " << keyLength << "\n";
      return 1;
    }
    // Brings the key to exactly the key length: with length 3, "A" gains two code-0 bytes, and "A"
    // with four of them loses two.
    if (keyLength > 0 && keyLength <= kKeyWidth) entry.key.resize(static_cast<size_t>(keyLength), '\0');
    entries.push_back(std::move(entry));
    lineNumbers.push_back(number);
  }
  std::unique_ptr<OrlaFile> created;
  // Lengths far out of range are passed as 0, since narrowing a long to int could turn a huge
  // number into an acceptable length.
  if (const int16_t e = OrlaFile::create(existing, static_cast<int>(keyLength < 0 || keyLength > 1000 ? 0 : keyLength),
                                         dup, "", created);
      e != 0) {
    err << "orla: " << file << ": create failed: " << described(e) << "\n";
    return 1;
  }
  size_t failed = 0;
  const int16_t e = created->addAll(entries, failed);
  // The object must be gone before removeOrlaFile below deletes the file it works on.
  created.reset();
  if (e == 0) return 0;
  // failed is an index into entries, which lineNumbers turns into an input line; an index past the
  // end means the fault belongs to no single entry.
  if (failed < entries.size()) err << "orla: line " << lineNumbers[failed] << ": add failed: " << described(e) << "\n";
  else err << "orla: " << file << ": write failed: " << described(e) << "\n";
  removeOrlaFile(existing);
  return 1;
}

// Answers each non-empty line with one line: the service's code, with the entry found where there
// is one, or "? bad request:" and the line itself. Error codes from the service are ordinary
// results and do not affect the exit status. Channels still open at the end of the input are not
// closed here.
int run(std::istream& in, std::ostream& out) {
  // The three tables group operations by the words they take: searches a key, steps nothing more,
  // changes a key and a record number. A new operation of one of these shapes needs just a table
  // entry.
  static const std::map<std::string, int16_t> kSearches = {
      {"SK", fn::kFindKey}, {"SG", fn::kSearch}, {"FN", fn::kFindAfter}, {"14", fn::kFindBefore}};
  static const std::map<std::string, int16_t> kSteps = {
      {"SN", fn::kNext}, {"SP", fn::kPrevious}, {"SF", fn::kFirst}, {"SL", fn::kLast}};
  static const std::map<std::string, int16_t> kChanges = {
      {"SA", fn::kAdd}, {"SD", fn::kDelete}, {"15", fn::kRewrite}};
  OrlaRequest r;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> t;
    for (std::string word; fields >> word;) t.push_back(word);
    if (t.empty()) continue;
    const std::string& op = t[0];
    int16_t channel = 0;
    std::string key;
    int16_t record = 0;
    // The size test comes first, as "13" has no second word.
    const bool hasChannel = t.size() >= 2 && parseRecord(t[1], channel);
    bool ok = true;
    std::string result;
    if (op == "13" && t.size() == 1) {
      result = std::to_string(call(r, fn::kCloseAll, 0));
    } else if (op == "CL" && hasChannel && t.size() == 2) {
      result = std::to_string(call(r, fn::kClose, channel));
    } else if (op == "OC" && hasChannel && t.size() == 5) {
      long length = 0;
      ok = parseNumber(t[3], length) && t[4].size() == 1;
      if (ok) {
        setFileName(r, t[2]);
        // An unfitting length becomes 0 instead of wrapping: 65540 would otherwise turn into 4.
        r.keyLength = static_cast<int16_t>(length < INT16_MIN || length > INT16_MAX ? 0 : length);
        r.dupFlag = t[4][0];
        result = std::to_string(call(r, fn::kCreate, channel));
      }
    } else if (op == "OO" && hasChannel && t.size() == 3) {
      setFileName(r, t[2]);
      const int16_t e = call(r, fn::kOpen, channel);
      result = std::to_string(e);
      // A successful open also reports flag and key length, as in "0 U 4".
      if (e == 0) result += " " + std::string(1, r.dupFlag) + " " + std::to_string(r.keyLength);
    } else if (kSearches.count(op) && hasChannel && t.size() == 3) {
      ok = unescapeKey(t[2], key);
      if (ok) {
        const int16_t e = call(r, kSearches.at(op), channel, key);
        result = std::to_string(e) + (e == 0 ? found(r) : "");
      }
    } else if (kSteps.count(op) && hasChannel && t.size() == 2) {
      const int16_t e = call(r, kSteps.at(op), channel);
      result = std::to_string(e) + (e == 0 ? found(r) : "");
    } else if (kChanges.count(op) && hasChannel && t.size() == 4) {
      ok = unescapeKey(t[2], key) && parseRecord(t[3], record);
      if (ok) result = std::to_string(call(r, kChanges.at(op), channel, key, record));
    } else {
      ok = false;
    }
    out << (ok ? result : "? bad request: " + line) << "\n";
  }
  return 0;
}

int main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err) {
  if (args.size() == 2 && args[0] == "dump") return dump(args[1], out, err);
  if (args.size() == 2 && args[0] == "load") return load(args[1], in, err);
  if (args.size() == 1 && args[0] == "run") return run(in, out);
  err << "usage: orla dump FILE | orla load FILE < DUMP | orla run < REQUESTS\n";
  return 2;
}

}  // namespace zelmir::orla::tool
