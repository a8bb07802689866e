#include "console/key_script.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "console/cp437.h"
#include "console/key_names.h"

namespace zelmir::console {

namespace {

class Parser {
 public:
  Parser(std::string_view text, KeyScript& items, std::string& error)
      : text_(text), items_(items), error_(error) {}

  bool run() {
    items_.clear();
    while (skipBlanks()) {
      char c = text_[pos_];
      bool ok = c == '"' ? quoted() : c == '<' ? bracketed() : fail("unknown token", word());
      if (!ok) return false;
    }
    if (ahead_) return fail("<ahead> without a key after it", "<ahead>");
    return true;
  }

 private:
  // Skips whitespace and comments; false at the end of the text.
  bool skipBlanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else {
        return true;
      }
    }
    return false;
  }

  std::string word() const {
    size_t end = pos_;
    while (end < text_.size() && !std::isspace(static_cast<unsigned char>(text_[end]))) ++end;
    return std::string(text_.substr(pos_, end - pos_));
  }

  bool fail(const std::string& message, const std::string& token) {
    error_ = "line " + std::to_string(line_) + ": " + message + ": " + token;
    return false;
  }

  bool quoted() {
    size_t start = pos_++;
    int startLine = line_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      if (text_[pos_] == '\\') {
        if (pos_ + 1 >= text_.size()) break;
        char e = text_[pos_ + 1];
        if (e != '"' && e != '\\')
          return fail("unknown escape in text", std::string(text_.substr(pos_, 2)));
        pushKey(Key::plain(static_cast<uint8_t>(e)));
        pos_ += 2;
        continue;
      }
      if (text_[pos_] == '\n') ++line_;
      size_t at = pos_;
      char32_t u;
      uint8_t byte;
      if (!decodeUtf8(text_, pos_, u))
        return fail("malformed UTF-8 in text", std::string(text_.substr(at, pos_ - at)));
      if (u == U'\n' || u == U'\t') {
        byte = u == U'\n' ? 13 : 9;
      } else if (!unicodeToCp437(u, byte)) {
        return fail("character not in code page 437", std::string(text_.substr(at, pos_ - at)));
      }
      pushKey(Key::plain(byte));
    }
    if (pos_ >= text_.size()) {
      line_ = startLine;
      return fail("text without closing quote", std::string(text_.substr(start, 20)));
    }
    ++pos_;
    return true;
  }

  bool bracketed() {
    size_t close = text_.find('>', pos_ + 1);
    size_t newline = text_.find('\n', pos_);
    if (close == std::string_view::npos || (newline != std::string_view::npos && newline < close))
      return fail("key name without closing '>'", word());
    std::string token(text_.substr(pos_, close + 1 - pos_));
    std::string inner(text_.substr(pos_ + 1, close - pos_ - 1));
    pos_ = close + 1;

    std::istringstream parts(inner);
    std::string head, arg, extra;
    parts >> head >> arg >> extra;
    std::string lower;
    for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "snap" && arg.empty()) {
      items_.push_back(ScriptItem::snap());
      return true;
    }
    if (lower == "ahead" && arg.empty()) {
      if (ahead_) return fail("<ahead> without a key after it", token);
      ahead_ = true;
      return true;
    }
    if (lower == "wait" || lower == "code" || lower == "scan") {
      int64_t n;
      if (!extra.empty() || !number(arg, n)) return fail("expected one whole number", token);
      if (lower == "wait") {
        items_.push_back(ScriptItem::wait(n));
      } else {
        if (n > 255) return fail("code above 255", token);
        uint8_t b = static_cast<uint8_t>(n);
        pushKey(lower == "code" ? Key::plain(b) : Key::extended(b));
      }
      return true;
    }
    if (!arg.empty()) return fail("unknown key name", token);
    auto key = keyFromName(head);
    if (!key) return fail("unknown key name", token);
    pushKey(*key);
    return true;
  }

  // A whole number of at most 15 digits (far beyond any useful wait).
  static bool number(const std::string& s, int64_t& n) {
    if (s.empty() || s.size() > 15) return false;
    n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return true;
  }

  // A key; the first one after <ahead> is marked typed ahead.
  void pushKey(Key key) {
    items_.push_back(ahead_ ? ScriptItem::typedAhead(key) : ScriptItem::typed(key));
    ahead_ = false;
  }

  std::string_view text_;
  KeyScript& items_;
  std::string& error_;
  size_t pos_ = 0;
  int line_ = 1;
  bool ahead_ = false;  // an <ahead> waits for its key
};

}  // namespace

bool parseKeyScript(std::string_view text, KeyScript& items, std::string& error) {
  return Parser(text, items, error).run();
}

bool loadKeyScript(const std::string& path, KeyScript& items, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read keys file " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!parseKeyScript(text.str(), items, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::string formatKeyScript(const KeyScript& items, size_t from) {
  std::string out;
  for (size_t i = from; i < items.size(); ++i) {
    const ScriptItem& item = items[i];
    switch (item.kind) {
      case ScriptItem::Kind::kSnap: out += "<snap>"; break;
      case ScriptItem::Kind::kWait: out += "<wait " + std::to_string(item.seconds) + ">"; break;
      case ScriptItem::Kind::kKey:
        if (item.ahead) out += "<ahead> ";
        if (item.key.isExtended()) {
          std::string name = keyName(item.key);
          out += name.empty() ? "<Scan " + std::to_string(item.key.scan) + ">" : "<" + name + ">";
        } else if (item.key.code >= 32 && item.key.code < 127 && item.key.code != '"' &&
                   item.key.code != '\\') {
          out += '"';
          out += static_cast<char>(item.key.code);
          out += '"';
        } else {
          // Control and CP437 bytes go by number, so the text stays ASCII.
          out += "<Code " + std::to_string(item.key.code) + ">";
        }
        break;
    }
    out += '\n';
  }
  return out;
}

}  // namespace zelmir::console
