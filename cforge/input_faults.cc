#include "cforge/input_faults.h"

#include "dictionary/clean_text.h"
#include "dictionary/keyed_file.h"

namespace zelmir::cforge {

std::string wrongKeyLengthMessage(std::string_view what, const std::string& path, int keyLength) {
  return std::string(what) + " " + path + " HAS KEY LENGTH " + std::to_string(keyLength) + ", NOT " +
         std::to_string(dictionary::kKeyedRecordLength) + " - NOT READ";
}

bool cleanStatement(GenerationContext& context, std::string_view text, const std::string& place) {
  const std::string fault = dictionary::controlByteText(text);
  if (fault.empty()) return true;
  context.errors.report("CONTROL CHARACTER (" + fault + ") IN " + place + " - LINE LEFT OUT");
  return false;
}

std::vector<std::string> cleanStatements(GenerationContext& context, std::vector<std::string> lines,
                                         const std::string& place) {
  std::vector<std::string> kept;
  kept.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    if (cleanStatement(context, lines[i], place + " LINE " + std::to_string(i + 1))) kept.push_back(std::move(lines[i]));
  return kept;
}

void cleanText(GenerationContext& context, std::string& text, const std::string& place) {
  const std::string fault = dictionary::controlByteText(text);
  if (fault.empty()) return;
  context.errors.report("CONTROL CHARACTER (" + fault + ") IN " + place + " - LEFT OUT");
  text = dictionary::withoutControlBytes(text);
}

void cleanLayout(GenerationContext& context, const std::string& screen, dictionary::ScreenLayout& layout) {
  const std::string file = screen + ".SD";
  cleanText(context, layout.description, "THE DESCRIPTION OF SCREEN LAYOUT " + file);
  for (size_t r = 0; r < layout.rowText.size(); ++r)
    cleanText(context, layout.rowText[r], "ROW " + std::to_string(r + 1) + " OF SCREEN LAYOUT " + file);
  for (dictionary::LayoutField& f : layout.fields)
    cleanText(context, f.name, "A FIELD NAME OF SCREEN LAYOUT " + file);
}

void cleanFieldDefinitions(GenerationContext& context, const std::string& screen,
                           std::vector<dictionary::FieldDefinition>& definitions) {
  const std::string file = screen + ".FD";
  for (size_t i = 0; i < definitions.size(); ++i) {
    dictionary::FieldDefinition& d = definitions[i];
    const std::string place = "FIELD DEFINITION " + std::to_string(i + 1) + " OF " + file;
    cleanText(context, d.name, "THE NAME OF " + place);
    cleanText(context, d.elementName, "THE ELEMENT NAME OF " + place);
    cleanText(context, d.description, "THE DESCRIPTION OF " + place);
  }
}

void cleanRequest(GenerationContext& context) {
  GenerationRequest& r = context.request;
  for (size_t i = 0; i < r.files.size(); ++i)
    cleanText(context, r.files[i].description,
              "THE DESCRIPTION OF FILE " + std::to_string(i + 1) + " OF THE REQUEST");
  for (size_t k = 0; k < r.screenFieldTable.size(); ++k) {
    ScreenFieldEntry& e = r.screenFieldTable[k];
    const std::string place = "SCREEN FIELD " + std::to_string(k + 1) + " OF THE REQUEST";
    cleanText(context, e.element, "THE ELEMENT OF " + place);
    cleanText(context, e.fieldName, "THE FIELD NAME OF " + place);
  }
}

}  // namespace zelmir::cforge
