// The key fields of a declared file: the field names that stand between two
// field delimiters in the file's key expression for its key number, each
// with the subscript it carries ("~ITEM~(3)" is element 3 of ITEM). The
// screen phase marks them as their fields are entered: in program type 1 to
// place the return block, in program type 3 to write each file's search
// after the last of its key fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cforge/generation_context.h"

namespace zelmir::cforge {

// The key fields of `expression`, left to right, at most kMaxKeyFields.
// A "(" right after the closing delimiter starts a subscript that ends at
// the next ")" after it; its number becomes open + number + close.
std::vector<KeyField> keyFieldsOf(std::string_view expression, char delimiter, std::string_view open,
                                  std::string_view close);

// Start-up: program type 3 collects the key fields of every named file of
// type "U" or "N", program type 1 those of the first file when its access
// code is 1. Other types get no tables.
void collectKeyFields(GenerationContext& context);

}  // namespace zelmir::cforge
