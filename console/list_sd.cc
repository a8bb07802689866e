/*
 * Offers the layout names of a directory in LISTFILE, which adds each description when its entry
 * first becomes current.
 */
#include "console/list_sd.h"

#include "console/list_db.h"
#include "console/listfile.h"

namespace zelmir::console {

namespace {
constexpr int kScreenDescription = 2;  // first line of <directory><name>.SD
}  // namespace

void LISTSD(int top, int left, int bottom, int right, const std::string& directory,
            const std::string& mask, std::string& result, int fileNumber, const KeyTable& keys) {
  std::vector<std::string> entries;
  for (const std::string& name : listDirectoryNames(directory, mask))
    entries.push_back(blankFilled(name, 10));
  if (entries.empty()) return;
  std::string chosen;
  LISTFILE(top, left, bottom, right, entries, kScreenDescription, directory, fileNumber, chosen,
           keys);
  // LISTFILE clears the string it is given, so a separate one protects the caller's name when
  // nothing is chosen.
  if (!chosen.empty()) result = chosen;
}

}  // namespace zelmir::console
