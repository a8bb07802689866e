/*
 * Centres, cuts, pads and fills in byte strings. Each routine finishes its new text in a separate
 * string before assigning it to result, which is what lets result be the same variable as an
 * input.
 */
#include "console/text_functions.h"

namespace zelmir::console {

namespace {
// The source cut to width (empty for a width of 0 or less).
std::string cut(const std::string& source, int width) {
  if (width <= 0) return {};
  return source.substr(0, static_cast<size_t>(width));
}
}  // namespace

void CENTER(const std::string& source, std::string& result, int width) {
  std::string text = cut(source, width);
  if (width <= 0) {
    result.clear();
    return;
  }
  const int length = static_cast<int>(text.size());
  // The cast drops the fraction: width 5 and length 2 give 3 / 2 = 1.5, so 1 blank goes in front
  // and resize adds the other 2 behind.
  const int margin = static_cast<int>(static_cast<float>(width - length) / 2.0f);
  std::string out(static_cast<size_t>(margin), ' ');
  out += text;
  out.resize(static_cast<size_t>(width), ' ');
  result = std::move(out);
}

void BEFORECHR(const std::string& source, std::string& result, int code) {
  size_t at = source.find(static_cast<char>(code & 0xFF));
  result = at == std::string::npos ? source : source.substr(0, at);
}

void PADRIGHT(const std::string& source, std::string& result, int width, int fill) {
  std::string out = cut(source, width);
  if (width > 0) out.resize(static_cast<size_t>(width), static_cast<char>(fill & 0xFF));
  result = std::move(out);
}

void PADLEFT(const std::string& source, std::string& result, int width, int fill) {
  std::string text = cut(source, width);
  std::string out;
  // The cut leaves at most width bytes, so this unsigned subtraction cannot wrap.
  if (width > 0) out.assign(static_cast<size_t>(width) - text.size(), static_cast<char>(fill & 0xFF));
  out += text;
  result = std::move(out);
}

void SUBST(const std::string& templ, const std::string& value, std::string& result) {
  size_t at = templ.find("&&&");
  if (at == std::string::npos) {
    result = templ;
    return;
  }
  // The value is inserted without being searched, so a "&&&" inside it stays.
  std::string out = templ.substr(0, at) + value + templ.substr(at + 3);
  result = std::move(out);
}

}  // namespace zelmir::console
