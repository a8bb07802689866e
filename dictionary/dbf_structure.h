// The structure of a dBASE database file (.DBF): the record length and the
// field descriptors of its header, read as 32-byte records. Record 1 is the
// header (bytes 9-10 the header length, 11-12 the record length, both low
// byte first); each field has one descriptor record after it (bytes 1-10 the
// name up to its first code 0, 12 the type letter, 17 the width, 18 the
// decimals).
//
// The whole structure is read and checked before anything is returned, so
// that a damaged file is refused as a whole: a file shorter than its header
// or than the descriptors its header announces is never read past its end.
#pragma once

#include <string>
#include <vector>

namespace zelmir::dictionary {

struct DbfField {
  std::string name;
  char letter = '\0';  // "C", "N", "D", "L", "M" ... as stored
  int width = 0;       // byte 17
  int decimals = 0;    // byte 18
};

struct DbfStructure {
  int version = 0;       // byte 1: the writer and its memo file (dbfFamily)
  int recordLength = 0;  // the stored record length less the deletion flag
  std::vector<DbfField> fields;
  long recordCount = 0;  // bytes 5-8: the records the header counts
  int headerLength = 0;  // bytes 9-10
  // True when the file holds records: counted by its header, or bytes after
  // the header beyond the end-of-file mark (a count a crash left behind).
  bool holdsRecords = false;
};

enum class DbfStatus {
  kOk,
  kNotFound,     // the file cannot be opened
  kShort,        // shorter than the 32-byte header
  kTruncated,    // the file holds less than the header length it announces
  kBadHeader,    // a header length or record length no database has
};

// The number of field descriptors a header length announces: length / 32
// less 1, rounded to the nearest integer.
int dbfDescriptorCount(int headerLength);

// Reads path into out. A descriptor that starts with the header terminator
// (code 13) ends the fields early: what follows it is not a field.
DbfStatus readDbfStructure(const std::string& path, DbfStructure& out);

// The message for a status other than kOk.
std::string dbfStatusMessage(DbfStatus status);

// The writers a version byte names. dBASE 7 tables have descriptors of
// 48 bytes after a header of 68 (names of up to 32 characters); the others
// those of 32 bytes described above.
enum class DbfFamily { kDbase3, kDbase4, kDbase7, kFoxPro, kVisualFoxPro, kUnknown };
DbfFamily dbfFamily(int version);
// "dBASE III with memo", "Visual FoxPro" ...: the version as a message
// names it; an unknown one by its value ("version byte 0x5A").
std::string dbfVersionName(int version);

}  // namespace zelmir::dictionary
