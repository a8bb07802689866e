// The screen layout <screen>.SD: a text file of CR LF lines. The first 49
// lines are read whole: the description, 23 pairs of lines (the row's text
// as shown, then a second line no reader interprets), the system name and
// the system description. Then comma-separated items: five header items
// (the third is the number of field entries) and per field entry its
// sequence number and nine items (row, column, name, width, .FD record
// number, type code, two flags, the value repeated in byte 40 of its
// definition record).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zelmir::dictionary {

constexpr int kLayoutRows = 23;
constexpr int kMaxScreenFields = 100;

struct LayoutField {
  int sequence = 0;  // k: 1, 2, ... (byte 45 of its definition record)
  int row = 0;       // 1..23
  int column = 0;    // 1..80
  std::string name;
  int width = 0;
  int record = 0;    // record number in the .FD file, from 1
  std::string type;
  std::string flag48;
  std::string flag49;
  int value40 = 0;
};

struct ScreenLayout {
  std::string description;
  std::array<std::string, kLayoutRows> rowText;
  std::array<std::string, kLayoutRows> rowSecond;
  std::string systemName;
  std::string systemDescription;
  int header1 = 0;          // not interpreted
  std::string header2;      // not interpreted
  int header4 = 0;          // not interpreted
  int header5 = 0;          // not interpreted
  std::vector<LayoutField> fields;
};

enum class LayoutReadStatus {
  kOk,
  kMissing,    // no such file
  kTruncated,  // the file ends before the last line or item it announces
  kMalformed,  // a field count outside 0..100
};

// Reads a layout. On anything but kOk `layout` holds what was read so far.
// Other faults of the file are run-time errors.
LayoutReadStatus readScreenLayout(const std::string& path, ScreenLayout& layout);
// The same for a reader that holds 100 fields: a layout with more field
// entries gives its first 100 and sets `more` (a negative count is still
// kMalformed).
LayoutReadStatus readScreenLayoutFirstFields(const std::string& path, ScreenLayout& layout,
                                             bool& more);

// Writes a layout (items quoted where they are texts). Texts must hold no
// line end and no double quote (checked by the writers of descriptions).
void writeScreenLayout(const std::string& path, const ScreenLayout& layout);

}  // namespace zelmir::dictionary
