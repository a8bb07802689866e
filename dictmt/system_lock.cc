/*
 * Keeps an exclusive flock for as long as the descriptor in fd_ stays open; -1 means nothing is
 * held. Taking a lock first drops the earlier one.
 */
#include "dictmt/system_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace zelmir::dictmt {

SystemLock::~SystemLock() { release(); }

bool SystemLock::take(const std::string& path) {
  release();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  int rc;
  // LOCK_NB fails at once when the lock is held elsewhere; only an interrupted call is repeated.
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SystemLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor gives the lock up
  fd_ = -1;
}

}  // namespace zelmir::dictmt
