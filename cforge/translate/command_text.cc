/*
 * Cuts bracket arguments out of command texts, fills template markers and builds the two-byte
 * placeholders of literals. bracketText and bracketEnd search in the same way, so a caller can
 * take an argument with the first and go on behind it with the second. The functions return new
 * values and share no state.
 */
#include "cforge/translate/command_text.h"

#include <cstdint>

#include "console/text_functions.h"

namespace zelmir::cforge::translate {

std::string bracketText(std::string_view text, size_t from) {
  if (from >= text.size()) return "";
  const size_t open = text.find('(', from);
  if (open == std::string_view::npos) return "";
  const size_t close = text.find(')', open + 1);
  if (close == std::string_view::npos) return std::string(text.substr(open + 1));
  return std::string(text.substr(open + 1, close - open - 1));
}

size_t bracketEnd(std::string_view text, size_t from) {
  if (from >= text.size()) return text.size();
  const size_t open = text.find('(', from);
  // Without a "(" the position does not move, so a caller that loops must make its own progress.
  if (open == std::string_view::npos) return from;
  const size_t close = text.find(')', open + 1);
  return close == std::string_view::npos ? text.size() : close + 1;
}

std::string SUBST(std::string_view templ, std::string_view value) {
  std::string result;
  console::SUBST(std::string(templ), std::string(value), result);
  return result;
}

std::string substEvery(std::string_view templ, std::string_view value) {
  return replaceEvery(templ, "&&&", value);
}

std::string replaceFirst(std::string_view text, std::string_view marker, std::string_view value) {
  std::string out(text);
  const size_t at = out.find(marker);
  // An empty marker would be found at position 0 and put the value in front of the text, so it is
  // ruled out.
  if (at != std::string::npos && !marker.empty()) out.replace(at, marker.size(), value);
  return out;
}

std::string replaceEvery(std::string_view text, std::string_view marker, std::string_view value) {
  // An empty marker would match without moving `from` on, and the loop below would never end.
  if (marker.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(marker, from)) != std::string_view::npos; from = at + marker.size()) {
    out.append(text.substr(from, at - from));
    out.append(value);
  }
  out.append(text.substr(from));
  return out;
}

std::string literalPlaceholder(int k) {
  // For k = 3 the code is 0xFFFD, which gives the bytes FD and FF.
  const auto code = static_cast<uint16_t>(-k);
  std::string out(2, '\0');
  out[0] = static_cast<char>(code & 0xFF);
  out[1] = static_cast<char>(code >> 8);
  return out;
}

int leadingBlanks(std::string_view text) {
  int n = 0;
  while (static_cast<size_t>(n) < text.size() && text[n] == ' ') ++n;
  return n;
}

std::string trimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace zelmir::cforge::translate
