// The rules of field and index definition that need no screen: the element
// digits an array name leaves, the length a field takes in its record, the
// derived index names, and the check of an index key construction.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "dictionary/system_records.h"

namespace zelmir::dictmt {

// An array element is the field name followed by the element number, both
// within 10 characters: 10 minus the name's length, at most 3.
int elementDigits(const std::string& name);
// n nines ("99" for 2).
std::string nines(int n);
// One of "AN", "NA", "AO", "NU", "DA", "CA", "LG", "MO".
bool isTypeCode(const std::string& code);
// Width times elements for an array, else the width.
int fieldLength(const dictionary::FieldRecord& f);

// The name of index slot i (1..14): file + i, blank-filled or cut to 8,
// then ".NTX" (Clipper) or ".IDX".
std::string indexName(const std::string& file, int slot, bool clipper);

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

}  // namespace zelmir::dictmt
