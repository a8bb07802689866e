#include "builder/index_keys.h"

#include <cctype>

#include "cforge/text_helpers.h"

namespace zelmir::builder {

void keyExpressions(const std::string& construction, char delimiter, std::string& indexExpression,
                    std::string& seekExpression, std::vector<std::string>* variables) {
  indexExpression.clear();
  seekExpression.clear();
  if (variables) variables->clear();
  const auto named = [&](const std::string& variable) {
    if (!variables) return;
    for (const std::string& known : *variables)
      if (known == variable) return;
    variables->push_back(variable);
  };
  size_t at = 0;
  while (at < construction.size()) {
    const size_t open = construction.find(delimiter, at);
    const size_t close = open == std::string::npos ? std::string::npos : construction.find(delimiter, open + 1);
    if (close == std::string::npos) {
      indexExpression += construction.substr(at);
      seekExpression += construction.substr(at);
      break;
    }
    indexExpression += construction.substr(at, open - at);
    seekExpression += construction.substr(at, open - at);
    const std::string name = cforge::upperCase(construction.substr(open + 1, close - open - 1));
    at = close + 1;
    // An element: "(" digits ")" right after the closing delimiter.
    size_t digitsEnd = at + 1;
    while (digitsEnd < construction.size() && std::isdigit(static_cast<unsigned char>(construction[digitsEnd])))
      ++digitsEnd;
    if (at < construction.size() && construction[at] == '(' && digitsEnd > at + 1 &&
        digitsEnd < construction.size() && construction[digitsEnd] == ')') {
      const std::string element = construction.substr(at + 1, digitsEnd - at - 1);
      indexExpression += name + element;
      seekExpression += name + "[" + element + "]";
      named(name + "[" + element + "]");
      at = digitsEnd + 1;
    } else {
      indexExpression += name;
      seekExpression += "M->" + name;
      named("M->" + name);
    }
  }
}

std::string emptyKeyTest(const std::vector<std::string>& variables) {
  std::string test;
  for (const std::string& v : variables) test += (test.empty() ? "" : " .AND. ") + ("EMPTY(" + v + ")");
  return test;
}

std::string keyConstruction(const cforge::DeclaredFile& declared, const FileDefinition& definition, int number) {
  if (number < 1 || number > cforge::kKeysPerFile) return "";
  const std::string& construction = definition.indexes[number - 1].construction;
  return construction.empty() ? declared.keyExpressions[number - 1] : construction;
}

std::string indexFileName(const std::string& file, int number, bool clipper) {
  std::string stem = (file + std::to_string(number)).substr(0, 8);
  return cforge::upperCase(stem) + (clipper ? ".NTX" : ".IDX");
}

std::vector<IndexUse> indexesOpened(const cforge::DeclaredFile& declared, const FileDefinition& definition,
                                    char delimiter, bool clipper, std::vector<std::string>& faults) {
  std::vector<IndexUse> out;
  // A file the program writes (U, N) keeps every index of it up to date: an
  // index left closed while its file is written would no longer find its
  // records. Other files open the indexes the program names.
  const bool written = declared.type == "U" || declared.type == "N";
  for (int k = 0; k < cforge::kKeysPerFile; ++k) {
    const bool named = declared.keyOpen[k] == "Y";
    if (!named && !(written && !definition.indexes[k].construction.empty())) continue;
    const std::string construction = keyConstruction(declared, definition, k + 1);
    if (construction.empty()) {
      faults.push_back("file " + declared.name + " opens key " + std::to_string(k + 1) +
                       ", which has no index key construction");
      continue;
    }
    IndexUse use;
    use.number = k + 1;
    use.order = static_cast<int>(out.size()) + 1;
    use.fileName = indexFileName(declared.name, k + 1, clipper);
    for (const IndexUse& other : out)
      if (other.fileName == use.fileName)
        faults.push_back("file " + declared.name + ": keys " + std::to_string(other.number) + " and " +
                         std::to_string(use.number) + " share the index file name " + use.fileName);
    keyExpressions(construction, delimiter, use.indexExpression, use.seekExpression, &use.keyVariables);
    out.push_back(use);
  }
  return out;
}

}  // namespace zelmir::builder
