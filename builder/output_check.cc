#include "builder/output_check.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace fs = std::filesystem;

namespace {

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// An ORLA file is a SQLite database.
bool looksLikeStore(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  return in.gcount() == 16 && std::memcmp(head, "SQLite format 3", 16) == 0;
}

bool dictionaryExtension(const std::string& name) {
  const std::string ext = cforge::upperCase(fs::path(name).extension().string());
  if (ext == ".ZM" || ext == ".VP" || ext == ".SD" || ext == ".FD" || ext == ".RD" || ext == ".RV" ||
      ext == ".CLR" || ext == ".QXF" || ext == ".SLB" || ext == ".$$$" || ext == ".JSON")
    return true;
  if (ext.size() >= 3 && ext.compare(0, 2, ".P") == 0 &&
      ext.find_first_not_of("0123456789", 2) == std::string::npos)
    return true;
  return ext.size() == 4 && ext.compare(0, 3, ".LT") == 0;
}

}  // namespace

std::string outputConflict(const std::string& output, const std::string& requestPath,
                           const std::string& dataDirectory) {
  std::error_code ec;
  if (!fs::exists(output, ec)) return "";
  if (sameFile(output, requestPath)) return output + ": is the request file";
  if (looksLikeStore(output)) return output + ": is an ORLA file";
  const fs::path dir = dataDirectory.empty() ? fs::path(".") : fs::path(dataDirectory);
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec) || !sameFile(entry.path().string(), output)) continue;
    if (dictionaryExtension(entry.path().filename().string()))
      return output + ": is a dictionary file of the data directory (" + entry.path().filename().string() + ")";
  }
  return "";
}

}  // namespace zelmir::builder
