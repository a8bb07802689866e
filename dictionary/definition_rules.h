// The rules a definition of the system file obeys, whoever writes it: the
// names of files and fields, the types with their widths and decimals,
// arrays, the record length and the index key constructions. DICTMT applies
// them while the developer types, zmdefs to a whole description; both show
// the same messages.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dictionary/system_records.h"

namespace zelmir::dictionary {

// The record length is stored in 16 bits.
constexpr long kMaxRecordLength = 32767;

// A file or field name: 1 to `most` of A to Z, 0 to 9 and "_", not starting
// with a digit. Returns "" when it passes, else the message.
std::string checkName(const std::string& name, size_t most);
bool startsWithDigit(const std::string& name);

// A name that generated code uses as a procedure, a file or a command word
// (a program name, a prefix, a menu entry's program): 1 to `most` letters
// of either case, digits and "_", starting with a letter or "_". Returns ""
// when it passes, else what it must be ("must be an xBase name: ...").
std::string checkXbaseName(const std::string& name, size_t most);

// One of "AN", "NA", "AO", "NU", "DA", "CA", "LG", "MO".
bool isTypeCode(const std::string& code);
// "DA", "LG" and "MO" have a width of their own (8, 1, 10) and no decimals.
bool fixedWidthType(const std::string& type);
int fixedWidth(const std::string& type);
// The widest a field of the type may be: 16 for "NU", else 80.
int maxWidth(const std::string& type);
// The most decimals: width - 2 for "NU" wider than 1, else 0.
int maxDecimals(const std::string& type, int width);

// An array element is the field name followed by the element number, both
// within 10 characters: 10 minus the name's length, at most 3.
int elementDigits(const std::string& name);
// n nines ("99" for 2).
std::string nines(int n);
// Width times elements for an array, else the width.
int fieldLength(const FieldRecord& f);

// A field's attributes after its name: type, width, decimals, right
// justification and fill, array and elements. Returns "" when they pass,
// else the message, with `element` set to the attribute at fault ("type",
// "width", "decimals", "right_justify", "fill", "elements").
std::string checkFieldAttributes(const FieldRecord& f, std::string& element);

// Whether `name` is the name of an element of the array field `array`: the
// array's name followed by a number above 0.
bool namesArrayElement(const std::string& array, const std::string& name);

// What a construction check needs to know of a field of the current file.
struct IndexField {
  bool array = false;
  int elements = 0;
};
using IndexFieldLookup = std::function<std::optional<IndexField>(const std::string& name)>;

// Checks the construction s with the field delimiter d. Returns "" when it
// passes, else the message of the first error found: unmatched delimiters,
// unmatched brackets, two delimiters in a row, a name longer than 10, a
// field not in the current file, an element number on a field that is not an
// array or outside its bounds, an array without an element number.
std::string checkConstruction(const std::string& s, char d, const IndexFieldLookup& lookup);

}  // namespace zelmir::dictionary
