#include "cforge/run_checks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "console/file_names.h"

namespace zelmir::cforge {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `path` (as written or as the name a program resolves it to,
// whatever its case) is the file `target`.
bool names(const std::string& path, const struct stat& target) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && sameFile(info, target)) return true;
  const std::string resolved = console::resolveFileName(path);
  return resolved != path && ::stat(resolved.c_str(), &info) == 0 && sameFile(info, target);
}

}  // namespace

RequestLock::~RequestLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool RequestLock::take(const std::string& path, std::string& message) {
  // The request is replaced (renamed over) when a run ends: a lock taken on
  // the file that was there before counts only while the name still leads
  // to it.
  for (int tries = 0; tries < 8; ++tries) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      message = path + ": cannot be read (" + std::strerror(errno) + ")";
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      ::close(fd);
      message = err == EWOULDBLOCK ? path + ": in use by another run"
                                   : path + ": cannot be locked (" + std::strerror(err) + ")";
      return false;
    }
    struct stat held {}, now {};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && sameFile(held, now)) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  message = path + ": in use by another run";
  return false;
}

std::string sourceFileConflict(const std::string& requestPath, const GenerationRequest& request) {
  struct stat source {};
  if (::stat(request.sourceFile.c_str(), &source) != 0) return "";  // a new file is no input
  const std::pair<const std::string*, const char*> inputs[] = {
      {&requestPath, "the request file"},
      {&request.systemFile, "the system file"},
      {&request.programDefinitionFile, "the program definition file"},
  };
  for (const auto& [path, what] : inputs)
    if (names(*path, source)) return std::string("source_file: is ") + what;
  return "";
}

}  // namespace zelmir::cforge
