/*
 * Deletes or renames a file together with its companions, and searches a list of directories for a
 * program. The name of the existing file is resolved first, so its companions are derived from the
 * spelling on disk. The file itself goes first and alone decides the status; the companions follow
 * when it succeeded.
 */
#include "console/file_ops.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "console/file_names.h"

namespace zelmir::console {

namespace {
bool regularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string executableDirectory() {
  std::vector<char> buffer(4096);
  // readlink adds no closing zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n <= 0) return "";
  std::string path(buffer.data(), static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}
}  // namespace

std::array<std::string, 3> companionFiles(const std::string& path) {
  return {path + "-wal", path + "-shm", path + "-journal"};
}

void FileDelete(const std::string& name, int& ok) {
  const std::string path = resolveFileName(name);
  ok = (!path.empty() && unlink(path.c_str()) == 0) ? 1 : 0;
  // A companion that does not exist makes unlink fail, which is expected and leaves ok at 1.
  if (ok)
    for (const std::string& companion : companionFiles(path)) unlink(companion.c_str());
}

void FileRename(const std::string& oldName, const std::string& newName, int& ok) {
  ok = 0;
  const std::string from = resolveFileName(oldName);
  struct stat info;
  if (from.empty() || newName.empty() || lstat(from.c_str(), &info) != 0) return;
  // As on the original platform, renaming never replaces another file; a
  // change of case alone is a rename of the same file.
  const std::string existing = resolveFileName(newName);
  struct stat target;
  // An existing target stops the rename unless inode and device show it to be the source itself,
  // as for "NEW.TXT" to "new.txt".
  if (lstat(existing.c_str(), &target) == 0 &&
      !(target.st_ino == info.st_ino && target.st_dev == info.st_dev))
    return;
  ok = std::rename(from.c_str(), newName.c_str()) == 0 ? 1 : 0;
  if (!ok) return;
  const auto oldCompanions = companionFiles(from);
  const auto newCompanions = companionFiles(newName);
  for (size_t i = 0; i < oldCompanions.size(); ++i) {
    unlink(newCompanions[i].c_str());  // a stale one would be taken for the renamed file's
    std::rename(oldCompanions[i].c_str(), newCompanions[i].c_str());
  }
}

std::string LocateProgramFile(const std::string& name) {
  if (name.empty()) return "";
  std::vector<std::string> dirs{"."};
  if (const char* run = std::getenv("ZMRUN")) {
    std::string list = run, dir;
    // The added ";" ends the last part, so "a;b" yields both a and b; empty parts, as in "a;;b",
    // are dropped.
    for (char c : list + ";") {
      if (c == ';' || c == ':') {
        if (!dir.empty()) dirs.push_back(dir);
        dir.clear();
      } else {
        dir += c;
      }
    }
  }
  if (std::string exe = executableDirectory(); !exe.empty()) dirs.push_back(exe);
  for (const auto& dir : dirs) {
    std::string candidate = resolveFileName(dir == "." ? name : dir + "/" + name);
    // For the current directory the bare name is resolved, so "STMTED" may come back as
    // "./stmted".
    if (regularFile(candidate)) return dir == "." ? "./" + candidate : candidate;
  }
  return "";
}

}  // namespace zelmir::console
