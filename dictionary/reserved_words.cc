/*
 * Walks the keys from the first onward and adds each, cut at its first code 0, to words without
 * emptying the set beforehand.
 */
#include "dictionary/reserved_words.h"

#include "dictionary/keyed_file.h"

namespace zelmir::dictionary {

bool readReservedWords(const std::string& path, int channel, std::set<std::string>& words) {
  KeyedFile file(channel);
  if (!file.open(path)) return false;
  std::string key;
  for (bool found = file.first("", key); found; found = file.next(key))
    words.insert(key.substr(0, key.find('\0')));
  file.close();
  return true;
}

}  // namespace zelmir::dictionary
