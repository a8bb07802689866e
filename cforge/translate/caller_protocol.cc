/*
 * Turns the outcome of a translation into written lines and reports. The statement is translated
 * first; that call may open a library in the context, and then the library's lines go through the
 * same translate and write steps in place of the statement's own result. The open library also
 * gives the extra indentation of the lines written here, so it has to stay open until its last
 * line is done.
 */
#include "cforge/translate/caller_protocol.h"

#include <utility>
#include <vector>

namespace zelmir::cforge::translate {

void writeTranslation(const TranslationResult& result, int indentation, const TranslatorContext& context,
                      TranslatorServices& services, std::string_view errorPrefix) {
  if (result.status == StatementStatus::kWritten) return;
  if (result.status == StatementStatus::kError) {
    services.reportError(std::string(errorPrefix) + result.message);
  }
  const int extra = context.library.open ? context.library.extraIndentation : 0;
  services.writeLine(context.block, result.text, indentation, extra);
}

bool copyLibrary(TranslatorContext& context, const std::function<void(const std::string&)>& handle) {
  if (!context.library.open) return false;
  // Moved to a local first, so the loop does not depend on the context that the handler may change
  // while it runs.
  const std::vector<std::string> lines = std::move(context.library.lines);
  for (const std::string& line : lines) {
    if (!line.empty()) handle(line);
  }
  context.library = LibraryState{};
  return true;
}

void translateAndWrite(std::string_view statement, int indentation, TranslatorContext& context,
                       TranslatorServices& services, std::string_view errorPrefix) {
  const TranslationResult result = translateStatement(statement, indentation, context, services);
  const bool copied = copyLibrary(context, [&](const std::string& line) {
    writeTranslation(translateStatement(line, indentation, context, services), indentation, context,
                     services, errorPrefix);
  });
  if (!copied) writeTranslation(result, indentation, context, services, errorPrefix);
}

}  // namespace zelmir::cforge::translate
