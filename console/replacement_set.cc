#include "console/replacement_set.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zelmir::console {

namespace {

namespace fs = std::filesystem;

fs::path whole(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(path), ec);
  return (ec ? fs::path(path) : p).lexically_normal();
}

fs::path directoryOf(const std::string& journal) { return whole(journal).parent_path(); }

// A file as the journal names it: from the journal's own directory (a
// writer's working directory is not the next one's), absolute when it
// lies elsewhere.
std::string journalEntry(const std::string& path, const fs::path& directory) {
  const fs::path file = whole(path);
  const fs::path relative = file.lexically_relative(directory);
  if (relative.empty() || *relative.begin() == "..") return file.string();
  return relative.string();
}

void removeBeside(const std::string& path) {
  for (const char* end : {"", "-wal", "-shm", "-journal"}) ::unlink((path + ".new" + end).c_str());
}

bool syncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void syncDirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The new file over the old one; the old file's ORLA journal files go with it.
// A writer finishing another's renames leaves a file somebody holds alone.
std::string putInPlace(const std::string& path, bool refuseHeld) {
  const std::string beside = path + ".new";
  if (::access(beside.c_str(), F_OK) != 0) return "";  // in place already
  if (refuseHeld && heldElsewhere(path)) return path + " is in use by another program";
  for (const char* journal : {"-wal", "-shm", "-journal"}) ::unlink((path + journal).c_str());
  if (::rename(beside.c_str(), path.c_str()) != 0)
    return path + ": cannot be replaced (" + std::string(std::strerror(errno)) + ")";
  return "";
}

}  // namespace

ReplacementSet::~ReplacementSet() {
  if (!committed_)
    for (const std::string& path : paths_) removeBeside(path);
}

std::string ReplacementSet::stage(const std::string& path,
                                  const std::function<std::string(const std::string&)>& write) {
  auto hold = std::make_unique<FileHold>();
  if (!hold->take(path)) return path + " is in use by another program";
  removeBeside(path);
  std::string error = write(path + ".new");
  if (error.empty() && !syncFile(path + ".new"))
    error = path + ".new: cannot be written to the disk (" + std::string(std::strerror(errno)) + ")";
  if (!error.empty()) {
    removeBeside(path);
    return error;
  }
  paths_.push_back(path);
  holds_.push_back(std::move(hold));
  return "";
}

std::string ReplacementSet::commit() {
  // The journal is written beside its place and renamed there: the commit.
  const std::string staged = journal_ + ".new";
  {
    std::ofstream out(staged, std::ios::binary | std::ios::trunc);
    const fs::path directory = directoryOf(journal_);
    for (const std::string& path : paths_) out << journalEntry(path, directory) << '\n';
    if (!out.flush()) {
      ::unlink(staged.c_str());
      return journal_ + ": cannot be written";
    }
  }
  if (!syncFile(staged) || ::rename(staged.c_str(), journal_.c_str()) != 0) {
    ::unlink(staged.c_str());
    return journal_ + ": cannot be written (" + std::string(std::strerror(errno)) + ")";
  }
  syncDirectoryOf(journal_);
  committed_ = true;
  for (const std::string& path : paths_) {
    const std::string error = putInPlace(path, false);
    if (!error.empty()) return error;  // the journal stays: the next writer finishes
  }
  syncDirectoryOf(journal_);
  ::unlink(journal_.c_str());
  holds_.clear();
  return "";
}

std::string definitionJournal(const std::string& directory) {
  if (directory.empty()) return ".zmdefs-journal";
  return directory + (directory.back() == '/' ? "" : "/") + ".zmdefs-journal";
}

std::string completeReplacements(const std::string& journal) {
  std::ifstream in(journal, std::ios::binary);
  if (!in) return "";
  const fs::path directory = directoryOf(journal);
  std::string entry;
  while (std::getline(in, entry))
    if (!entry.empty()) {
      const fs::path named(entry);
      const std::string error = putInPlace((named.is_absolute() ? named : directory / named).string(), true);
      if (!error.empty()) return error;
    }
  in.close();
  syncDirectoryOf(journal);
  ::unlink(journal.c_str());
  return "";
}

}  // namespace zelmir::console
