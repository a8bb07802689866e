// The rules of field and index definition that need no screen: the element
// digits an array name leaves, the length a field takes in its record, the
// derived index names, and the check of an index key construction. All but
// the index names are the system file's own rules, shared with zmdefs.
#pragma once

#include <string>

#include "dictionary/definition_rules.h"

namespace zelmir::dictmt {

using dictionary::checkConstruction;
using dictionary::elementDigits;
using dictionary::fieldLength;
using dictionary::IndexField;
using dictionary::IndexFieldLookup;
using dictionary::isTypeCode;
using dictionary::nines;

// The name of index slot i (1..14): file + i, blank-filled or cut to 8,
// then ".NTX" (Clipper) or ".IDX".
std::string indexName(const std::string& file, int slot, bool clipper);

}  // namespace zelmir::dictmt
