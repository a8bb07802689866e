#include "dictionary/dbf_writer.h"

#include <algorithm>

#include <cctype>

namespace zelmir::dictionary {
namespace {

constexpr int kBlockSize = 32;
constexpr int kMaxWord = 65535;
constexpr int kMaxFieldName = 10;
constexpr int kMemoBlock = 512;
constexpr char kPlainVersion = '\x03';
constexpr char kMemoVersion = '\x83';

void putWord(std::string& bytes, int pos, long value) {
  bytes[pos] = static_cast<char>(value & 0xff);
  bytes[pos + 1] = static_cast<char>(value >> 8 & 0xff);
}

int recordLengthOf(const std::vector<DbfField>& fields) {
  int length = 1;  // the deletion flag
  for (const DbfField& f : fields) length += f.width;
  return length;
}

int headerLengthOf(const std::vector<DbfField>& fields) {
  return kBlockSize + kBlockSize * static_cast<int>(fields.size()) + 1;
}

bool upperEqual(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string dbfFieldsProblem(const std::vector<DbfField>& fields) {
  if (fields.empty()) return "no fields";
  long record = 1;
  for (const DbfField& f : fields) {
    if (f.name.empty() || f.name.size() > kMaxFieldName)
      return "field name \"" + f.name + "\" is not 1 to 10 characters";
    if (f.name.find('\0') != std::string::npos)
      return "field name \"" + f.name.substr(0, f.name.find('\0')) + "\" holds code 0";
    if (std::string("CNDLM").find(f.letter) == std::string::npos || f.letter == '\0')
      return "field " + f.name + " has no dBASE type";
    if (f.width < 1 || f.width > 255) return "field " + f.name + " has width " + std::to_string(f.width);
    if (f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
      return "field " + f.name + " has " + std::to_string(f.decimals) + " decimals in width " +
             std::to_string(f.width);
    record += f.width;
  }
  if (record > kMaxWord) return "record length " + std::to_string(record) + " is above 65535";
  if (headerLengthOf(fields) > kMaxWord) return "too many fields (" + std::to_string(fields.size()) + ")";
  return "";
}

bool dbfHasMemo(const std::vector<DbfField>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const DbfField& f) { return f.letter == 'M'; });
}

std::string dbfEmptyFile(const std::vector<DbfField>& fields, const DbfDate& updated) {
  std::string bytes(kBlockSize, '\0');
  bytes[0] = dbfHasMemo(fields) ? kMemoVersion : kPlainVersion;
  bytes[1] = static_cast<char>(std::clamp(updated.year - 1900, 0, 255));
  bytes[2] = static_cast<char>(updated.month);
  bytes[3] = static_cast<char>(updated.day);
  // Bytes 4-7: no records.
  putWord(bytes, 8, headerLengthOf(fields));
  putWord(bytes, 10, recordLengthOf(fields));
  for (const DbfField& f : fields) {
    std::string d(kBlockSize, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.letter;
    d[16] = static_cast<char>(f.width);
    d[17] = static_cast<char>(f.decimals);
    bytes += d;
  }
  bytes += '\x0d';
  bytes += '\x1a';
  return bytes;
}

std::string dbtEmptyFile() {
  std::string bytes(kMemoBlock, '\0');
  bytes[0] = '\x01';  // the next free block
  return bytes;
}

bool sameDbfFields(const std::vector<DbfField>& a, const std::vector<DbfField>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DbfField& x, const DbfField& y) {
    return upperEqual(x.name, y.name) && x.letter == y.letter && x.width == y.width &&
           x.decimals == y.decimals;
  });
}

}  // namespace zelmir::dictionary
