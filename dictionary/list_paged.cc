#include "dictionary/list_paged.h"

#include <algorithm>

#include "console/console.h"
#include "console/drawbox.h"
#include "console/kbread.h"
#include "console/listfile.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "dictionary/system_records.h"
#include "orla/orla3.h"
#include "orla/request_block.h"
#include "orla/service.h"
#include "orla/isam_group.h"

namespace zelmir::dictionary {

bool PagedWindow::carries(const std::string& key) const {
  return key.compare(0, source_.prefix.size(), source_.prefix) == 0;
}

// out is written only on true, so a caller's key survives the end of a walk. Status 4 is "not
// found".
bool PagedWindow::accept(int status, const std::string& found, std::string& out) const {
  if (status == 4) return false;
  if (status != 0) orla::OrlaFatal(status);
  if (!carries(found)) return false;
  out = found;
  return true;
}

int systemFileCall(int16_t function, int channel, const std::string& key, std::string& keyOut) {
  // One block is reused by every call, so what the last request left in it must be overwritten
  // before OrlaService runs.
  static orla::OrlaRequest request;
  request.functionCode = function;
  request.channel = static_cast<int16_t>(channel);
  request.keyLength = kSystemKeyLength;
  orla::setKey(request.keyIn, key);
  request.recordIn = 0;
  orla::OrlaService(request);
  if (request.errorCode == 0) keyOut = orla::keyText(request.keyOut, kSystemKeyLength);
  return request.errorCode;
}

bool PagedWindow::searchFrom(const std::string& key, std::string& out) {
  std::string found;
  return accept(systemFileCall(orla::fn::kSearch, channel_, key, found), found, out);
}

// Code 255 sorts behind the text that follows the name part: with nameEnd 21, the description at
// byte 21 is passed over and the next name is found.
bool PagedWindow::after(const std::string& key, std::string& out) {
  std::string found;
  return accept(systemFileCall(orla::fn::kFindAfter, channel_,
                               key.substr(0, source_.nameEnd) + '\xff', found),
                found, out);
}

bool PagedWindow::before(const std::string& key, std::string& out) {
  std::string found;
  return accept(systemFileCall(orla::fn::kFindBefore, channel_, key, found), found, out);
}

// Goes on from the channel's position, so it must follow after or next with no other request
// between.
bool PagedWindow::next(std::string& out) {
  std::string found;
  return accept(systemFileCall(orla::fn::kNext, channel_, "", found), found, out);
}

bool PagedWindow::previous(std::string& out) {
  std::string found;
  return accept(systemFileCall(orla::fn::kPrevious, channel_, "", found), found, out);
}

void PagedWindow::complete() {
  texts_.clear();
  for (const std::string& key : keys_) texts_.push_back(source_.text(key));
}

bool PagedWindow::start(const std::string& from) {
  keys_.clear();
  line_ = 0;
  std::string key;
  if (searchFrom(from, key)) {
    keys_.push_back(key);
    while (static_cast<int>(keys_.size()) < height_ && after(keys_.back(), key))
      keys_.push_back(key);
  }
  complete();
  return !keys_.empty();
}

void PagedWindow::fillForward(std::string firstKey) {
  keys_.assign(1, firstKey);
  std::string key;
  if (height_ > 1 && after(firstKey, key)) {
    keys_.push_back(key);
    while (static_cast<int>(keys_.size()) < height_ && next(key)) keys_.push_back(key);
  }
}

void PagedWindow::down() {
  if (line_ + 1 < static_cast<int>(keys_.size())) {
    ++line_;
    return;
  }
  std::string key;
  // A window that is not full already ends at the list's last key. Otherwise, with F1 F2 F3 and
  // the cursor on F3, the window becomes F2 F3 F4 and line_ stays 2.
  if (static_cast<int>(keys_.size()) < height_ || !after(keys_.back(), key)) return;
  keys_.erase(keys_.begin());
  keys_.push_back(key);
  complete();
}

void PagedWindow::up() {
  if (line_ > 0) {
    --line_;
    return;
  }
  std::string key;
  if (keys_.empty() || !before(keys_.front(), key)) return;
  keys_.insert(keys_.begin(), key);
  // A short window grows by the new key; a full one drops its last. line_ stays 0, now on the new
  // entry.
  if (static_cast<int>(keys_.size()) > height_) keys_.pop_back();
  complete();
}

void PagedWindow::pageDown() {
  line_ = 0;
  if (static_cast<int>(keys_.size()) < height_ || keys_.empty()) return;
  fillForward(keys_.back());
  complete();
}

void PagedWindow::pageUp() {
  line_ = 0;
  if (keys_.empty()) return;
  const std::string first = keys_.front();
  std::vector<std::string> back;
  std::string key;
  if (height_ > 1 && before(first, key)) {
    back.push_back(key);
    while (static_cast<int>(back.size()) < height_ - 1 && previous(key)) back.push_back(key);
  }
  if (static_cast<int>(back.size()) == height_ - 1) {
    // back was gathered nearest first, so it is reversed into file order.
    keys_.assign(back.rbegin(), back.rend());
    keys_.push_back(first);
  } else {
    // Too few keys lie before: from F2 with three lines only F1 is found, and filling forward from
    // it gives F1 F2 F3.
    fillForward(back.empty() ? first : back.back());
  }
  complete();
}

void pagedList(int top, int left, int bottom, int right, const PagedListSource& source,
               std::string& result, int channel, const console::KeyTable& keys) {
  using namespace console;
  result.clear();
  // The list shows one state of the file, whatever another program saves
  // meanwhile.
  orla::IsamGroup snapshot(channel, orla::IsamGroup::Kind::kRead);
  PagedWindow window(source, channel, std::max(1, bottom - top - 1));
  if (!window.start()) return;
  const ScreenImage saved = theConsole().screen().save();
  normalColours();
  clearWindow(top, left, bottom, right);
  DRAWBOX(top, left, bottom, right);
  showListHelp();
  const int width = right - left;
  auto show = [&](int line) {
    const auto& texts = window.texts();
    const std::string text = line < static_cast<int>(texts.size()) ? texts[line] : "";
    PRT(top + 1 + line, left + 1, listLine(text, width));
  };
  for (bool done = false; !done;) {
    for (int line = 0; line < bottom - top - 1; ++line) show(line);
    reverseColours();
    show(window.line());
    normalColours();
    const Key key = KBREAD(kListClockRow, kListClockCol);
    switch (classifyListKey(key, keys)) {
      case ListKey::kEsc: done = true; break;
      case ListKey::kReturn:
        result = source.name(window.keys()[window.line()]);
        done = true;
        break;
      case ListKey::kCharacter: {
        const uint8_t c = key.code >= 'a' && key.code <= 'z' ? key.code - 32 : key.code;
        const auto& texts = window.texts();
        for (size_t i = 0; i < texts.size() && !done; ++i)
          if (!texts[i].empty() && static_cast<uint8_t>(texts[i][0]) == c) {
            result = source.name(window.keys()[i]);
            done = true;
          }
        break;
      }
      case ListKey::kUp: window.up(); break;
      case ListKey::kDown: window.down(); break;
      case ListKey::kHome: window.home(); break;
      case ListKey::kEnd: window.end(); break;
      case ListKey::kPgUp: window.pageUp(); break;
      case ListKey::kPgDn: window.pageDown(); break;
      case ListKey::kOther: break;
    }
  }
  theConsole().screen().restore(saved);
}

}  // namespace zelmir::dictionary
