/*
 * Pulls the key field names out of key expressions and keeps them per declared file.
 * collectKeyFields picks the files by program type and passes the key expression of each to
 * keyFieldsOf, which takes out one delimited name per pass. The results go to
 * context.screenRun.keyFields, which has one entry per request file at the same index.
 */
#include "cforge/phases/key_fields.h"

#include "cforge/text_helpers.h"

namespace zelmir::cforge {

std::vector<KeyField> keyFieldsOf(std::string_view expression, char delimiter, std::string_view open,
                                  std::string_view close) {
  std::vector<KeyField> fields;
  std::string rest(expression);
  while (fields.size() < static_cast<size_t>(kMaxKeyFields)) {
    const size_t first = rest.find(delimiter);
    if (first == std::string::npos) break;
    const size_t second = rest.find(delimiter, first + 1);
    if (second == std::string::npos) break;
    KeyField field;
    field.name = rest.substr(first + 1, second - first - 1);
    const size_t after = second + 1;
    if (after < rest.size() && rest[after] == '(') {
      // The subscript's own ")": an earlier one of the expression may still
      // stand to the left once the names before it are taken out.
      const size_t end = rest.find(')', after + 1);
      const std::string number =
          rest.substr(after + 1, end == std::string::npos ? std::string::npos : end - after - 1);
      field.subscript = subscript(numberText(digitsValue(number)), open, close);
    }
    // Taking out the name with both delimiters lets the next find() meet the following pair:
    // "~A~(1)+~B~(12)" becomes "(1)+~B~(12)". This has to come last, because first, second and
    // after are positions in the uncut text.
    rest.erase(first, second - first + 1);
    fields.push_back(std::move(field));
  }
  return fields;
}

void collectKeyFields(GenerationContext& context) {
  const GenerationRequest& r = context.request;
  std::vector<FileKeyFields>& tables = context.screenRun.keyFields;
  // Sized before the type check, so the other program types end up with empty entries.
  tables.assign(r.files.size(), FileKeyFields{});
  if (r.programType != 1 && r.programType != 3) return;
  for (size_t i = 0; i < r.files.size(); ++i) {
    const DeclaredFile& f = r.files[i];
    const bool wanted = r.programType == 3 ? !f.name.empty() && (f.type == "U" || f.type == "N")
                                           : i == 0 && f.accessCode == 1;
    if (!wanted || f.keyNumber < 1 || f.keyNumber > kKeysPerFile) continue;
    tables[i].fields = keyFieldsOf(f.keyExpressions[f.keyNumber - 1], context.settings.fieldDelimiter,
                                   r.arrayOpenBracket, r.arrayCloseBracket);
  }
}

}  // namespace zelmir::cforge
