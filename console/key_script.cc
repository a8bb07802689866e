/*
 * Reads key scripts into items and writes items back as script text. One Parser serves two ways of
 * reading: parseKeyScript takes the whole text at once, while KeyScriptReader parses a token when
 * an item is asked for and can report a position to resume from. An <ahead> yields no item but
 * sets a flag that the next key uses up, so the reader counts both from the <ahead>. mapKeyScript
 * supplies the text together with an owner that must live as long as the text is used.
 */
#include "console/key_script.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>

#include "console/cp437.h"
#include "console/key_names.h"

namespace zelmir::console {

namespace {

// Keeps a view of the text and references to the caller's items and error string, so all three
// must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, KeyScript& items, std::string& error)
      : text_(text), items_(items), error_(error) {}

  // Starts at a token of a script parsed before.
  void startAt(size_t offset, int line) {
    // An offset past the end is treated as the end. The line is taken on trust and not recounted,
    // so it must belong to the offset for messages to name the right line.
    pos_ = std::min(offset, text_.size());
    line_ = line;
  }

  bool run() {
    // Items from an earlier parse are dropped. After a fault the list still holds what was read
    // before it, so callers go by the return value.
    items_.clear();
    while (skipBlanks())
      if (!token()) return false;
    return atEnd();
  }

  // Parses the token at the position, appending its items. REQUIRES:
  // skipBlanks() was true.
  bool token() {
    const char c = text_[pos_];
    return c == '"' ? quoted() : c == '<' ? bracketed() : fail("unknown token", word());
  }
  // The end of the text is reached: false when an <ahead> has no key.
  bool atEnd() {
    if (ahead_) return fail("<ahead> without a key after it", "<ahead>");
    return true;
  }
  size_t pos() const { return pos_; }
  int line() const { return line_; }
  bool aheadPending() const { return ahead_; }

  // Skips whitespace and comments; false at the end of the text.
  bool skipBlanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        // A comment stops in front of its newline, so the line is counted here in that case too.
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


 private:
  std::string word() const {
    size_t end = pos_;
    while (end < text_.size() && !std::isspace(static_cast<unsigned char>(text_[end]))) ++end;
    return std::string(text_.substr(pos_, end - pos_));
  }

  bool fail(const std::string& message, const std::string& token) {
    // Returns false in all cases, which lets callers report and leave with one return statement.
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
      // Quoted text may run over several lines, so the line count has to be kept here as well as
      // in skipBlanks.
      if (text_[pos_] == '\n') ++line_;
      // decodeUtf8 moves pos_ on, so the start is kept for quoting the character in a message.
      size_t at = pos_;
      char32_t u;
      uint8_t byte;
      if (!decodeUtf8(text_, pos_, u))
        return fail("malformed UTF-8 in text", std::string(text_.substr(at, pos_ - at)));
      if (u == U'\n' || u == U'\t') {
        // A line break in quoted text is the Return key and a tab the Tab key. They are settled
        // before the code page lookup, so "ab", a line break and "c" give 97, 98, 13, 99.
        byte = u == U'\n' ? 13 : 9;
      } else if (!unicodeToCp437(u, byte)) {
        return fail("character not in code page 437", std::string(text_.substr(at, pos_ - at)));
      }
      pushKey(Key::plain(byte));
    }
    if (pos_ >= text_.size()) {
      // Goes back so that the message names the line where the text was opened, not the last line
      // of the script.
      line_ = startLine;
      return fail("text without closing quote", std::string(text_.substr(start, 20)));
    }
    ++pos_;
    return true;
  }

