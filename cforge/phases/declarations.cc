#include "cforge/phases/declarations.h"

#include "cforge/text_helpers.h"

namespace zelmir::cforge {

bool declarationStatement(std::string_view statement, char commandSign,
                          const std::array<std::string, 2>& keywords, std::string& declaration) {
  const std::string upper = upperCase(statement);
  for (size_t p = upper.find(commandSign); p != std::string::npos; p = upper.find(commandSign, p + 1)) {
    for (const std::string& keyword : keywords) {
      if (keyword.empty()) continue;
      if (upper.compare(p + 1, keyword.size(), keyword) == 0 && p + 1 + keyword.size() < upper.size() &&
          upper[p + 1 + keyword.size()] == ' ') {
        declaration = std::string(statement.substr(p + 1));
        return true;
      }
    }
  }
  return false;
}

}  // namespace zelmir::cforge
