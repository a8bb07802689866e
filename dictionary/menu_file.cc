/*
 * Loads a menu file whole, trims its tail and splits the rest into entries of four or five items;
 * the writer puts out the same form, one quoted line per entry. The first item settles the entry
 * size when reading, the version2 flag when writing. writeMenuFile does not test its items, so
 * menuItemWritable has to be asked beforehand.
 */
#include "dictionary/menu_file.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "console/file_names.h"
#include "console/runtime_error.h"
#include "console/text_file.h"

namespace zelmir::dictionary {

using console::TextFileReader;

MenuReadStatus readMenuFile(const std::string& path, MenuFile& menu) {
  menu = MenuFile{};
  const std::string name = console::resolveFileName(path);
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    if (errno == ENOENT || !console::fileExists(path)) return MenuReadStatus::kMissing;
    raiseFromErrno(errno, __LINE__, path);
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  // The cut at byte 26 comes before the trimming, so line ends in front of that byte go too:
  // a,b,c,d CR LF 26 leaves a,b,c,d and gives one entry.
  if (const size_t eof = text.find('\x1a'); eof != std::string::npos) text.resize(eof);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();

  TextFileReader reader = TextFileReader::fromText(text);
  if (reader.atEnd()) return MenuReadStatus::kOk;
  std::string first = reader.readItem();
  if (first == "V2.0") {
    menu.version2 = true;
  } else {
    // The item just read belongs to the first entry, so reading starts over; going on would shift
    // every entry by one item.
    reader = TextFileReader::fromText(text);
  }
  const size_t perEntry = menu.version2 ? 5 : 4;
  while (!reader.atEnd()) {
    MenuEntry entry;
    for (size_t i = 0; i < perEntry; ++i) {
      // Six items at four per entry give one full entry and a second with two items filled.
      if (reader.atEnd()) {
        menu.entries.push_back(entry);
        return MenuReadStatus::kTruncated;
      }
      entry.items[i] = reader.readItem();
    }
    menu.entries.push_back(entry);
  }
  return MenuReadStatus::kOk;
}

bool menuItemWritable(const std::string& item, std::string& reason) {
  for (char c : item) {
    // Byte 26 is refused because readMenuFile cuts the text there, even between quotes.
    if (c == '"' || c == '\r' || c == '\n' || c == '\x1a') {
      reason = "holds a double quote, a line end or byte 26";
      return false;
    }
  }
  return true;
}

void writeMenuFile(const std::string& path, const MenuFile& menu) {
  console::TextFileWriter out(path);
  if (menu.version2) out.writeLine("V2.0");
  const size_t perEntry = menu.version2 ? 5 : 4;
  for (const MenuEntry& entry : menu.entries) {
    std::string line;
    for (size_t i = 0; i < perEntry; ++i) {
      if (i) line += ',';
      line += '"' + entry.items[i] + '"';
    }
    out.writeLine(line);
  }
  out.close();
}

}  // namespace zelmir::dictionary
