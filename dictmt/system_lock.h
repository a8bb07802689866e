// The hold DICTMT keeps on the system it works on: an advisory lock on the
// system file for as long as the system is chosen, so that a second session
// on the same system is refused instead of deleting and adding the same
// records underneath the first. Programs that only read the system file
// (STMTED, CFORGE, an import) are not held up.
#pragma once

#include <string>

namespace zelmir::dictmt {

class SystemLock {
 public:
  SystemLock() = default;
  ~SystemLock();
  SystemLock(const SystemLock&) = delete;
  SystemLock& operator=(const SystemLock&) = delete;

  // Takes the lock on the file at path, giving up any held before. False
  // when another program holds it; true also when the file cannot be opened
  // (its opening then fails with its own message).
  bool take(const std::string& path);
  // Gives the lock up; nothing when none is held.
  void release();

 private:
  int fd_ = -1;
};

}  // namespace zelmir::dictmt
