/*
 * Reads and writes the colour table as plain numbers, turning only a missing file and an early end
 * into statuses; other run-time errors reach the caller.
 */
#include "dictionary/colour_file.h"

#include "console/file_names.h"
#include "console/runtime_error.h"
#include "console/text_file.h"

namespace zelmir::dictionary {

ColourReadStatus readColourFile(const std::string& path, ColourTable& table) {
  // Cleared first, so that after kMissing or kTruncated the numbers not read are 0 and no earlier
  // colours remain.
  table = ColourTable{};
  if (!console::fileExists(path)) return ColourReadStatus::kMissing;
  console::TextFileReader in(path);
  try {
    for (auto& setting : table)
      for (int& value : setting) value = static_cast<int>(in.readInteger(-32768, 32767));
  } catch (const RuntimeError& e) {
    if (e.number() == rterr::kInputPastEnd) return ColourReadStatus::kTruncated;
    throw;
  }
  return ColourReadStatus::kOk;
}

void writeColourFile(const std::string& path, const ColourTable& table) {
  console::TextFileWriter out(path);
  for (const auto& setting : table) {
    std::string line;
    for (size_t i = 0; i < setting.size(); ++i) {
      if (i) line += ',';
      line += std::to_string(setting[i]);
    }
    out.writeLine(line);
  }
  out.close();
}

}  // namespace zelmir::dictionary
