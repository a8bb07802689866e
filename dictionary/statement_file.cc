/*
 * Names a section's statement file and moves its statements between disk and a vector, one element
 * per line.
 */
#include "dictionary/statement_file.h"

#include "console/file_names.h"
#include "console/text_file.h"

namespace zelmir::dictionary {

std::string statementFileName(const std::string& stem, int section) {
  return stem + ".P" + std::to_string(section);
}

bool readStatementFile(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  // Asked before the reader is made, so a missing section gives false with lines already emptied.
  if (!console::fileExists(path)) return false;
  console::TextFileReader in(path);
  while (!in.atEnd()) lines.push_back(in.readLine());
  return true;
}

void writeStatementFile(const std::string& path, const std::vector<std::string>& lines) {
  console::TextFileWriter out(path);
  for (const std::string& line : lines) out.writeLine(line);
  out.close();
}

}  // namespace zelmir::dictionary
