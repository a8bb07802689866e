/*
 * Joins a screen's layout entries with their definition records into the list that the field list
 * screen and the printout work from, passing over an entry it cannot complete.
 */
#include "stmted/field_list.h"

#include "dictionary/screen_layout.h"

namespace zelmir::stmted {

std::string displayName(const dictionary::FieldDefinition& definition) {
  if (definition.array != 'Y') return definition.name;
  if (definition.element > 0) return definition.name + "(" + std::to_string(definition.element) + ")";
  return definition.name + "(" + definition.elementName + ")";
}

FieldListStatus buildFieldList(const std::string& stem, int process, std::vector<FieldEntry>& out) {
  // Cleared before the layout is read, so a damaged layout leaves an empty list, not the previous
  // one.
  out.clear();
  dictionary::ScreenLayout layout;
  bool more = false;
  if (dictionary::readScreenLayoutFirstFields(stem + ".SD", layout, more) !=
      dictionary::LayoutReadStatus::kOk)
    return FieldListStatus::kLayoutDamaged;
  FieldListStatus status = more ? FieldListStatus::kTooMany : FieldListStatus::kOk;
  for (const dictionary::LayoutField& field : layout.fields) {
    dictionary::FieldDefinition definition;
    if (dictionary::readFieldDefinition(stem + ".FD", field.record, definition) !=
        dictionary::FieldReadStatus::kOk) {
      // Too many entries outranks a missing record: with 101 entries and a bad one among them the
      // status stays kTooMany.
      if (status == FieldListStatus::kOk) status = FieldListStatus::kRecordMissing;
      continue;
    }
    if (process == kEdit && definition.input != 'Y') continue;
    out.push_back({displayName(definition), definition.description, definition.fieldNumber});
  }
  return status;
}

}  // namespace zelmir::stmted
