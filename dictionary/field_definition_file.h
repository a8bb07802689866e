// The field definition file <screen>.FD: records of 73 bytes, one per field
// of a screen, numbered from 1 (the .SD field entry names its record).
// Texts are filled with code 0 and read up to their first code 0; one-byte
// numbers are the byte's value; the field number (bytes 72-73) is 16-bit,
// low byte first, and identifies the field in the screen's .VP file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmir::dictionary {

constexpr int kFieldDefinitionLength = 73;

struct FieldDefinition {
  char byte1 = '\0';         // not interpreted
  std::string name;          // 2-11
  std::string description;   // 12-36
  std::string type;          // 37-38
  int length = 0;            // 39
  int decimals = 0;          // 40
  char array = 'N';          // 41
  int element = 0;           // 42: 0 when the element is given by name
  // Bytes 43 and 44 have two readings of one layout: STMTED (as the
  // system's field record) reads a right-justify flag and a fill character,
  // CFORGE a picture flag ("Y": the letter goes into the get call) and a
  // picture letter. pictureFlag() and pictureLetter() give CFORGE's names.
  char rightJustify = 'N';   // 43
  char fill = '\0';          // 44
  int sequence = 0;          // 45: k of the field entry
  char input = 'Y';          // 46: "Y" entered in EDIT, "N" shown only
  char byte47 = '\0';        // not interpreted
  char flag48 = 'N';         // 48
  char flag49 = 'N';         // 49
  char valueClass = '$';     // 50
  std::string file;          // 51-60
  int definedWidth = 0;      // 61
  std::string elementName;   // 62-71
  int fieldNumber = 0;       // 72-73

  char pictureFlag() const { return rightJustify; }
  char pictureLetter() const { return fill; }
};

std::string encode(const FieldDefinition& d);
// Reads a record of 73 bytes (missing bytes read as code 0).
FieldDefinition decodeFieldDefinition(std::string_view record);

enum class FieldReadStatus {
  kOk,
  kMissing,       // no such file
  kBeyondEnd,     // the file holds no whole record of that number
};

// Reads record `number` (from 1). Other faults are run-time errors.
FieldReadStatus readFieldDefinition(const std::string& path, int number, FieldDefinition& out);

// Reads every whole record, record n at index n - 1 (a part record at the
// end is left out). kMissing leaves `out` empty. A file of more than 32767
// records (more than a layout can name) is the run-time error 75, found
// before more is read; other faults are run-time errors.
FieldReadStatus readFieldDefinitions(const std::string& path, std::vector<FieldDefinition>& out);

// Writes the records 1..n in order (a new file replaces an older one).
void writeFieldDefinitions(const std::string& path, const std::vector<FieldDefinition>& records);

}  // namespace zelmir::dictionary
