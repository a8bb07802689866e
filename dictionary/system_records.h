// The records of a system file (<system>.ZM): an ORLA "U" file of key length
// 110 whose keys are the records themselves, record number always 1. The
// first byte is the record kind, so the kinds form ordered groups: "A" the
// system header, "B" database files by name, "C" field definitions by field
// then file, "D" the field membership of a file (its field order) by file
// then field, "E" index keys by file then index number.
//
// encode() gives the 110-byte key; decode() fills a record from a key and
// keeps the key as read in `key`, so that a later delete names exactly the
// stored entry. Texts are cut at their first code 0.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelmir::dictionary {

constexpr int kSystemKeyLength = 110;
constexpr int kFileNameWidth = 10;
constexpr int kFieldNameWidth = 10;
constexpr int kDescriptionWidth = 25;
constexpr int kMaxIndexes = 14;
constexpr int kConstructionWidth = 97;  // 60 before the flag, 37 after
constexpr int kDbaseFileType = 1;

// "A": the system's description.
struct SystemHeader {
  std::string description;  // up to 25
  std::string key;
};

// "B": a database file.
struct FileRecord {
  std::string name;         // up to 10
  std::string description;  // up to 25
  int type = kDbaseFileType;
  int recordLength = 0;     // sum of width x elements over the fields
  char extra = '\0';        // only type 6 stores it (position 40)
  std::string key;
};

// "C": one field of one file.
struct FieldRecord {
  std::string name;         // up to 10
  std::string file;         // up to 10
  std::string description;  // up to 25
  std::string type;         // "AN", "NA", "AO", "NU", "DA", "CA", "LG", "MO"
  int width = 0;
  int decimals = 0;
  char rightJustify = 'N';
  char fill = '\0';         // code 0 when none
  char array = 'N';
  int elements = 0;         // 0 when not an array
  // Read back only; the writer stores width and the class of the rule.
  int definedWidth = 0;
  char valueClass = '$';
  std::string key;
};

// "D": a field's membership of a file.
struct MembershipRecord {
  std::string file;
  std::string field;
  std::string key;
};

// "E": one index key of a type-1 file.
struct IndexRecord {
  std::string file;
  int number = 0;            // 1..14
  std::string construction;  // up to 97
  char dupFlag = 'U';        // "D" or "U"
  std::string key;
};

// The value class of a field: "!" for "DA"; for "NU" "%" when decimals are
// 0 and width is below 5, else "!" when width is below 7, else "#"; "$" for
// every other type.
char valueClassOf(std::string_view type, int width, int decimals);

std::string encode(const SystemHeader& r);
std::string encode(const FileRecord& r);
std::string encode(const FieldRecord& r);
// The same with the record's own defined width and value class, as read
// (the import of a database structure stores the database's width and no
// class).
std::string encodeAsRead(const FieldRecord& r);
std::string encode(const MembershipRecord& r);
std::string encode(const IndexRecord& r);

// Each returns false, leaving r unchanged, when key is not of its kind.
bool decode(std::string_view key, SystemHeader& r);
bool decode(std::string_view key, FileRecord& r);
bool decode(std::string_view key, FieldRecord& r);
bool decode(std::string_view key, MembershipRecord& r);
bool decode(std::string_view key, IndexRecord& r);

// Search keys: the kind and the leading names, the rest code 0.
std::string fileKey(std::string_view file);                            // "B" + file
std::string fieldKey(std::string_view field, std::string_view file);   // "C" + field + file
std::string membershipKey(std::string_view file, std::string_view field = "");  // "D" + ...
std::string indexKey(std::string_view file, int number);               // "E" + file + number

}  // namespace zelmir::dictionary
