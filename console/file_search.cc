/*
 * Lists the files that match a pattern and hands them out one at a time. FindFirst reads the
 * directory once, filters the names through wildcardMatch, sorts them and lets FindNext deliver
 * the first. Both share one stored list, so a new FindFirst ends the listing before it.
 */
#include "console/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace zelmir::console {

namespace {

struct SearchPosition {
  std::vector<std::string> matches;
  size_t next = 0;
};
SearchPosition& position() {
  static SearchPosition state;
  return state;
}

bool sameChar(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

// Two pointers with a return point at the last "*": linear for any pattern.
bool wildcardMatch(const std::string& pattern, const std::string& name) {
  // Needed apart, since by the plain rules "FD01" would fail for want of a dot.
  if (pattern == "*.*") return true;
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || sameChar(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // On a mismatch the last star takes one more character and matching restarts behind it. For
      // "*.SD" and "a.b.sd" the star grows from "" to "a" and on to "a.b".
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void FindFirst(std::string& name, int& found) {
  SearchPosition& pos = position();
  // Emptied before any early return, so a failed search leaves nothing for FindNext.
  pos.matches.clear();
  pos.next = 0;
  found = 0;
  size_t slash = name.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : name.substr(0, slash));
  std::string mask = slash == std::string::npos ? name : name.substr(slash + 1);
  if (mask.empty()) return;
  std::string prefix = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* entry = readdir(d)) {
    std::string entryName = entry->d_name;
    if (entryName.empty() || entryName[0] == '.') continue;  // hidden, "." and ".."
    if (!wildcardMatch(mask, entryName)) continue;
    struct stat info;
    // stat follows links, so a link to a regular file matches.
    if (stat((prefix.empty() ? entryName : prefix + entryName).c_str(), &info) != 0) continue;
    if (!S_ISREG(info.st_mode)) continue;
    pos.matches.push_back(entryName);
  }
  closedir(d);
  std::sort(pos.matches.begin(), pos.matches.end());
  FindNext(name, found);
}

void FindNext(std::string& name, int& found) {
  SearchPosition& pos = position();
  if (pos.next >= pos.matches.size()) {
    found = 0;
    return;
  }
  name = pos.matches[pos.next++];
  found = 1;
}

}  // namespace zelmir::console
