/*
 * Keeps the statements of a field as numbered lines and works out what a save has to change. Texts
 * and stored keys sit in two parallel arrays indexed by line number minus one; edits, moves and
 * block reads touch the texts alone. planSave then compares, place by place, the key a filled line
 * would get with the key stored there, and returns the differences without touching a file. Reads
 * outside the buffer give an empty string and writes there do nothing, so loops may run past
 * either end.
 */
#include "stmted/statement_buffer.h"

#include <algorithm>

#include "dictionary/statement_keys.h"

namespace zelmir::stmted {

namespace {
// line() and storedKey() return references, so the empty answer has to be an object that outlives
// the call.
const std::string kEmpty;

bool inBuffer(int n) { return n >= 1 && n <= kBufferLines; }

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}
}  // namespace

void StatementBuffer::clear() {
  lines_.fill("");
  keys_.fill("");
}

const std::string& StatementBuffer::line(int n) const { return inBuffer(n) ? lines_[n - 1] : kEmpty; }

void StatementBuffer::setLine(int n, const std::string& text) {
  if (inBuffer(n)) lines_[n - 1] = text.substr(0, kLineLength);
}

const std::string& StatementBuffer::storedKey(int n) const {
  return inBuffer(n) ? keys_[n - 1] : kEmpty;
}

void StatementBuffer::setStoredKey(int n, const std::string& key) {
  if (inBuffer(n)) keys_[n - 1] = key;
}

int StatementBuffer::firstEmptyFrom(int n) const {
  for (int i = std::max(n, 1); i <= kBufferLines; ++i)
    if (line(i).empty()) return i;
  return kBufferLines;
}

std::string StatementBuffer::statementEndingAt(int n) const {
  int first = n;
  while (first > 1 && !line(first - 1).empty() && line(first - 1).back() == ';') --first;
  std::string text;
  for (int i = first; i <= n; ++i) text += line(i);
  return text;
}

void StatementBuffer::insertLine(int n) {
  if (!inBuffer(n) || n == kBufferLines) return;
  // The ranges overlap and the texts go to higher places, so the move runs from the back; a
  // forward one would overwrite texts not yet moved.
  std::move_backward(lines_.begin() + n - 1, lines_.end() - 1, lines_.end());
  // A moved-from string has unspecified content, so the freed line is cleared explicitly.
  lines_[n - 1].clear();
}

void StatementBuffer::deleteLine(int n) {
  if (!inBuffer(n)) return;
  std::move(lines_.begin() + n, lines_.end(), lines_.begin() + n - 1);
  lines_.back().clear();
}

std::vector<std::string> StatementBuffer::block(int first, int last) const {
  if (last < first) std::swap(first, last);
  std::vector<std::string> out;
  for (int i = std::max(first, 1); i <= std::min(last, kBufferLines); ++i)
    if (!line(i).empty()) out.push_back(line(i));
  return out;
}

int StatementBuffer::readBlock(int c, const std::vector<std::string>& lines) {
  if (!inBuffer(c)) return 0;
  int e = c;  // the line after the last non-empty one from c on
  for (int i = kBufferLines; i >= c; --i)
    if (!line(i).empty()) {
      e = i + 1;
      break;
    }
  const int free = kBufferLines - e + 1;
  // Taken out first because the new texts overwrite these places. Empty lines between filled ones
  // move along with them.
  std::vector<std::string> moved(lines_.begin() + c - 1, lines_.begin() + e - 1);
  int read = 0;
  for (const std::string& text : lines) {
    if (read == free) break;
    if (text.empty()) continue;
    lines_[c - 1 + read] = text.substr(0, kLineLength);
    ++read;
  }
  int at = c + read;
  for (std::string& text : moved) lines_[at++ - 1] = std::move(text);
  return read;
}

bool StatementBuffer::markerOnly(const std::string& commandSign) const {
  int filled = 0;
  for (const std::string& text : lines_)
    if (!text.empty() && ++filled == 2) return false;
  return filled == 1 && upper(lines_[0]) == upper(commandSign) + "BEFORE";
}

int StatementBuffer::firstUnstorableLine() const {
  for (int n = kMaxStoredLine + 1; n <= kBufferLines; ++n)
    if (!line(n).empty()) return n;
  return 0;
}

SavePlan planSave(const StatementBuffer& buffer, int fieldNumber, int process,
                  const std::string& commandSign) {
  SavePlan plan;
  const bool marker = buffer.markerOnly(commandSign);
  // Index 0 is unused, so indexes are line numbers. Entries above 255 stay empty, as do all of
  // them for a lone marker, and a key stored at such a place is deleted below.
  std::vector<std::string> wanted(kBufferLines + 1);
  if (!marker)
    for (int n = 1; n <= kMaxStoredLine; ++n)
      if (!buffer.line(n).empty())
        wanted[n] = dictionary::encode(dictionary::StatementKey{fieldNumber, process, n, buffer.line(n)});
  std::vector<bool> kept(kBufferLines + 1, false);
  for (int n = 1; n <= kBufferLines; ++n) {
    const std::string& stored = buffer.storedKey(n);
    if (stored.empty()) continue;
    if (!wanted[n].empty() && stored == wanted[n]) kept[n] = true;
    else plan.deletes.push_back(stored);
  }
  for (int n = 1; n <= kMaxStoredLine; ++n)
    if (!wanted[n].empty() && !kept[n]) plan.adds.push_back(wanted[n]);
  return plan;
}

}  // namespace zelmir::stmted
