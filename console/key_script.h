// A key script: what a headless run types, how long it lets the clock run
// and when it records the screen. The text is whitespace-separated tokens:
//
//   "text"          types its characters (\" and \\ escape; UTF-8 in the
//                   script becomes the CP437 byte of the character)
//   <Enter> <Esc> <Tab> <BS> <Up> <Down> <Left> <Right> <Home> <End> <PgUp>
//   <PgDn> <Ins> <Del> <F1>..<F12> <Shift-F1> <Ctrl-F1> <Alt-F1> <Alt-X>
//   <Ctrl-X> ...    one key each (names as in key_names.h, any case)
//   <Code N>        the one-byte key N (0..255);  <Scan N>  the key 0/N
//   <wait N>        N seconds pass on the clock (N a whole number)
//   <snap>          the screen goes to the dump when the program next waits
//                   for a key
//   <ahead>         the next key is typed ahead: it is already waiting when
//                   the program looks (a print's interrupt check sees it)
//   # ...           a comment to the end of the line
//
// Parsing never throws: a fault comes back with its line and token.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace zelmir::console {

struct ScriptItem {
  enum class Kind { kKey, kWait, kSnap };
  Kind kind = Kind::kKey;
  Key key;              // kKey
  int64_t seconds = 0;  // kWait
  bool ahead = false;   // kKey: typed before the program asks

  static ScriptItem typed(Key k) { return {Kind::kKey, k, 0, false}; }
  static ScriptItem typedAhead(Key k) { return {Kind::kKey, k, 0, true}; }
  static ScriptItem wait(int64_t s) { return {Kind::kWait, {}, s, false}; }
  static ScriptItem snap() { return {Kind::kSnap, {}, 0, false}; }
  bool operator==(const ScriptItem&) const = default;
};

using KeyScript = std::vector<ScriptItem>;

// Parses script text. Returns true with the items; false with error set to
// "line L: MESSAGE: TOKEN" and items unspecified.
bool parseKeyScript(std::string_view text, KeyScript& items, std::string& error);

// Reads and parses a script file. Returns false with error set when the file
// cannot be read ("cannot read keys file NAME: REASON") or does not parse
// ("NAME: line L: ...").
bool loadKeyScript(const std::string& path, KeyScript& items, std::string& error);

// Script text that parses back to items[from..]: one token per line.
std::string formatKeyScript(const KeyScript& items, size_t from = 0);

// Where a script is being read: the byte offset and line of a token, and how
// many of the items that token gives (the characters of a text) are taken.
struct ScriptPosition {
  size_t offset = 0;
  size_t taken = 0;
  int line = 1;
  bool operator==(const ScriptPosition&) const = default;
};

// Gives a script's items one at a time, parsing a token only when its items
// are wanted: a run that hands its script over to the next program at a
// position costs time in proportion to what it reads, not to the script.
class KeyScriptReader {
 public:
  // Over items parsed already (positions count items).
  explicit KeyScriptReader(KeyScript items);
  // Over text starting at `from`; `owner` keeps the bytes of text alive.
  KeyScriptReader(std::string_view text, ScriptPosition from, std::shared_ptr<const void> owner = {});
  KeyScriptReader(KeyScriptReader&&) noexcept;
  KeyScriptReader& operator=(KeyScriptReader&&) noexcept;
  ~KeyScriptReader();

  // The item `ahead` places after the next one (0: the next); nullptr past
  // the end, or at a token that does not parse (error() says why).
  const ScriptItem* peek(size_t ahead = 0);
  // Takes the next item (none past the end).
  void pop();
  // Where the next item comes from; when none is left, the end of the text
  // or the token at fault.
  ScriptPosition position();
  const std::string& error() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Maps a script file for a reader (read-only, pages read as they are
// parsed). Returns false with error set as loadKeyScript() does when the
// file cannot be read.
bool mapKeyScript(const std::string& path, std::string_view& text,
                  std::shared_ptr<const void>& owner, std::string& error);

}  // namespace zelmir::console
