#include "console/program_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace zelmir::console {

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::vector<std::string> searchDirectories() {
  std::vector<std::string> dirs = {"."};
  if (const char* run = std::getenv("ZMRUN")) {
    std::string list = run, dir;
    for (char c : list + ";") {
      if (c == ';' || c == ':') {
        if (!dir.empty()) dirs.push_back(dir);
        dir.clear();
      } else {
        dir += c;
      }
    }
  }
  std::string self = runningProgramPath();
  if (auto slash = self.rfind('/'); slash != std::string::npos) dirs.push_back(self.substr(0, slash));
  return dirs;
}

}  // namespace

std::string runningProgramPath() {
  std::vector<char> buf(4096);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

std::string locateProgram(const std::string& program) {
  std::string name;
  for (char c : program) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.empty() || name.find('/') != std::string::npos) return "";
  for (const std::string& dir : searchDirectories()) {
    std::string path = join(dir, name);
    if (isExecutableFile(path)) return path;
  }
  return "";
}

}  // namespace zelmir::console
