#include "dictionary/dbf_structure.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace zelmir::dictionary {
namespace {

constexpr int kRecordSize = 32;
constexpr char kHeaderEnd = '\x0d';
// The record length is stored in the file record as a signed 16-bit number.
constexpr int kMaxRecordLength = 32767;

int byteAt(const std::string& record, int pos) {
  return static_cast<unsigned char>(record[pos - 1]);
}
int wordAt(const std::string& record, int pos) {
  return byteAt(record, pos) | byteAt(record, pos + 1) << 8;
}

// Reads one whole record of `size` bytes; false at or before the end of the file.
bool readRecord(std::ifstream& in, std::string& record, int size = kRecordSize) {
  record.assign(static_cast<size_t>(size), '\0');
  in.read(record.data(), size);
  return in.gcount() == size;
}

// Where a field descriptor holds what the import takes (positions from 1).
struct DescriptorLayout {
  int size;
  int nameLength;
  int letter, width, decimals;
};
// dBASE III and its family: descriptors of 32 bytes, the name in 1-10 (its
// 11th byte a zero), the type letter 12, the width 17, the decimals 18.
constexpr DescriptorLayout kLevel3Layout{kRecordSize, 10, 12, 17, 18};
// dBASE 7: after the 32 bytes of the header a language driver name and
// reserved bytes (36 in all), then descriptors of 48 bytes: the name in
// 1-32, the type letter 33, the width 34, the decimals 35.
constexpr int kLevel7Extra = 36, kLevel7Descriptor = 48;
constexpr DescriptorLayout kLevel7Layout{kLevel7Descriptor, 32, 33, 34, 35};

// Reads up to `count` descriptors of the layout into fields; they end early
// at the header's terminator byte, which need not begin a whole descriptor.
bool readDescriptors(std::ifstream& in, int count, const DescriptorLayout& layout, std::vector<DbfField>& fields) {
  std::string record;
  for (int i = 0; i < count; ++i) {
    if (!readRecord(in, record, layout.size)) return in.gcount() > 0 && record[0] == kHeaderEnd;
    if (record[0] == kHeaderEnd) return true;
    DbfField field;
    const std::string name = record.substr(0, static_cast<size_t>(layout.nameLength));
    field.name = name.substr(0, name.find('\0'));
    field.letter = record[static_cast<size_t>(layout.letter - 1)];
    field.width = byteAt(record, layout.width);
    field.decimals = byteAt(record, layout.decimals);
    fields.push_back(field);
  }
  return true;
}

}  // namespace

int dbfDescriptorCount(int headerLength) {
  return static_cast<int>(std::lround(headerLength / static_cast<double>(kRecordSize) - 1));
}

DbfStatus readDbfStructure(const std::string& path, DbfStructure& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return DbfStatus::kNotFound;
  std::string record;
  if (!readRecord(in, record)) return DbfStatus::kShort;
  const int headerLength = wordAt(record, 9);
  const int recordLength = wordAt(record, 11) - 1;
  if (headerLength < 2 * kRecordSize || recordLength < 1 || recordLength > kMaxRecordLength)
    return DbfStatus::kBadHeader;
  // The header must be in the file whole, terminator and all.
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size < static_cast<std::uintmax_t>(headerLength)) return DbfStatus::kTruncated;
  DbfStructure result;
  result.version = byteAt(record, 1);
  result.recordLength = recordLength;
  result.headerLength = headerLength;
  result.recordCount = static_cast<long>(wordAt(record, 5) | static_cast<unsigned long>(wordAt(record, 7)) << 16);
  // One end-of-file mark may follow the header of an empty file.
  result.holdsRecords = result.recordCount > 0 || size > static_cast<std::uintmax_t>(headerLength) + 1;
  bool whole;
  if (dbfFamily(result.version) == DbfFamily::kDbase7) {
    std::string extra;
    if (!readRecord(in, extra, kLevel7Extra)) return DbfStatus::kTruncated;
    const int descriptors = (headerLength - kRecordSize - kLevel7Extra) / kLevel7Descriptor;
    whole = readDescriptors(in, descriptors, kLevel7Layout, result.fields);
  } else {
    whole = readDescriptors(in, dbfDescriptorCount(headerLength), kLevel3Layout, result.fields);
  }
  if (!whole) return DbfStatus::kTruncated;
  out = std::move(result);
  return DbfStatus::kOk;
}

DbfFamily dbfFamily(int version) {
  switch (version) {
    case 0x03: case 0x83: return DbfFamily::kDbase3;
    case 0x7B: case 0x8B: case 0x43: case 0x63: case 0xCB: return DbfFamily::kDbase4;
    case 0x04: case 0x8C: return DbfFamily::kDbase7;
    case 0x02: case 0xF5: case 0xFB: return DbfFamily::kFoxPro;
    case 0x30: case 0x31: case 0x32: return DbfFamily::kVisualFoxPro;
    default: return DbfFamily::kUnknown;
  }
}

std::string dbfVersionName(int version) {
  switch (version) {
    case 0x03: return "dBASE III";
    case 0x83: return "dBASE III with memo";
    case 0x7B: case 0x8B: case 0xCB: return "dBASE IV with memo";
    case 0x43: case 0x63: return "dBASE IV";
    case 0x04: return "dBASE 7";
    case 0x8C: return "dBASE 7 with memo";
    case 0x02: case 0xFB: return "FoxBASE";
    case 0xF5: return "FoxPro with memo";
    case 0x30: case 0x31: case 0x32: return "Visual FoxPro";
  }
  static const char hex[] = "0123456789ABCDEF";
  return std::string("version byte 0x") + hex[(version >> 4) & 15] + hex[version & 15];
}

std::string dbfStatusMessage(DbfStatus status) {
  switch (status) {
    case DbfStatus::kOk: return "";
    case DbfStatus::kNotFound: return "Database not found";
    case DbfStatus::kShort: return "Database file too short for a header";
    case DbfStatus::kTruncated: return "Database file is shorter than its header announces";
    case DbfStatus::kBadHeader: return "Database header is damaged";
  }
  return "";
}

}  // namespace zelmir::dictionary
