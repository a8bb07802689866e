/*
 * Turns one statement into output: it is sorted as a declaration or an ordinary line, translated,
 * and then either written or, when its translation opens a statement library, replaced by the
 * library's lines, which come back through the same function. A declaration borrows the
 * declarations counter only while it is translated and written, so block and counter are back in
 * place before library lines are copied.
 */
#include "cforge/phases/section_statement.h"

#include <string>

#include "cforge/phases/declarations.h"
#include "cforge/translate/caller_protocol.h"

namespace zelmir::cforge {

void writeSectionStatement(GenerationContext& context, translate::TranslatorContext& translator,
                           translate::TranslatorServices& services, std::string_view statement,
                           std::string_view errorPrefix) {
  std::string declaration;
  const bool declared = declarationStatement(statement, translator.commandSign,
                                             context.request.declarationKeywords, declaration);
  const bool libraryLine = translator.library.open;
  const Block block = translator.block;
  if (declared) {
    // Only the counter changes hands; the line keeps the section's indentation.
    context.blocks.exchange(context.writer, Block::kDeclarations);
    translator.block = Block::kDeclarations;
  }
  const int indentation = context.writer.indentation();
  const translate::TranslationResult result =
      translate::translateStatement(declared ? std::string_view(declaration) : statement, indentation,
                                    translator, services);
  // While a library is already open, its lines cannot count as opening one, so the copy below is
  // not started again from inside itself.
  const bool opened = !libraryLine && translator.library.open;
  if (!opened) translate::writeTranslation(result, indentation, translator, services, errorPrefix);
  if (declared) {
    context.blocks.exchange(context.writer, Block::kDeclarations);
    translator.block = block;
  }
  if (opened) {
    translate::copyLibrary(translator, [&](const std::string& line) {
      writeSectionStatement(context, translator, services, line, errorPrefix);
    });
  }
}

}  // namespace zelmir::cforge
