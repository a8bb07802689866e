/*
 * Moves a report definition between 72-byte records and the structures in memory. Reading goes by
 * record number: the header and tables first, because they tell which slots are used and where the
 * field records lie. Writing lays all records down in one run and stores the field record table as
 * given, without deriving it from the fields. Each encoder and its decoder use the same positions,
 * so a layout change has to be made in both.
 */
#include "dictionary/report_definition_file.h"

#include <cerrno>
#include <cstdio>

#include "console/file_names.h"
#include "console/runtime_error.h"
#include "dictionary/record_fields.h"

namespace zelmir::dictionary {

namespace {
char byteAt(std::string_view r, int pos) { return static_cast<char>(getByte(r, pos)); }

std::string tableRecord(const std::array<int, kReportSlots>& table, int k) {
  std::string r(kReportRecordLength, '\0');
  // Quarter k covers table indexes 25k to 25k + 24. For k = 1, index 25 lies at bytes 2-3 and
  // index 49 at bytes 50-51.
  for (int j = 0; j < 25; ++j) putWord(r, 2 + 2 * j, table[25 * k + j]);
  return r;
}

void readTable(std::array<int, kReportSlots>& table, int k, std::string_view r) {
  for (int j = 0; j < 25; ++j) table[25 * k + j] = getWord(r, 2 + 2 * j);
}

// Record n (from 1); all code 0 when the file is shorter.
std::string readRecord(std::FILE* f, int n) {
  std::string r(kReportRecordLength, '\0');
  if (n < 1) return r;
  if (std::fseek(f, static_cast<long>(n - 1) * kReportRecordLength, SEEK_SET) != 0) return r;
  const size_t got = std::fread(r.data(), 1, r.size(), f);
  // A record cut short by the end of the file keeps what it has and is filled up with code 0: 30
  // bytes read leave 42 zeros.
  r.resize(got);
  r.resize(kReportRecordLength, '\0');
  return r;
}
}  // namespace

std::string encode(const ReportHeader& h) {
  std::string r(kReportRecordLength, '\0');
  putText(r, 2, 25, h.description);
  putText(r, 27, 10, h.systemName);
  putText(r, 37, 25, h.secondText);
  for (int i = 0; i < 4; ++i) putWord(r, 62 + 2 * i, h.numbers[i]);
  return r;
}

ReportHeader decodeReportHeader(std::string_view r) {
  ReportHeader h;
  h.description = getText(r, 2, 25);
  h.systemName = getText(r, 27, 10);
  h.secondText = getText(r, 37, 25);
  for (int i = 0; i < 4; ++i) h.numbers[i] = getWord(r, 62 + 2 * i);
  return h;
}

std::string encode(const ReportField& f) {
  std::string r(kReportRecordLength, '\0');
  putText(r, 2, 10, f.name);
  putText(r, 12, 25, f.description);
  putText(r, 37, 2, f.type);
  // One-byte fields such as this one hold 0 to 255; a length of 256 would read back as 0.
  putByte(r, 39, f.length);
  putByte(r, 40, f.decimals);
  // Direct indexes are one below the record position: r[40] is position 41, read back by byteAt(r,
  // 41).
  r[40] = f.array;
  putByte(r, 42, f.element);
  r[42] = f.rightJustify;
  r[43] = f.fill;
  r[44] = f.valueClass;
  putText(r, 46, 10, f.file);
  putByte(r, 56, f.byte56);
  putText(r, 57, 10, f.elementExpression);
  putWord(r, 67, f.statementKey);
  r[68] = f.byte69;
  putWord(r, 70, f.number70);
  return r;
}

ReportField decodeReportField(std::string_view r) {
  ReportField f;
  f.name = getText(r, 2, 10);
  f.description = getText(r, 12, 25);
  f.type = getText(r, 37, 2);
  f.length = getByte(r, 39);
  f.decimals = getByte(r, 40);
  f.array = byteAt(r, 41);
  f.element = getByte(r, 42);
  f.rightJustify = byteAt(r, 43);
  f.fill = byteAt(r, 44);
  f.valueClass = byteAt(r, 45);
  f.file = getText(r, 46, 10);
  f.byte56 = getByte(r, 56);
  f.elementExpression = getText(r, 57, 10);
  f.statementKey = getWord(r, 67);
  f.byte69 = byteAt(r, 69);
  f.number70 = getWord(r, 70);
  return f;
}

bool readReportDefinition(const std::string& path, ReportDefinition& out) {
  out = ReportDefinition{};
  if (!console::fileExists(path)) return false;
  std::FILE* f = std::fopen(console::resolveFileName(path).c_str(), "rb");
  if (!f) raiseFromErrno(errno, __LINE__, path);
  out.header = decodeReportHeader(readRecord(f, 2));
  // Each turn reads one quarter of all three tables; k = 1 takes records 4, 8 and 12.
  for (int k = 0; k < 4; ++k) {
    readTable(out.slotUse, k, readRecord(f, 3 + k));
    readTable(out.thirdTable, k, readRecord(f, 7 + k));
    readTable(out.fieldRecord, k, readRecord(f, 11 + k));
  }
  // Runs after the tables are complete, as it needs both the use and the record number of a slot.
  // fields and fieldSlots grow together, so equal indexes belong together: if index 2 is used and
  // names record 15, that record is stored with slot 3.
  for (int s = 0; s < kReportSlots; ++s) {
    if (out.slotUse[s] <= 0) continue;
    out.fields.push_back(decodeReportField(readRecord(f, out.fieldRecord[s])));
    out.fieldSlots.push_back(s + 1);
  }
  std::fclose(f);
  return true;
}

void writeReportDefinition(const std::string& path, const ReportDefinition& def) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) raiseFromErrno(errno, __LINE__, path);
  std::vector<std::string> records;
  // The element at index i becomes record i + 1, so the order of these pushes is the file layout:
  // the header is record 2, the twelve table records are 3 to 14 and the first field is 15.
  records.emplace_back(kReportRecordLength, '\0');
  records.push_back(encode(def.header));
  for (const auto* table : {&def.slotUse, &def.thirdTable, &def.fieldRecord})
    for (int k = 0; k < 4; ++k) records.push_back(tableRecord(*table, k));
  for (const ReportField& field : def.fields) records.push_back(encode(field));
  bool ok = true;
  // After one failed write ok stays false and the remaining records are skipped.
  for (const std::string& r : records) ok = ok && std::fwrite(r.data(), 1, r.size(), f) == r.size();
  // Kept before fclose, which may change errno. The result of fclose counts as well, because
  // buffered bytes may reach the disk only then.
  const int err = errno;
  if (std::fclose(f) != 0 || !ok) raiseFromErrno(ok ? errno : err, __LINE__, path);
}

}  // namespace zelmir::dictionary
