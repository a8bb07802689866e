// The small text operations every generation phase uses: case, trimming,
// the parenthesised part of a text, subscripts, screen column expressions and
// the value of a digit string. Pure functions on byte strings (code page 437);
// only the letters "a" to "z" change case.
#pragma once

#include <string>
#include <string_view>

namespace zelmir::cforge {

// Every "a".."z" replaced by its capital; other bytes unchanged.
std::string upperCase(std::string_view text);

// Trailing blanks removed.
std::string trimRight(std::string_view text);

// The text after the first "(" up to (not including) the next ")"; the rest
// of the text after "(" when there is no ")"; empty when there is no "(".
std::string betweenParentheses(std::string_view text);

// The text before the first occurrence of `mark`; the whole text when it
// does not occur (or when `mark` is empty).
std::string before(std::string_view text, std::string_view mark);

// Array open bracket + text + array close bracket.
std::string subscript(std::string_view text, std::string_view open, std::string_view close);

// The screen column of generated code: Clipper "SET_COL(" + column + ")",
// FoxBASE column + " + min(1, LEN(fld_delim))".
std::string columnExpression(bool clipper, std::string_view column);
std::string columnExpression(bool clipper, double column);

// A number as generated code writes it "without sign": no leading blank,
// a minus sign for a negative number, no fraction for a whole number.
std::string numberText(double value);

// A number as the original wrote a positive number in a template: with its
// leading blank ("CASE temp_num =" + " 3").
std::string numberWithBlank(double value);

// 0 when the text is empty or holds anything but blanks and "0".."9";
// otherwise its value (blanks are ignored). Values past the range of a
// double saturate rather than overflow.
double digitsValue(std::string_view text);

}  // namespace zelmir::cforge
