// Text constants and blank values in generated code.
#pragma once

#include <string>

namespace zelmir::builder {

// An xBase text constant of any bytes: apostrophes around it, a piece
// joined with CHR(39) for each apostrophe the text holds.
inline std::string quotedText(const std::string& text) {
  std::string out = "'";
  for (char ch : text) {
    if (ch == '\'') out += "' + CHR(39) + '";
    else out += ch;
  }
  return out + "'";
}

// The blank value of a field type ("AN" ... "MO") of the given width:
// what a new record holds.
inline std::string blankValue(const std::string& type, int width) {
  if (type == "NU") return "0";
  if (type == "DA") return "CTOD('')";
  if (type == "LG") return ".f.";
  if (type == "MO") return "''";
  return "SPACE(" + std::to_string(width > 0 ? width : 1) + ")";
}

}  // namespace zelmir::builder
