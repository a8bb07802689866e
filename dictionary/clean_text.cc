#include "dictionary/clean_text.h"

namespace zelmir::dictionary {

size_t firstControlByte(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (isControlByte(static_cast<unsigned char>(text[i]))) return i;
  return std::string_view::npos;
}

std::string controlByteText(std::string_view text) {
  const size_t at = firstControlByte(text);
  if (at == std::string_view::npos) return "";
  return "CODE " + std::to_string(static_cast<unsigned char>(text[at])) + " AT CHARACTER " +
         std::to_string(at + 1);
}

std::string withoutControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!isControlByte(static_cast<unsigned char>(c))) out += c;
  return out;
}

}  // namespace zelmir::dictionary
