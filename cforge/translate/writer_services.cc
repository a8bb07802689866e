/*
 * Forwards each translator request to the line writer, error function, field finder or data
 * directory given at construction. The writer is the one piece of state changed here: a line is
 * written under borrowed settings that are put back afterwards, so these calls can be mixed with
 * the generator's own output.
 */
#include "cforge/translate/writer_services.h"

#include <utility>

#include "cforge/translate/library_text.h"

namespace zelmir::cforge::translate {

WriterServices::WriterServices(LineWriter& writer, std::string dataDirectory, FieldFinder finder,
                               ErrorSink errors)
    : writer_(writer), dataDirectory_(std::move(dataDirectory)), finder_(std::move(finder)),
      errors_(std::move(errors)) {}

void WriterServices::writeLine(Block, std::string_view text, int indentation, int libraryIndentation) {
  const int saved = writer_.indentation();
  writer_.setIndentation(indentation);
  if (libraryIndentation > 0) writer_.startLibraryCopy(libraryIndentation);
  writer_.write(text);
  if (libraryIndentation > 0) writer_.endLibraryCopy();
  writer_.setIndentation(saved);
}

void WriterServices::reportError(std::string_view message) {
  if (errors_) errors_(message);
}

std::optional<DictionaryField> WriterServices::findField(std::string_view name) {
  // Calling an empty std::function throws, so a missing finder is answered here as a field that
  // does not exist.
  if (!finder_) return std::nullopt;
  return finder_(name);
}

bool WriterServices::readLibrary(std::string_view name, std::string_view dialect,
                                 std::vector<std::string>& lines) {
  return readLibraryText(dataDirectory_, name, dialect, lines);
}

}  // namespace zelmir::cforge::translate
