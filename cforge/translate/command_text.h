// Text operations of the statement translator: the bracket text of a
// command, template slots and markers, and the two-byte placeholders that
// stand for quoted literals while a statement is translated. Pure functions
// on byte strings; positions are 0-based.
#pragma once

#include <string>
#include <string_view>

namespace zelmir::cforge::translate {

// The text between the first "(" at or after `from` and the first ")"
// after that "("; to the end of the text when there is no ")"; empty when
// there is no "(" (or `from` lies past the end). Nested brackets are not
// looked at.
std::string bracketText(std::string_view text, size_t from);

// The position just past the ")" that ends bracketText(text, from); the end
// of the text when there is no ")"; `from` clamped to the text when there
// is no "(".
size_t bracketEnd(std::string_view text, size_t from);

// The console's SUBST in value form: the template with its first "&&&"
// replaced by the value; a template without "&&&" comes back unchanged.
std::string SUBST(std::string_view templ, std::string_view value);

// Every "&&&" of the template, left to right, replaced by the value.
std::string substEvery(std::string_view templ, std::string_view value);

// The first occurrence of `marker` replaced; unchanged when there is none.
std::string replaceFirst(std::string_view text, std::string_view marker, std::string_view value);

// Every occurrence of `marker` replaced, scanning left to right past each
// inserted value (so a value that holds the marker is not replaced again).
std::string replaceEvery(std::string_view text, std::string_view marker, std::string_view value);

// The placeholder of the literal whose opening quote is the k-th quote
// character of the line: the 16-bit two's complement of minus k, low byte
// first.
std::string literalPlaceholder(int k);

// The number of leading blanks.
int leadingBlanks(std::string_view text);

// Blanks removed from both ends.
std::string trimBlanks(std::string_view text);

// The byte at 0-based `index`, or '\0' past the end.
inline char charAt(std::string_view text, size_t index) {
  return index < text.size() ? text[index] : '\0';
}

// text.substr(pos, count) that gives an empty text past the end instead of
// throwing.
inline std::string part(std::string_view text, size_t pos, size_t count = std::string_view::npos) {
  if (pos >= text.size()) return "";
  return std::string(text.substr(pos, count));
}

}  // namespace zelmir::cforge::translate
