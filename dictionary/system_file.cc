#include "dictionary/system_file.h"

#include "dictionary/keyed_file.h"
#include "orla/isam_group.h"
#include "orla/isam_report.h"

namespace zelmir::dictionary {

// Creating, opening and closing are those of every keyed file of the suite.
static_assert(kSystemKeyLength == kKeyedRecordLength);

// The KeyedFile is a temporary; the open file belongs to the channel and outlives it.
bool SystemFile::create(const std::string& path) { return KeyedFile(channel_, isam_).create(path); }

bool SystemFile::open(const std::string& path) { return KeyedFile(channel_, isam_).open(path); }

bool SystemFile::openToRead(const std::string& path) {
  return KeyedFile(channel_, isam_).openToRead(path);
}

void SystemFile::close() { KeyedFile(channel_, isam_).close(); }

bool SystemFile::run(const char* op, const std::string& key) {
  isam_.IsamOp = op;
  isam_.IsamChannel = channel_;
  // Serves both ways: the search key goes in, and after a read the key found is here for decode.
  isam_.IsamKey = key;
  isam_.IsamRecordIn = 1;
  isam_.run();
  if (isam_.IsamResult == orla::kIsamFailed) orla::IsamErrorReport(isam_.request().errorCode);
  return isam_.IsamResult == orla::kIsamDone;
}

void SystemFile::add(const std::string& key) { run("SA", key); }

// A delete of an absent entry is a failure (13) like any other.
void SystemFile::remove(const std::string& key) { run("SD", key); }

bool SystemFile::readHeader(SystemHeader& out) {
  return run("SG", "") && decode(isam_.IsamKey, out);
}

void SystemFile::writeHeader(const SystemHeader* old, const SystemHeader& now) {
  orla::IsamAction action(channel_);
  if (old) remove(old->key.empty() ? encode(*old) : old->key);
  add(encode(now));
  action.finish();
}

bool SystemFile::readFile(const std::string& name, FileRecord& out) {
  FileRecord found;
  // A search for "CUST" lands on CUSTOM, hence the comparison. Decoding into a local leaves out
  // untouched on failure.
  if (!run("SG", fileKey(name)) || !decode(isam_.IsamKey, found) || found.name != name)
    return false;
  out = std::move(found);
  return true;
}

bool SystemFile::firstFile(FileRecord& out) {
  return run("SG", fileKey("")) && decode(isam_.IsamKey, out);
}

bool SystemFile::nextFile(FileRecord& out) {
  // Continues from the last entry read on the channel, so no other read may come between two
  // steps.
  return run("SN", "") && decode(isam_.IsamKey, out);
}

void SystemFile::writeFile(const FileRecord* old, const FileRecord& now) {
  orla::IsamAction action(channel_);
  if (old) remove(old->key.empty() ? encode(*old) : old->key);
  add(encode(now));
  action.finish();
}

bool SystemFile::readField(const std::string& field, const std::string& file,
                           FieldRecord& out) {
  FieldRecord found;
  if (!run("SG", fieldKey(field, file)) || !decode(isam_.IsamKey, found) ||
      found.name != field || found.file != file)
    return false;
  out = std::move(found);
  return true;
}

bool SystemFile::findField(const std::string& field, FieldRecord& out) {
  FieldRecord found;
  // The blank file part sorts before any file name, so the search meets the first file's
  // definition.
  if (!run("SG", fieldKey(field, "")) || !decode(isam_.IsamKey, found) || found.name != field)
    return false;
  out = std::move(found);
  return true;
}

// Must directly follow a membership read. The membership is decoded into a local because readField
// overwrites IsamKey.
bool SystemFile::fieldFromMembership(const std::string& file, FieldRecord& out) {
  MembershipRecord member;
  if (!decode(isam_.IsamKey, member) || member.file != file) return false;
  return readField(member.field, file, out);
}

bool SystemFile::firstField(const std::string& file, FieldRecord& out) {
  return run("SG", membershipKey(file)) && fieldFromMembership(file, out);
}

bool SystemFile::nextField(const std::string& file, const std::string& current,
                           FieldRecord& out) {
  // Reading the "C" record moved the position, so "FN" gets the current membership's key to step
  // from. current may be out.name: the key is built before out changes.
  return run("FN", membershipKey(file, current)) && fieldFromMembership(file, out);
}

std::vector<MembershipRecord> SystemFile::members(const std::string& file) {
  std::vector<MembershipRecord> out;
  MembershipRecord member;
  for (bool found = run("SG", membershipKey(file)); found;
       found = run("FN", membershipKey(file, member.field))) {
    if (!decode(isam_.IsamKey, member) || member.file != file) break;
    out.push_back(member);
  }
  return out;
}

// Does not go through run, which would hand a refusal to the error report.
bool SystemFile::tryAdd(const std::string& key) {
  isam_.IsamOp = "SA";
  isam_.IsamChannel = channel_;
  isam_.IsamKey = key;
  isam_.IsamRecordIn = 1;
  isam_.run();
  return isam_.IsamResult == orla::kIsamDone;
}

void SystemFile::writeField(const FieldRecord* old, const FieldRecord& now) {
  orla::IsamAction action(channel_);
  if (old) deleteField(*old);
  add(encode(now));
  add(membershipKey(now.file, now.name));
  action.finish();
}

void SystemFile::addFieldAsRead(const FieldRecord& now) {
  orla::IsamAction action(channel_);
  add(encodeAsRead(now));
  add(membershipKey(now.file, now.name));
  action.finish();
}

void SystemFile::deleteField(const FieldRecord& field) {
  orla::IsamAction action(channel_);
  remove(field.key.empty() ? encode(field) : field.key);
  remove(membershipKey(field.file, field.name));
  action.finish();
}

void SystemFile::loadIndexes(const std::string& file, IndexSet& out) {
  out = IndexSet{};
  IndexRecord index;
  for (bool found = run("SG", indexKey(file, 1)); found; found = run("SN", "")) {
    if (!decode(isam_.IsamKey, index) || index.file != file) break;
    if (index.number >= 1 && index.number <= kMaxIndexes) out[index.number - 1] = index;
  }
}

void SystemFile::storeIndexes(const std::string& file, const IndexSet& stored,
                              const IndexSet& now) {
  orla::IsamAction action(channel_);
  for (int i = 0; i < kMaxIndexes; ++i) {
    const IndexRecord& was = stored[i];
    const IndexRecord& is = now[i];
    if (was.construction == is.construction && was.dupFlag == is.dupFlag) continue;
    if (!was.construction.empty()) remove(was.key.empty() ? encode(was) : was.key);
    if (!is.construction.empty()) {
      IndexRecord record = is;
      record.file = file;
      record.number = i + 1;
      add(encode(record));
    }
  }
  action.finish();
}

void SystemFile::deleteFile(const FileRecord& file) {
  orla::IsamAction action(channel_);
  remove(file.key.empty() ? encode(file) : file.key);
  // Always the first remaining membership of the file, until none is left.
  while (run("SG", membershipKey(file.name))) {
    MembershipRecord member;
    if (!decode(isam_.IsamKey, member) || member.file != file.name) break;
    FieldRecord field;
    if (readField(member.field, file.name, field)) remove(field.key);
    remove(member.key);
  }
  if (file.type == kDbaseFileType) {
    IndexSet indexes;
    loadIndexes(file.name, indexes);
    for (const IndexRecord& index : indexes)
      if (!index.construction.empty()) remove(index.key);
  }
  action.finish();
}

}  // namespace zelmir::dictionary