  bool bracketed() {
    size_t close = text_.find('>', pos_ + 1);
    // A name must close on its own line. Otherwise a forgotten '>' would swallow everything up to
    // the next one further down.
    size_t newline = text_.find('\n', pos_);
    if (close == std::string_view::npos || (newline != std::string_view::npos && newline < close))
      return fail("key name without closing '>'", word());
    std::string token(text_.substr(pos_, close + 1 - pos_));
    std::string inner(text_.substr(pos_ + 1, close - pos_ - 1));
    // The position moves past the token before its contents are checked, so after a fault it no
    // longer marks the token. KeyScriptReader::State keeps the start in group for that reason.
    pos_ = close + 1;

    std::istringstream parts(inner);
    std::string head, arg, extra;
    // Splitting at whitespace allows extra blanks, as in "<wait   5 >". The third word is read
    // only so that it can be refused.
    parts >> head >> arg >> extra;
    std::string lower;
    for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "snap" && arg.empty()) {
      // Neither this nor a wait uses up a pending <ahead>: in <ahead> <snap> "a" the mark still
      // goes to the a.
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
        // Checked before the cast, which would turn 256 into 0.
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
    // Fifteen digits stay below 10^15, so the sum cannot overflow the 64-bit number.
    if (s.empty() || s.size() > 15) return false;
    n = 0;
    for (char c : s) {
      // Signs are refused along with other characters, so the result is not negative.
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return true;
  }

  // A key; the first one after <ahead> is marked typed ahead.
  void pushKey(Key key) {
    items_.push_back(ahead_ ? ScriptItem::typedAhead(key) : ScriptItem::typed(key));
    // Cleared after one key, so in <ahead> "ab" the a is typed ahead and the b is not.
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

// What a reader works on: either a finished list (fromItems) or text parsed on demand into
// pending. The parser refers to produced and error in this same object, so a State must stay at
// its address; the reader holds it by pointer and can still be moved.
struct KeyScriptReader::State {
  State(std::string_view t, std::shared_ptr<const void> o)
      : owner(std::move(o)), text(t), parser(text, produced, error) {}

  // Parses the next token into `pending`; false at the end or at a fault.
  bool parseToken() {
    // The end and a fault are both final, so later calls do not parse again or change stop.
    if (ended) return false;
    if (!parser.skipBlanks()) {
      // At a fault the position stays on the <ahead> that has no key.
      stop = parser.atEnd() ? ScriptPosition{text.size(), 0, parser.line()} : group;
      ended = true;
      return false;
    }
    // The items of an <ahead> and the key it marks count from the <ahead>.
    if (!parser.aheadPending()) group = ScriptPosition{parser.pos(), 0, parser.line()};
    // The parser appends to this list and empties it only in run(), which is not used here.
    produced.clear();
    if (!parser.token()) {
      stop = group;  // the token at fault: read again from here, it fails again
      ended = true;
      return false;
    }
    for (const ScriptItem& item : produced) {
      // Items of one token share its offset and differ in taken. With "abc" at offset 10, the c
      // has offset 10 and taken 2: resuming parses from 10 again and drops two items.
      pending.emplace_back(item, group);
      ++group.taken;
    }
    return true;
  }

  bool fromItems = false;
  KeyScript items;  // fromItems: the whole script
  size_t next = 0;
  std::shared_ptr<const void> owner;
  std::string_view text;
  std::string error;
  KeyScript produced;  // the items of the token just parsed
  // Declared after text because its constructor copies that view, and members are initialised in
  // the order of declaration.
  Parser parser;
  std::deque<std::pair<ScriptItem, ScriptPosition>> pending;
  ScriptPosition group;
  bool ended = false;
  ScriptPosition stop;  // when ended: the end of the text, or the fault
};

KeyScriptReader::KeyScriptReader(KeyScript items) : state_(std::make_unique<State>("", nullptr)) {
  state_->fromItems = true;
  state_->items = std::move(items);
}

KeyScriptReader::KeyScriptReader(std::string_view text, ScriptPosition from,
                                 std::shared_ptr<const void> owner)
    : state_(std::make_unique<State>(text, std::move(owner))) {
  state_->parser.startAt(from.offset, from.line);
  // Drops the items of the first group that were already used. The peek ends the loop early if the
  // text has fewer.
  for (size_t i = 0; i < from.taken && peek(); ++i) pop();
}

// Defaulted here because destroying the unique_ptr needs the full State type. A reader that was
// moved from has no state and may only be assigned to or destroyed.
KeyScriptReader::KeyScriptReader(KeyScriptReader&&) noexcept = default;
KeyScriptReader& KeyScriptReader::operator=(KeyScriptReader&&) noexcept = default;
KeyScriptReader::~KeyScriptReader() = default;

const ScriptItem* KeyScriptReader::peek(size_t ahead) {
  State& s = *state_;
  if (s.fromItems) return s.next + ahead < s.items.size() ? &s.items[s.next + ahead] : nullptr;
  // One token can add no item (<ahead>), one, or many (quoted text), so this repeats until enough
  // are waiting. Adding at the end of the deque leaves pointers from earlier peeks valid; pop()
  // ends the one to the front item.
  while (s.pending.size() <= ahead)
    if (!s.parseToken()) return nullptr;
  return &s.pending[ahead].first;
}

void KeyScriptReader::pop() {
  State& s = *state_;
  if (s.fromItems) {
    if (s.next < s.items.size()) ++s.next;
  } else if (!s.pending.empty() || peek()) {
    s.pending.pop_front();
  }
}

ScriptPosition KeyScriptReader::position() {
  State& s = *state_;
  // For a finished list the offset is an item index, not a byte offset into text.
  if (s.fromItems) return ScriptPosition{s.next, 0, 1};
  // peek may parse a token to find the next item, so asking for the position can also bring up a
  // fault.
  if (peek()) return s.pending.front().second;
  return s.stop;
}

const std::string& KeyScriptReader::error() const { return state_->error; }

bool mapKeyScript(const std::string& path, std::string_view& text, std::shared_ptr<const void>& owner,
                  std::string& error) {
  // O_CLOEXEC keeps the descriptor out of a program started while it is open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read keys file " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    // Not a plain file (a pipe ...): read it whole.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    // The string sits in shared storage before the view is taken, so text stays valid as long as a
    // copy of owner exists.
    auto bytes = std::make_shared<const std::string>(all.str());
    text = *bytes;
    owner = bytes;
    return true;
  }
  const auto size = static_cast<size_t>(info.st_size);
  // mmap refuses a length of zero, so an empty file is answered here with an empty view and no
  // owner.
  if (size == 0) {
    close(fd);
    text = {};
    owner.reset();
    return true;
  }
  void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // Saved at once because close can change errno. The mapping itself stays usable after the
  // descriptor is closed.
  const int err = errno;
  close(fd);
  if (map == MAP_FAILED) {
    error = "cannot read keys file " + path + ": " + std::strerror(err);
    return false;
  }
  // munmap needs the length again, so the deleter carries it. The mapping goes when the last copy
  // of owner does, and text must not be used after that.
  owner = std::shared_ptr<const void>(map, [size](const void* p) { munmap(const_cast<void*>(p), size); });
  text = std::string_view(static_cast<const char*>(map), size);
  return true;
}

// Writes one item to a line in a form parseKeyScript reads back. A from past the end gives an
// empty string.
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
          // A key without a name is written by number, for example <Scan 76>. The parser ignores
          // the case of that word.
          out += name.empty() ? "<Scan " + std::to_string(item.key.scan) + ">" : "<" + name + ">";
        } else if (item.key.code >= 32 && item.key.code < 127 && item.key.code != '"' &&
                   item.key.code != '\\') {
          // The quote and the backslash were excluded above, so no escape is needed here; they
          // come out as <Code 34> and <Code 92>.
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
