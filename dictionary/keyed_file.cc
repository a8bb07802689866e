#include "dictionary/keyed_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "console/file_names.h"
#include "orla/isam_report.h"
#include "orla/orla_file.h"
#include "orla/service.h"

namespace zelmir::dictionary {

bool KeyedFile::create(const std::string& path) {
  isam_.IsamOp = "OC";
  isam_.IsamFile = path;
  isam_.IsamDup = "U";
  isam_.IsamKeyLength = kKeyedRecordLength;
  isam_.IsamChannel = channel_;
  isam_.IsamKey.clear();
  isam_.IsamRecordIn = 0;
  isam_.run();
  return isam_.IsamResult == orla::kIsamDone;
}

// A failure here answers false without calling the fault handler, which lets openOrCreate go on to
// its own test for a missing file.
bool KeyedFile::open(const std::string& path) {
  isam_.IsamOp = "OO";
  isam_.IsamFile = path;
  isam_.IsamChannel = channel_;
  isam_.IsamKey.clear();
  isam_.IsamRecordIn = 0;
  isam_.run();
  return isam_.IsamResult == orla::kIsamDone;
}

namespace {

// Moves from to to unless something is at to; false (from left) otherwise.
bool moveIfFree(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link never replaces.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// Removes the files a killed creation left beside path: "<name>.<pid>.new"
// of a process that no longer runs, with its journal files.
void removeLeftCreations(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + ".";
  std::error_code ec;
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        !name.ends_with(".new"))
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    orla::removeOrlaFile(entry.path().string());
  }
}

}  // namespace

KeyedFile::Created KeyedFile::createNew(const std::string& path, const std::vector<std::string>& keys,
                                        console::FileHold* hold) {
  if (console::fileExists(path)) return Created::kExists;
  removeLeftCreations(path);
  const std::string beside = path + "." + std::to_string(::getpid()) + ".new";
  orla::removeOrlaFile(beside);
  bool made = create(beside);
  for (size_t i = 0; made && i < keys.size(); ++i) {
    isam_.IsamOp = "SA";
    isam_.IsamChannel = channel_;
    isam_.IsamKey = keys[i];
    isam_.IsamRecordIn = 1;
    isam_.run();
    made = isam_.IsamResult == orla::kIsamDone;
  }
  close();
  // Closed, the file holds all it was given: its write-ahead log is folded
  // in and gone (one that stayed would not follow the new name).
  if (made && ::access((beside + "-wal").c_str(), F_OK) == 0) made = false;
  if (made && hold && !hold->take(beside)) made = false;
  Created result = Created::kFailed;
  if (made) {
    if (moveIfFree(beside, path)) return Created::kCreated;
    // Another program's new file; a directory of that name is no file.
    result = errno == EEXIST && console::fileExists(path) ? Created::kExists : Created::kFailed;
  }
  if (hold) hold->release();
  orla::removeOrlaFile(beside);
  return result;
}

bool KeyedFile::openToRead(const std::string& path) {
  if (!openOfLayout(path)) return false;
  readOneState();
  return true;
}

// A read group that fails to begin leaves the reads as they were, each one
// whole; there is nothing else to report.
void KeyedFile::readOneState() { orla::OrlaBeginRead(channel_); }

bool KeyedFile::openOfLayout(const std::string& path) {
  wrongKeyLength_ = 0;
  if (!open(path)) return false;
  const int length = isam_.request().keyLength;
  if (length == kKeyedRecordLength) return true;
  close();
  wrongKeyLength_ = length;
  return false;
}

bool KeyedFile::openOrCreate(const std::string& path) {
  if (openOfLayout(path)) return true;
  // Only a missing file is made: creating over one that would not open
  // (locked, its header damaged), or one another program has just made,
  // would empty it.
  if (console::fileExists(path)) return false;
  return createNew(path) != Created::kFailed && open(path);
}

void KeyedFile::close() {
  isam_.IsamOp = "CL";
  isam_.IsamChannel = channel_;
  isam_.IsamKey.clear();
  isam_.run();
}

bool KeyedFile::run(const char* op, const std::string& key) {
  isam_.IsamOp = op;
  isam_.IsamChannel = channel_;
  isam_.IsamKey = key;
  isam_.IsamRecordIn = 1;
  isam_.run();
  if (isam_.IsamResult == orla::kIsamFailed) {
    // The report does not return, so the handler call below is reached only with a handler set.
    if (!fault_) orla::IsamErrorReport(isam_.request().errorCode);
    fault_(isam_.request().errorCode);
    return false;
  }
  return isam_.IsamResult == orla::kIsamDone;
}

void KeyedFile::add(const std::string& key) { run("SA", key); }

void KeyedFile::remove(const std::string& key) { run("SD", key); }

bool KeyedFile::first(const std::string& from, std::string& key) {
  if (!run("SG", from)) return false;
  key = isam_.IsamKey;
  return true;
}

bool KeyedFile::next(std::string& key) {
  if (!run("SN", key)) return false;
  key = isam_.IsamKey;
  return true;
}

}  // namespace zelmir::dictionary
