// SCREEN.KYS, the two settings of the statement language: the command sign
// that starts a command and the field delimiter that encloses a field name.
// Every program that reads or writes statements reads it at start.
#pragma once

#include <string>

namespace zelmir::console {

struct ScreenKeys {
  char commandSign = '#';
  char fieldDelimiter = '~';
};

// Two text items, on two lines or on one line with a comma; the first
// character of each is taken. A missing file is "File not found" (53), one
// that ends early "Input past end of file" (62); an empty item, or one that
// starts with a control character, is "Illegal function call" (5) naming
// the file: such a sign would put NUL bytes into generated code and leave
// every library line untranslated.
ScreenKeys readScreenKeys(const std::string& path = "SCREEN.KYS");

}  // namespace zelmir::console
