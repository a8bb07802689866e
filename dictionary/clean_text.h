// Clean text: what may stand in a stored statement, a name, a description
// or a layout line that reaches generated source. A control byte there
// (code 0 to 31 or 127: a code 26 ends a text file, a line feed or carriage
// return splits a numbered line, a code 0 cuts it) would break the program
// it is written into, so every writer of source refuses or drops them.
#pragma once

#include <string>
#include <string_view>

namespace zelmir::dictionary {

// True for code 0 to 31 and 127.
constexpr bool isControlByte(unsigned char c) { return c < 32 || c == 127; }

// The position of the first control byte, or std::string_view::npos.
size_t firstControlByte(std::string_view text);

// "CODE 26 AT CHARACTER 7": the first control byte of text and where it
// stands (from 1); "" when there is none.
std::string controlByteText(std::string_view text);

// text without its control bytes.
std::string withoutControlBytes(std::string_view text);

}  // namespace zelmir::dictionary
