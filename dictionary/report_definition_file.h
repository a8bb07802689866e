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
  // The report fields. Written from record 15 on, the first after the
  // tables (the field record table must name them); read in slot order, one
  // per used slot, with the slot (1..100) of each in `fieldSlots`.
  std::vector<ReportField> fields;
  std::vector<int> fieldSlots;
};

std::string encode(const ReportHeader& h);
ReportHeader decodeReportHeader(std::string_view record);
std::string encode(const ReportField& f);
ReportField decodeReportField(std::string_view record);

// Reads records 2 to 14 and, for every used slot (slot-use value above 0),
// its field record into `fields` in slot order. False when the file does not
// exist. Whatever the file holds, nothing is read outside a record: a record
// past the end of a short file reads as all code 0 (a table there uses no
// slot), and a field record number of 0, below 0 or past the end gives an
// all-zero field.
bool readReportDefinition(const std::string& path, ReportDefinition& out);

// Writes record 1 (zero), the header, the tables and the field records from
// record 15 on; the field record table must name them (writers set it).
void writeReportDefinition(const std::string& path, const ReportDefinition& def);

}  // namespace zelmir::dictionary
