/*
 * Wraps an open system file in a look-up function that returns a field's name and array flag, or
 * nothing when not found.
 */
#include "cforge/translate/system_field_finder.h"

namespace zelmir::cforge::translate {

FieldFinder systemFieldFinder(dictionary::SystemFile& system) {
  return [&system](std::string_view name) -> std::optional<DictionaryField> {
    dictionary::FieldRecord record;
    if (!system.findField(std::string(name), record)) return std::nullopt;
    return DictionaryField{record.name, record.array == 'Y'};
  };
}

}  // namespace zelmir::cforge::translate
