/*
 * Collects the names of matching files without their extensions and offers them in LISTFILE,
 * passing kind 0 so that no descriptions are looked up.
 */
#include "console/list_db.h"

#include "console/file_search.h"
#include "console/listfile.h"

namespace zelmir::console {

std::vector<std::string> listDirectoryNames(const std::string& directory, const std::string& mask) {
  std::vector<std::string> names;
  std::string name = directory + mask;
  int found = 0;
  // name goes in as the search pattern and comes back as each name found. A name without a dot
  // stays whole, since substr then runs to its end.
  for (FindFirst(name, found); found && names.size() < kMaxListNames; FindNext(name, found))
    names.push_back(name.substr(0, name.find('.')));
  return names;
}

std::string blankFilled(const std::string& name, size_t width) {
  return name.size() < width ? name + std::string(width - name.size(), ' ') : name;
}

void LISTDB(int top, int left, int bottom, int right, const std::string& directory,
            const std::string& mask, std::string& result, const KeyTable& keys) {
  std::vector<std::string> entries;
  for (const std::string& name : listDirectoryNames(directory, mask))
    entries.push_back(blankFilled(name, 8));
  LISTFILE(top, left, bottom, right, entries, 0, directory, 0, result, keys);
}

}  // namespace zelmir::console
