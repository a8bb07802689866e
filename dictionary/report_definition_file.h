// The report definition file <report>.RD: records of 72 bytes numbered from
// 1. Record 2 is the header; records 3 to 14 hold three tables of 100
// 16-bit numbers (slot use, a third table, field record numbers), 25 per
// record at bytes 2-51; the report field records lie at the numbers the
// field record table gives. Texts are filled with code 0; 16-bit numbers
// are low byte first. Record 1 and bytes no reader reads are written as 0.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelmir::dictionary {

constexpr int kReportRecordLength = 72;
constexpr int kReportSlots = 100;

struct ReportHeader {
  std::string description;  // 2-26
  std::string systemName;   // 27-36
  std::string secondText;   // 37-61
  std::array<int, 4> numbers{};  // 62-69
};

struct ReportField {
  std::string name;          // 2-11
  std::string description;   // 12-36
  std::string type;          // 37-38
  int length = 0;            // 39
  int decimals = 0;          // 40
  char array = 'N';          // 41
  int element = 0;           // 42
  char rightJustify = 'N';   // 43
  char fill = '\0';          // 44
  char valueClass = '$';     // 45
  std::string file;          // 46-55
  int byte56 = 0;            // 56
  std::string elementExpression;  // 57-66
  int statementKey = 0;      // 67-68
  char byte69 = '\0';        // 69
  int number70 = 0;          // 70-71
};

struct ReportDefinition {
  ReportHeader header;
  std::array<int, kReportSlots> slotUse{};
  std::array<int, kReportSlots> thirdTable{};
  std::array<int, kReportSlots> fieldRecord{};
  // Field records by record number; index 0 is record 15, the first after
  // the tables (where the writer puts them).
  std::vector<ReportField> fields;
};

std::string encode(const ReportHeader& h);
ReportHeader decodeReportHeader(std::string_view record);
std::string encode(const ReportField& f);
ReportField decodeReportField(std::string_view record);

// Reads records 2 to 14 and, for every used slot, its field record into
// `fields` in slot order. A file shorter than a record reads that record as
// all code 0 (no used slots); false when the file does not exist. A field
// record number outside the file reads as an all-zero field.
bool readReportDefinition(const std::string& path, ReportDefinition& out);

// Writes record 1 (zero), the header, the tables and the field records from
// record 15 on; the field record table must name them (writers set it).
void writeReportDefinition(const std::string& path, const ReportDefinition& def);

}  // namespace zelmir::dictionary
