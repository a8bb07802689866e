#include "console/file_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zelmir::console {

namespace {

int lockNow(int fd) {
  int rc;
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  return rc;
}

// True when path still names the file open on fd.
bool stillNamed(int fd, const std::string& path) {
  struct stat open {}, named {};
  return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

}  // namespace

FileHold::~FileHold() { release(); }

bool FileHold::take(const std::string& path) {
  release();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    if (lockNow(fd) != 0) {
      ::close(fd);
      return false;
    }
    if (stillNamed(fd, path)) {
      fd_ = fd;
      return true;
    }
    ::close(fd);  // replaced while we took it: hold the new one
  }
  return false;
}

void FileHold::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor gives the lock up
  fd_ = -1;
}

bool heldElsewhere(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = lockNow(fd) != 0;
  ::close(fd);
  return held;
}

std::string replaceHeldFile(const std::string& path, const std::function<std::string(const std::string&)>& write) {
  FileHold old;
  if (!old.take(path)) return path + " is in use by another program";
  const std::string beside = path + ".new";
  ::unlink(beside.c_str());
  std::string error = write(beside);
  // An ORLA file's journal files belong to the old file: left in place, a
  // stale one would be read into the new file.
  if (error.empty())
    for (const char* journal : {"-wal", "-shm", "-journal"}) ::unlink((path + journal).c_str());
  if (error.empty() && ::rename(beside.c_str(), path.c_str()) != 0)
    error = path + ": cannot be replaced (" + std::string(std::strerror(errno)) + ")";
  if (!error.empty())
    for (const char* end : {"", "-wal", "-shm", "-journal"}) ::unlink((beside + end).c_str());
  return error;
}

}  // namespace zelmir::console
