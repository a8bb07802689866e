#include "dictionary/field_definition_file.h"

#include <cerrno>
#include <cstdio>

#include "console/file_names.h"
#include "console/runtime_error.h"
#include "dictionary/record_fields.h"

namespace zelmir::dictionary {

namespace {
char byteAt(std::string_view r, int pos) { return static_cast<char>(getByte(r, pos)); }
}  // namespace

// The put functions count bytes from 1, as the layout does, while r[] counts from 0: r[40] is byte
// 41. A position changed here must change in decodeFieldDefinition too.
std::string encode(const FieldDefinition& d) {
  std::string r(kFieldDefinitionLength, '\0');
  r[0] = d.byte1;
  putText(r, 2, 10, d.name);
  putText(r, 12, 25, d.description);
  putText(r, 37, 2, d.type);
  putByte(r, 39, d.length);
  putByte(r, 40, d.decimals);
  r[40] = d.array;
  putByte(r, 42, d.element);
  r[42] = d.rightJustify;
  r[43] = d.fill;
  putByte(r, 45, d.sequence);
  r[45] = d.input;
  r[46] = d.byte47;
  r[47] = d.flag48;
  r[48] = d.flag49;
  r[49] = d.valueClass;
  putText(r, 51, 10, d.file);
  putByte(r, 61, d.definedWidth);
  putText(r, 62, 10, d.elementName);
  putWord(r, 72, d.fieldNumber);
  return r;
}

FieldDefinition decodeFieldDefinition(std::string_view r) {
  FieldDefinition d;
  d.byte1 = byteAt(r, 1);
  d.name = getText(r, 2, 10);
  d.description = getText(r, 12, 25);
  d.type = getText(r, 37, 2);
  d.length = getByte(r, 39);
  d.decimals = getByte(r, 40);
  d.array = byteAt(r, 41);
  d.element = getByte(r, 42);
  d.rightJustify = byteAt(r, 43);
  d.fill = byteAt(r, 44);
  d.sequence = getByte(r, 45);
  d.input = byteAt(r, 46);
  d.byte47 = byteAt(r, 47);
  d.flag48 = byteAt(r, 48);
  d.flag49 = byteAt(r, 49);
  d.valueClass = byteAt(r, 50);
  d.file = getText(r, 51, 10);
  d.definedWidth = getByte(r, 61);
  d.elementName = getText(r, 62, 10);
  d.fieldNumber = getWord(r, 72);
  return d;
}

FieldReadStatus readFieldDefinition(const std::string& path, int number, FieldDefinition& out) {
  if (!console::fileExists(path)) return FieldReadStatus::kMissing;
  if (number < 1) return FieldReadStatus::kBeyondEnd;
  std::FILE* f = std::fopen(console::resolveFileName(path).c_str(), "rb");
  if (!f) raiseFromErrno(errno, __LINE__, path);
  std::string record(kFieldDefinitionLength, '\0');
  // Record 3 starts at offset 146, after two records of 73 bytes.
  const long offset = static_cast<long>(number - 1) * kFieldDefinitionLength;
  // Seeking past the end of a file normally succeeds, so it is the short read that reveals a
  // record that is absent or cut off.
  const bool whole = std::fseek(f, offset, SEEK_SET) == 0 &&
                     std::fread(record.data(), 1, record.size(), f) == record.size();
  std::fclose(f);
  if (!whole) return FieldReadStatus::kBeyondEnd;
  out = decodeFieldDefinition(record);
  return FieldReadStatus::kOk;
}

namespace {
constexpr size_t kMaxFieldRecords = 32767;
}  // namespace

FieldReadStatus readFieldDefinitions(const std::string& path, std::vector<FieldDefinition>& out) {
  out.clear();
  if (!console::fileExists(path)) return FieldReadStatus::kMissing;
  std::FILE* f = std::fopen(console::resolveFileName(path).c_str(), "rb");
  if (!f) raiseFromErrno(errno, __LINE__, path);
  std::string record(kFieldDefinitionLength, '\0');
  // A layout names records up to 32767: a file with more is not a field
  // definition file, and an endless one is never taken into memory.
  while (std::fread(record.data(), 1, record.size(), f) == record.size()) {
    if (out.size() == kMaxFieldRecords) {
      std::fclose(f);
      out.clear();
      throw RuntimeError(rterr::kPathFileAccess, __LINE__, path + ": more than 32767 records");
    }
    out.push_back(decodeFieldDefinition(record));
  }
  const bool failed = std::ferror(f) != 0;
  const int err = errno;
  std::fclose(f);
  if (failed) raiseFromErrno(err, __LINE__, path);
  return FieldReadStatus::kOk;
}

void writeFieldDefinitions(const std::string& path, const std::vector<FieldDefinition>& records) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) raiseFromErrno(errno, __LINE__, path);
  bool ok = true;
  for (const FieldDefinition& d : records) {
    const std::string r = encode(d);
    // After the first failed write, the && skips all later ones.
    ok = ok && std::fwrite(r.data(), 1, r.size(), f) == r.size();
  }
  const int err = errno;
  // fclose writes out what is still buffered, so its failure counts as a failed write. It stands
  // first in the condition so that the file is closed even when a write has already failed.
  if (std::fclose(f) != 0 || !ok) raiseFromErrno(ok ? errno : err, __LINE__, path);
}

}  // namespace zelmir::dictionary
