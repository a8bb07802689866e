/*
 * Builds the twelve-character index name for a file's slot: eight blank-filled characters plus
 * extension.
 */
#include "dictmt/field_rules.h"

namespace zelmir::dictmt {

std::string indexName(const std::string& file, int slot, bool clipper) {
  std::string name = (file + std::to_string(slot)).substr(0, 8);
  name.resize(8, ' ');
  return name + (clipper ? ".NTX" : ".IDX");
}

}  // namespace zelmir::dictmt
