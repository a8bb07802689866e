// The .DBF writer: what it writes reads back through the structure reader,
// and field lists the format cannot hold are named.
#include "dictionary/dbf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace zelmir::dictionary {
namespace {

DbfField f(const std::string& name, char letter, int width, int decimals = 0) {
  return DbfField{name, letter, width, decimals};
}

TEST(DbfWriterTest, AnEmptyFileReadsBackThroughTheReader) {
  const std::vector<DbfField> fields = {f("NAME", 'C', 200), f("AMOUNT", 'N', 9, 2), f("BORN", 'D', 8),
                                        f("OK", 'L', 1), f("ABCDEFGHIJ", 'M', 10)};
  const std::string bytes = dbfEmptyFile(fields, {2026, 12, 24});
  ASSERT_EQ(bytes.size(), 32u + 5 * 32 + 2);
  EXPECT_EQ(bytes[0], '\x83');  // with a memo file
  EXPECT_EQ(bytes.substr(1, 3), std::string("\x7e\x0c\x18", 3));
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x0d\x1a");
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("dbf_writer_test_" + std::to_string(::getpid()) + ".DBF")).string();
  std::ofstream(path, std::ios::binary) << bytes;
  DbfStructure s;
  ASSERT_EQ(readDbfStructure(path, s), DbfStatus::kOk);
  std::filesystem::remove(path);
  EXPECT_EQ(s.recordLength, 228);
  EXPECT_EQ(s.recordCount, 0);
  EXPECT_FALSE(s.holdsRecords);
  EXPECT_TRUE(sameDbfFields(s.fields, fields));
  EXPECT_EQ(dbfEmptyFile({f("A", 'C', 1)}, {})[0], '\x03');

  const std::string memo = dbtEmptyFile();
  ASSERT_EQ(memo.size(), 512u);
  EXPECT_EQ(memo.substr(0, 4), std::string("\x01\0\0\0", 4));
}

TEST(DbfWriterTest, SameFieldsCompareNamesWithoutCaseAndEverythingElseExactly) {
  const std::vector<DbfField> a = {f("NAME", 'C', 20), f("QTY", 'N', 5)};
  EXPECT_TRUE(sameDbfFields(a, {f("name", 'C', 20), f("Qty", 'N', 5)}));
  EXPECT_FALSE(sameDbfFields(a, {f("NAME", 'C', 20)}));
  EXPECT_FALSE(sameDbfFields(a, {f("QTY", 'N', 5), f("NAME", 'C', 20)}));
  EXPECT_FALSE(sameDbfFields(a, {f("NAME", 'C', 21), f("QTY", 'N', 5)}));
  EXPECT_FALSE(sameDbfFields(a, {f("NAME", 'C', 20), f("QTY", 'N', 5, 1)}));
  EXPECT_FALSE(sameDbfFields(a, {f("NAME", 'M', 20), f("QTY", 'N', 5)}));
}

TEST(DbfWriterTest, FieldListsTheFormatCannotHoldAreNamed) {
  struct Case {
    std::vector<DbfField> fields;
    const char* problem;
  };
  const std::vector<DbfField> many(2047, f("A", 'C', 1));
  const std::vector<DbfField> wide(258, f("A", 'C', 255));
  const Case cases[] = {
      {{f("NAME", 'C', 20), f("N", 'N', 16, 14)}, ""},
      {{}, "no fields"},
      {{f("", 'C', 2)}, "field name \"\" is not 1 to 10 characters"},
      {{f("ABCDEFGHIJK", 'C', 2)}, "field name \"ABCDEFGHIJK\" is not 1 to 10 characters"},
      {{f(std::string("A\0B", 3), 'C', 2)}, "field name \"A\" holds code 0"},
      {{f("X", 'F', 2)}, "field X has no dBASE type"},
      {{f("X", '\0', 2)}, "field X has no dBASE type"},
      {{f("X", 'C', 0)}, "field X has width 0"},
      {{f("X", 'C', 256)}, "field X has width 256"},
      {{f("X", 'N', 5, 4)}, "field X has 4 decimals in width 5"},
      {{f("X", 'N', 5, -1)}, "field X has -1 decimals in width 5"},
      {wide, "record length 65791 is above 65535"},
      {many, "too many fields (2047)"},
  };
  for (const Case& c : cases) EXPECT_EQ(dbfFieldsProblem(c.fields), std::string(c.problem));
}

}  // namespace
}  // namespace zelmir::dictionary
