#include "builder/screen_fields.h"

#include "cforge/text_helpers.h"
#include "console/file_names.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/screen_layout.h"

namespace zelmir::builder {

std::vector<ScreenField> readScreenFields(const BuildContext& c, int n) {
  std::vector<ScreenField> out;
  if (n < 1 || n > c.request.screenCount()) return out;
  const std::string stem = c.settings.dataDirectory + c.request.screens[n - 1].name;
  dictionary::ScreenLayout layout;
  std::vector<dictionary::FieldDefinition> definitions;
  if (dictionary::readScreenLayout(console::resolveFileName(stem + ".SD"), layout) !=
          dictionary::LayoutReadStatus::kOk ||
      dictionary::readFieldDefinitions(console::resolveFileName(stem + ".FD"), definitions) !=
          dictionary::FieldReadStatus::kOk)
    return out;
  // Only a screen of kind 1 has a list area.
  const bool listScreen = c.request.screens[n - 1].kind == 1;
  for (const dictionary::LayoutField& field : layout.fields) {
    if (field.row < 1 || field.row > dictionary::kLayoutRows || field.record < 1 ||
        field.record > static_cast<int>(definitions.size()))
      continue;
    const dictionary::FieldDefinition& d = definitions[field.record - 1];
    ScreenField f;
    f.name = cforge::upperCase(d.name);
    if (const size_t arrow = f.name.find('>'); arrow != std::string::npos) f.name = f.name.substr(arrow + 1);
    f.array = d.array == 'Y';
    f.elementNumber = d.element;
    if (f.array) f.element = d.element > 0 ? std::to_string(d.element) : cforge::upperCase(d.elementName);
    f.type = d.type;
    f.length = d.length;
    f.decimals = d.decimals;
    f.description = cforge::trimRight(d.description);
    f.file = cforge::upperCase(cforge::trimRight(d.file));
    const size_t mark = layout.rowText[field.row - 1].find(c.settings.fieldDelimiter);
    f.list = listScreen && mark != std::string::npos && field.column > static_cast<int>(mark) + 1;
    f.input = d.input != 'N';
    out.push_back(f);
  }
  return out;
}

}  // namespace zelmir::builder
