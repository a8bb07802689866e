#include "cforge/translate/library_text.h"

#include "console/file_names.h"
#include "console/text_file.h"

namespace zelmir::cforge::translate {

std::string libraryPath(std::string_view dataDirectory, std::string_view name, std::string_view dialect) {
  return std::string(dataDirectory) + std::string(name) + ".lt" + std::string(dialect);
}

bool readLibraryText(std::string_view dataDirectory, std::string_view name, std::string_view dialect,
                     std::vector<std::string>& lines) {
  lines.clear();
  const std::string path = libraryPath(dataDirectory, name, dialect);
  // A name that is empty or leads out of the data directory names no library.
  if (name.empty() || name.find('/') != std::string_view::npos || !console::fileExists(path)) {
    return false;
  }
  console::TextFileReader reader(path);
  while (!reader.atEnd()) lines.push_back(reader.readLine());
  return true;
}

}  // namespace zelmir::cforge::translate
