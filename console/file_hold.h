// The hold a program keeps on a file it edits: an advisory lock (flock,
// exclusive) on the file itself for as long as the program works on it, so
// that a second session is refused instead of deleting and adding the same
// records underneath the first. DICTMT holds the system file it works on,
// STMTED the .VP of the screen it edits; zmdefs refuses to replace a held
// file. Programs that only read (CFORGE, an import) are not held up.
//
// A file is only ever replaced by writing beside it and renaming over it
// while holding the old one (replaceHeldFile), so a hold taken on a name
// checks, once it has the lock, that the name still leads to the locked
// file and tries again if it does not: nobody is left holding, or writing
// into, a file that has been removed.
#pragma once

#include <functional>
#include <string>

namespace zelmir::console {

class FileHold {
 public:
  FileHold() = default;
  ~FileHold();
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;
  FileHold(FileHold&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

  // Takes the hold on the file at path, giving up any held before. False
  // when another program holds it; true also when the file cannot be opened
  // (its opening then fails with its own message), without holding anything.
  bool take(const std::string& path);
  // The same, waiting while another program holds it, up to `seconds`
  // (checking twenty times a second). False when it is still held then.
  bool takeWaiting(const std::string& path, int seconds);
  // Gives the hold up; nothing when none is held.
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// True when another program holds the file at path (a missing file is held
// by nobody). Takes nothing.
bool heldElsewhere(const std::string& path);

// Replaces the file at path in one step: holds the old file (when there is
// one), lets write() fill a new file beside it (its path is passed) and
// renames that over path (a new file, when there was none, is put in only
// if no other program made one meanwhile); the journal files of an ORLA file at path (-wal,
// -shm, -journal) go with the old file. write() closes what it wrote before
// it returns. Returns "" when done, else a one-line reason; then
// path is as it was and nothing is left beside it. A held old file is refused
// with "<path> is in use by another program", a file another program made
// while this one wrote with "<path> was made by another program meanwhile;
// left as it is". The file beside is this run's own (its name holds the
// process id and a count), so that runs at the same time never write into
// or rename each other's.
std::string replaceHeldFile(const std::string& path, const std::function<std::string(const std::string&)>& write);

}  // namespace zelmir::console
