#include "dictmt/field_rules.h"

#include <algorithm>
#include <array>

#include "console/text_file.h"

namespace zelmir::dictmt {

int elementDigits(const std::string& name) {
  return std::clamp(10 - static_cast<int>(name.size()), 0, 3);
}

std::string nines(int n) { return std::string(static_cast<size_t>(std::max(0, n)), '9'); }

bool isTypeCode(const std::string& code) {
  static constexpr std::array<const char*, 8> kCodes = {"AN", "NA", "AO", "NU",
                                                        "DA", "CA", "LG", "MO"};
  return std::any_of(kCodes.begin(), kCodes.end(), [&](const char* c) { return code == c; });
}

int fieldLength(const dictionary::FieldRecord& f) {
  return f.array == 'Y' ? f.width * f.elements : f.width;
}

std::string indexName(const std::string& file, int slot, bool clipper) {
  std::string name = (file + std::to_string(slot)).substr(0, 8);
  name.resize(8, ' ');
  return name + (clipper ? ".NTX" : ".IDX");
}

std::string checkConstruction(const std::string& construction, char d,
                              const IndexFieldLookup& lookup) {
  std::string s = construction;
  const std::string dd(2, d);
  if (std::count(s.begin(), s.end(), d) % 2 != 0)
    return std::string("UNMATCHED FIELD DELIMITER '") + d + "'";
  if (std::count(s.begin(), s.end(), '(') != std::count(s.begin(), s.end(), ')'))
    return "UNMATCHED BRACKETS '()'";
  if (s.find(dd) != std::string::npos) return "SYNTAX " + dd + " CANNOT BE USED";
  for (size_t open = s.find(d); open != std::string::npos; open = s.find(d)) {
    const size_t close = s.find(d, open + 1);
    if (close == std::string::npos) break;
    const std::string name = s.substr(open + 1, close - open - 1);
    if (name.size() > 10) return "Field " + name + " is longer than the maximum of 10 characters";
    const std::optional<IndexField> field = lookup(name);
    if (!field) return "FIELD " + name + " NOT DEFINED";
    if (close + 1 < s.size() && s[close + 1] == '(') {
      if (!field->array) return "FIELD " + name + " IS NOT AN ARRAY";
      const double element = console::parseDecimal(std::string_view(s).substr(close + 2));
      if (element < 1 || element > field->elements)
        return "ARRAY ELEMENT FOR FIELD " + name + " IS NOT WITH DEFINED BOUNDS";
    } else if (field->array) {
      return "FIELD " + name + " IS AN ARRAY";
    }
    s.erase(open, close - open + 1);
  }
  return "";
}

}  // namespace zelmir::dictmt
