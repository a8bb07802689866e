// FUNCTION: the text helpers every program uses to centre, cut, fill and
// fill in texts. Texts are CP437 bytes; every routine takes its arguments by
// reference and writes its result into result, which may be the same
// variable as the source. A width of 0 or less gives an empty result.
#pragma once

#include <string>

namespace zelmir::console {

// result = the source cut to width, with INT((width - length) / 2) blanks
// before it (computed in single precision, so an odd remainder puts the
// extra blank on the right) and blanks after it up to width.
void CENTER(const std::string& source, std::string& result, int width);

// result = the source up to, not including, its first byte of that code;
// the whole source when it has none.
void BEFORECHR(const std::string& source, std::string& result, int code);

// result = the source cut to width and filled on the right with the fill
// byte up to width.
void PADRIGHT(const std::string& source, std::string& result, int width, int fill);

// result = the source cut to width and filled on the left with the fill
// byte up to width.
void PADLEFT(const std::string& source, std::string& result, int width, int fill);

// result = the template with its first "&&&" replaced by the value; the
// template unchanged when it holds no "&&&".
void SUBST(const std::string& templ, const std::string& value, std::string& result);

}  // namespace zelmir::console
