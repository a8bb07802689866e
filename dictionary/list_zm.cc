/*
 * Feeds the console picker with blank-filled names and gives it a callback that fetches one key
 * from an ORLA file. The callback opens and closes the channel within each call, so nothing stays
 * open between two descriptions.
 */
#include "dictionary/list_zm.h"

#include <vector>

#include "console/list_db.h"
#include "orla/orla3.h"

namespace zelmir::dictionary {

bool readFirstKeyFromA(const std::string& path, int channel, std::string& key) {
  int dupAllowed = 0, keyLength = 0, status = 0;
  orla::OrlaOpen(path, channel, dupAllowed, keyLength, status);
  if (status != 0) return false;
  std::string found;
  int record = 0;
  orla::OrlaSearch(channel, "A", 0, found, record, status);
  // Closed before the search status is tested, so a failed search leaves no open channel; key
  // changes only on success.
  orla::OrlaClose(channel);
  if (status != 0) return false;
  key = found;
  return true;
}

console::ListOrlaReader orlaListReader() { return readFirstKeyFromA; }

void LISTZM(int top, int left, int bottom, int right, const std::string& directory,
            const std::string& mask, std::string& result, int channel,
            const console::KeyTable& keys) {
  std::vector<std::string> entries;
  for (const std::string& name : console::listDirectoryNames(directory, mask))
    entries.push_back(console::blankFilled(name, 10));
  console::LISTFILE(top, left, bottom, right, entries, 1, directory, channel, result, keys,
                    orlaListReader());
}

}  // namespace zelmir::dictionary
