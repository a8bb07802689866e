// The pick lists paged straight out of a system file (LISTFF,
// LISTFD): only one window of entries is held; neighbours are fetched as the
// cursor reaches the window's edges, so a system with any number of files or
// fields lists without loading them all.
//
// Walking the keys: the first page starts with the first key at or after the
// prefix and each further line is the first key after the previous line's
// name followed by code 255 (function 12); Down past the last line fetches
// with function 12, Up before the first with function 14; PgDn refills
// forward from the last line (function 12, then "SN"), PgUp backward from
// the first (function 14, then "SP"). A key without the prefix ends the walk.
// The lines' texts are completed only after a walk, so that the look-ups
// they need on the same channel never move the position "SN" and "SP" go on
// from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/key_table.h"

namespace zelmir::dictionary {

// One request to the service for the system file open on channel, with the
// system file's key length of 110 for the key-out cut; keyOut receives the
// key found on success. Returns the error code. The lists keep a request
// block of their own because ORLA3 cuts keys to the length of the file last
// opened through it, and the programs open their system files through the
// ISAM layer.
int systemFileCall(int16_t function, int channel, const std::string& key, std::string& keyOut);

struct PagedListSource {
  std::string prefix;  // keys of the list begin with it
  size_t nameEnd = 0;  // bytes of a key up to the end of its entry's name
  // The entry's name (what the list returns) and its line text.
  std::function<std::string(const std::string& key)> name;
  std::function<std::string(const std::string& key)> text;
};

// One window of keys and the cursor arithmetic over them, apart from the
// screen; the fetches go through ORLA3 on the channel. A failure other than
// "not found" goes to the fatal ORLA report.
class PagedWindow {
 public:
  PagedWindow(const PagedListSource& source, int channel, int height)
      : source_(source), channel_(channel), height_(height) {}

  // The first page; false when the list is empty.
  bool start() { return start(source_.prefix); }
  // The first page from the first key not below `from`.
  bool start(const std::string& from);
  const std::vector<std::string>& keys() const { return keys_; }
  // The line texts of the keys, completed after every walk.
  const std::vector<std::string>& texts() const { return texts_; }
  int line() const { return line_; }
  void down();
  void up();
  void home() { line_ = 0; }
  void end() { line_ = keys_.empty() ? 0 : static_cast<int>(keys_.size()) - 1; }
  void pageDown();
  void pageUp();

 private:
  bool carries(const std::string& key) const;
  // Each returns false when there is no such entry of the list.
  bool searchFrom(const std::string& key, std::string& out);
  bool after(const std::string& key, std::string& out);  // past the key's name
  bool before(const std::string& key, std::string& out);
  bool next(std::string& out);
  bool previous(std::string& out);
  bool accept(int status, const std::string& found, std::string& out) const;
  void fillForward(std::string firstKey);  // by value: it may be one of keys_
  void complete();

  const PagedListSource& source_;
  int channel_;
  int height_;
  std::vector<std::string> keys_;
  std::vector<std::string> texts_;
  int line_ = 0;
};

// Runs the list in the window (top, left)-(bottom, right): the caller's
// screen is saved, the window cleared and boxed, and restored at the end.
// result: the chosen entry's name, "" on ESC or when the list is empty (then
// nothing is shown). A letter takes the first entry of the window that
// begins with it. REQUIRES: a terminal; bottom - top >= 2.
void pagedList(int top, int left, int bottom, int right, const PagedListSource& source,
               std::string& result, int channel, const console::KeyTable& keys);

}  // namespace zelmir::dictionary
