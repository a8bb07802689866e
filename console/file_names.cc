/*
 * Finds the directory entry that a name means when the case of its letters may differ. fileExists
 * tests the path resolveFileName gives, which in turn picks the entry by sameNameIgnoringCase. No
 * result is kept, so each call looks at the disk again.
 */
#include "console/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace zelmir::console {

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string resolveFileName(const std::string& path) {
  if (path.empty()) return path;
  struct stat info;
  // lstat lets a link whose target is missing count as an exact match.
  if (lstat(path.c_str(), &info) == 0) return path;
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return path;
  DIR* d = opendir(dir.c_str());
  if (!d) return path;
  std::string best;
  while (dirent* entry = readdir(d)) {
    std::string name = entry->d_name;
    // readdir has no fixed order, so the smallest name is kept: "DATA" wins over "data".
    if (sameNameIgnoringCase(name, base) && (best.empty() || name < best)) best = name;
  }
  closedir(d);
  if (best.empty()) return path;
  return slash == std::string::npos ? best : path.substr(0, slash + 1) + best;
}

bool fileExists(const std::string& path) {
  struct stat info;
  return stat(resolveFileName(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace zelmir::console
