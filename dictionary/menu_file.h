// The menu file <menu stem>.QXF: the entries of a system's menu as comma- or
// line-separated items. A file whose first item is "V2.0" is of version 2
// and has 5 items per entry; any other file has no version item and 4 items
// per entry. The first item of an entry is the program name; the others
// belong to the menu definition program and are carried as they stand.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zelmir::dictionary {

struct MenuEntry {
  std::array<std::string, 5> items;  // items[0]: the program name
  const std::string& program() const { return items[0]; }
};

struct MenuFile {
  bool version2 = false;
  std::vector<MenuEntry> entries;
};

enum class MenuReadStatus {
  kOk,
  kMissing,    // no such file
  kTruncated,  // the file ends inside an entry: `menu` holds the entries
               // read, the last one with the items it had
};

// Reads a menu file. Line ends and blanks at the end of the file start no
// further entry. Other faults of the file are run-time errors.
MenuReadStatus readMenuFile(const std::string& path, MenuFile& menu);

// Writes a menu file (CR LF lines, one entry per line, items quoted when they
// hold a comma, a quote or leading or trailing blanks are not allowed).
// Returns false with a reason when an item cannot be written so that it
// reads back the same (it holds a double quote, or a line end).
bool menuItemWritable(const std::string& item, std::string& reason);
void writeMenuFile(const std::string& path, const MenuFile& menu);

}  // namespace zelmir::dictionary
