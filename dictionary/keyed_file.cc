#include "dictionary/keyed_file.h"

#include "console/file_names.h"
#include "orla/isam_report.h"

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

bool KeyedFile::open(const std::string& path) {
  isam_.IsamOp = "OO";
  isam_.IsamFile = path;
  isam_.IsamChannel = channel_;
  isam_.IsamKey.clear();
  isam_.IsamRecordIn = 0;
  isam_.run();
  return isam_.IsamResult == orla::kIsamDone;
}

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
  // (locked, its header damaged) would empty it.
  if (console::fileExists(path)) return false;
  return create(path);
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
