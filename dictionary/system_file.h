// The operations on an open system file, each through the ISAM layer on one
// channel (DICTMT uses 1 for the current system, 3 for an import source).
// A "not found" answer ends a search and is reported as false or "end"; any
// other failure goes to the ISAM error report, which ends the program's work
// and does not return.
//
// Changing a record deletes the entry with its old key and adds the new
// one; deletes use the key as it was read (the record's `key`) when there is
// one, so that exactly the stored entry goes. Every write below that makes
// more than one request is one transaction of the store (orla/isam_group.h):
// a kill or a failure leaves the old records or the new ones, never neither.
// A caller makes a larger action of several writes with an orla::IsamAction
// on channel().
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dictionary/system_records.h"
#include "orla/isam.h"

namespace zelmir::dictionary {

// Index slots 1..14 (slot i holds index number i + 1); an empty
// construction is a free slot.
using IndexSet = std::array<IndexRecord, kMaxIndexes>;

class SystemFile {
 public:
  explicit SystemFile(int channel, orla::IsamLayer& isam = orla::theIsam())
      : channel_(channel), isam_(isam) {}

  // "OC" with key length 110 and flag "U"; true on success. Failures are
  // returned (the caller reports them as "unable to create").
  bool create(const std::string& path);
  // "OO"; true on success.
  bool open(const std::string& path);
  // "OO" for a reader: every search until the close sees one state of the
  // file (KeyedFile::openToRead).
  bool openToRead(const std::string& path);
  // "CL".
  void close();
  int channel() const { return channel_; }

  // The first entry; false when it is not an "A" record (a corrupt header,
  // also an empty file).
  bool readHeader(SystemHeader& out);
  // Deletes old when given (its key as read, else its encoding), then adds now.
  void writeHeader(const SystemHeader* old, const SystemHeader& now);

  // The "B" record of exactly that name (names compared whole).
  bool readFile(const std::string& name, FileRecord& out);
  // The first "B" record in name order; false when there is none.
  bool firstFile(FileRecord& out);
  // The "B" record after the last one read; false at the end of the files.
  bool nextFile(FileRecord& out);
  // Deletes old when given, then adds now.
  void writeFile(const FileRecord* old, const FileRecord& now);
  // The file's "B" record, every field of the file and, for type 1, every
  // index.
  void deleteFile(const FileRecord& file);

  // The "C" record of field in file.
  bool readField(const std::string& field, const std::string& file, FieldRecord& out);
  // The "C" record of field in the first file (in name order) that has it.
  bool findField(const std::string& field, FieldRecord& out);
  // The first field of file in its field order, and the one after current.
  bool firstField(const std::string& file, FieldRecord& out);
  bool nextField(const std::string& file, const std::string& current, FieldRecord& out);
  // Every "D" record of file in its field order, whether or not the field
  // has its "C" record.
  std::vector<MembershipRecord> members(const std::string& file);
  // Deletes old's "C" and "D" entries when given, then adds now's.
  void writeField(const FieldRecord* old, const FieldRecord& now);
  // Adds a new field's "C" entry with its defined width and value class as
  // they are (encodeAsRead), and its "D" entry.
  void addFieldAsRead(const FieldRecord& now);
  // Deletes the field's "C" and "D" entries (the definition in other files stays).
  void deleteField(const FieldRecord& field);

  // Adds key and tells whether the service took it; a refusal (an entry
  // that exists stays as it was) goes to no error report.
  bool tryAdd(const std::string& key);

  // Every "E" record of file into its slot by index number (1..14); other
  // slots empty.
  void loadIndexes(const std::string& file, IndexSet& out);
  // For each slot that differs from stored: deletes the stored entry, then
  // adds the new one when its construction is not empty.
  void storeIndexes(const std::string& file, const IndexSet& stored, const IndexSet& now);

 private:
  // Runs one ISAM operation on the channel; true when done, false when not
  // found. Any other result goes to the ISAM error report.
  bool run(const char* op, const std::string& key);
  void add(const std::string& key);
  void remove(const std::string& key);
  bool fieldFromMembership(const std::string& file, FieldRecord& out);

  int channel_;
  orla::IsamLayer& isam_;
};

}  // namespace zelmir::dictionary
