#include "console/file_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <atomic>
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

bool FileHold::takeWaiting(const std::string& path, int seconds) {
  for (int tries = seconds * 20; tries > 0; --tries) {
    if (take(path)) return true;
    ::usleep(50000);
  }
  return take(path);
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

namespace {

// A name beside path that no other run uses: the process id and a count.
std::string besideName(const std::string& path) {
  static std::atomic<unsigned> count{0};
  return path + "." + std::to_string(::getpid()) + "-" + std::to_string(++count) + ".new";
}

// Puts beside in at path only when nothing is there; EEXIST when something is.
int installNew(const std::string& beside, const std::string& path) {
  if (::renameat2(AT_FDCWD, beside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the exclusive rename: a link is exclusive too.
  if (::link(beside.c_str(), path.c_str()) != 0) return errno;
  ::unlink(beside.c_str());
  return 0;
}

}  // namespace

std::string replaceHeldFile(const std::string& path, const std::function<std::string(const std::string&)>& write) {
  FileHold old;
  if (!old.take(path)) return path + " is in use by another program";
  // Nothing at path: the new file goes in only where no other program has
  // put one meanwhile.
  const bool replacing = old.held() || ::access(path.c_str(), F_OK) == 0 || errno != ENOENT;
  // An ORLA file's journal files belong to the old file: left in place, a
  // stale one would be read into the new file. Without an old file they
  // are stale already.
  if (!replacing)
    for (const char* journal : {"-wal", "-shm", "-journal"}) ::unlink((path + journal).c_str());
  const std::string beside = besideName(path);
  ::unlink(beside.c_str());
  std::string error = write(beside);
  if (error.empty() && replacing)
    for (const char* journal : {"-wal", "-shm", "-journal"}) ::unlink((path + journal).c_str());
  if (error.empty() && replacing && ::rename(beside.c_str(), path.c_str()) != 0)
    error = path + ": cannot be replaced (" + std::string(std::strerror(errno)) + ")";
  if (error.empty() && !replacing) {
    if (const int err = installNew(beside, path); err == EEXIST)
      error = path + " was made by another program meanwhile; left as it is";
    else if (err != 0)
      error = path + ": cannot be written (" + std::string(std::strerror(err)) + ")";
  }
  if (!error.empty())
    for (const char* end : {"", "-wal", "-shm", "-journal"}) ::unlink((beside + end).c_str());
  return error;
}

}  // namespace zelmir::console
