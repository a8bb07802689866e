#include "tools/orla_tool.h"

#include <charconv>
#include <filesystem>
#include <istream>
#include <map>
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

bool parseNumber(std::string_view text, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

bool parseRecord(std::string_view text, int16_t& record) {
  long value = 0;
  if (!parseNumber(text, value) || value < INT16_MIN || value > INT16_MAX) return false;
  record = static_cast<int16_t>(value);
  return true;
}

// One request, prepared as ORLA3 prepares it.
int16_t call(OrlaRequest& r, int16_t function, int16_t channel, const std::string& key = "",
             int16_t record = 0) {
  r.functionCode = function;
  r.channel = channel;
  setKey(r.keyIn, key);
  r.recordIn = record;
  OrlaService(r);
  return r.errorCode;
}

std::string found(const OrlaRequest& r) {
  return " " + escapeKey(keyText(r.keyOut, r.keyLength)) + " " + std::to_string(r.recordOut);
}

}  // namespace

std::string escapeKey(std::string_view key) {
  const size_t end = key.find_last_not_of('\0');
  if (end == std::string_view::npos) return "\\x00";
  std::string text;
  for (unsigned char c : key.substr(0, end + 1)) {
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
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      if (text.size() - i < 4 || text[i + 1] != 'x') return false;
      const int hi = hexValue(text[i + 2]), lo = hexValue(text[i + 3]);
      if (hi < 0 || lo < 0) return false;
      bytes += static_cast<char>(hi * 16 + lo);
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
    err << "orla: " << file << ": open failed, error " << e << "\n";
    return 1;
  }
  out << "keylength=" << r.keyLength << " dup=" << r.dupFlag << "\n";
  int16_t e = 0;
  for (int16_t f = fn::kFirst; (e = call(r, f, kToolChannel)) == 0; f = fn::kNext)
    out << escapeKey(keyText(r.keyOut, r.keyLength)) << " " << r.recordOut << "\n";
  call(r, fn::kClose, kToolChannel);
  if (e != err::kNotFound) {
    err << "orla: " << file << ": read failed, error " << e << "\n";
    return 1;
  }
  return 0;
}

int load(const std::string& file, std::istream& in, std::ostream& err) {
  // The service resolves names without regard to case: a file that differs
  // only in case is the same file, and creating would empty it.
  std::error_code ec;
  const std::string existing = console::resolveFileName(file);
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
    if (length.rfind("keylength=", 0) == 0 && flag.size() == 5 && flag.rfind("dup=", 0) == 0 &&
        parseNumber(std::string_view(length).substr(10), keyLength))
      dup = flag[4];
  }
  if (!dup) {
    err << "orla: line 1: expected \"keylength=N dup=U\" or \"dup=D\"\n";
    return 1;
  }
  OrlaRequest r;
  setFileName(r, file);
  r.keyLength = static_cast<int16_t>(keyLength < 0 || keyLength > 1000 ? 0 : keyLength);
  r.dupFlag = dup;
  if (const int16_t e = call(r, fn::kCreate, kToolChannel); e != 0) {
    err << "orla: " << file << ": create failed, error " << e << "\n";
    return 1;
  }
  int status = 0;
  for (int number = 2; status == 0 && std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string keyField, recordField, extra;
    fields >> keyField >> recordField >> extra;
    std::string key;
    int16_t record = 0;
    if (!extra.empty() || !unescapeKey(keyField, key) || !parseRecord(recordField, record)) {
      err << "orla: line " << number << ": expected KEY RECORD\n";
      status = 1;
    } else if (const int16_t e = call(r, fn::kAdd, kToolChannel, key, record); e != 0) {
      err << "orla: line " << number << ": add failed, error " << e << "\n";
      status = 1;
    }
  }
  call(r, fn::kClose, kToolChannel);
  if (status != 0) removeOrlaFile(file);
  return status;
}

int run(std::istream& in, std::ostream& out) {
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
        r.keyLength = static_cast<int16_t>(length < INT16_MIN || length > INT16_MAX ? 0 : length);
        r.dupFlag = t[4][0];
        result = std::to_string(call(r, fn::kCreate, channel));
      }
    } else if (op == "OO" && hasChannel && t.size() == 3) {
      setFileName(r, t[2]);
      const int16_t e = call(r, fn::kOpen, channel);
      result = std::to_string(e);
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
