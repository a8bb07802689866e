// The dBASE structure reader on headers made byte by byte: the fields it
// finds, and damaged files refused without reading past their end.
#include "dictionary/dbf_structure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace zelmir::dictionary {
namespace {

// Bytes 9 to 12 of the record are indexes 8 to 11 here, low byte first: a headerLength of 321 is
// stored as 0x41, 0x01. recordLength counts the deletion flag, so 37 is read back as 36.
std::string header(int headerLength, int recordLength) {
  std::string h(32, '\0');
  h[0] = '\x03';
  h[8] = static_cast<char>(headerLength & 0xff);
  h[9] = static_cast<char>(headerLength >> 8);
  h[10] = static_cast<char>(recordLength & 0xff);
  h[11] = static_cast<char>(recordLength >> 8);
  return h;
}

// Overwrites the start of a zero-filled record, so a name shorter than 10 characters is ended by a
// code 0 and one of exactly 10 runs up to the unused byte 11.
std::string descriptor(const std::string& name, char letter, int width, int decimals) {
  std::string d(32, '\0');
  d.replace(0, name.size(), name);
  d[11] = letter;
  d[16] = static_cast<char>(width);
  d[17] = static_cast<char>(decimals);
  return d;
}

class DbfStructureTest : public ::testing::Test {
 protected:
  // The process number keeps test processes that run at the same time from writing to each other's
  // file.
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("dbf_structure_test_" + std::to_string(::getpid()) + ".DBF")).string();
  ~DbfStructureTest() override { std::remove(path_.c_str()); }
  DbfStatus read(const std::string& bytes, DbfStructure& out) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the reader opens it.
    std::ofstream(path_, std::ios::binary) << bytes;
    return readDbfStructure(path_, out);
  }
};

TEST_F(DbfStructureTest, ReadsEveryDescriptorTheHeaderAnnounces) {
  DbfStructure s;
  // 129 is 32 for the header record, 3 * 32 for the descriptors and 1 for the terminator.
  ASSERT_EQ(read(header(129, 37) + descriptor("NAME", 'C', 20, 0) +
                     descriptor("AMOUNT", 'N', 8, 2) + descriptor("BORN", 'D', 8, 0) + "\x0d",
                 s),
            DbfStatus::kOk);
  EXPECT_EQ(s.recordLength, 36);
  ASSERT_EQ(s.fields.size(), 3u);
  EXPECT_EQ(s.fields[0].name, "NAME");
  EXPECT_EQ(s.fields[1].letter, 'N');
  EXPECT_EQ(s.fields[1].width, 8);
  EXPECT_EQ(s.fields[1].decimals, 2);
  EXPECT_EQ(s.fields[2].name, "BORN");
}

TEST_F(DbfStructureTest, AFullTenCharacterNameAndAWidthAbove127) {
  DbfStructure s;
  // A width of 200 is stored as byte 0xC8, which would come back as -56 if it were read as a
  // signed char.
  ASSERT_EQ(read(header(65, 201) + descriptor("ABCDEFGHIJ", 'C', 200, 0) + "\x0d", s),
            DbfStatus::kOk);
  ASSERT_EQ(s.fields.size(), 1u);
  EXPECT_EQ(s.fields[0].name, "ABCDEFGHIJ");
  EXPECT_EQ(s.fields[0].width, 200);
}

TEST_F(DbfStructureTest, TheTerminatorEndsTheFieldsEarly) {
  // A header length with room for more than there are fields.
  DbfStructure s;
  // The header length is 328, which announces 9 descriptors (328 / 32 - 1 = 9.25). The file holds
  // all 328 bytes, so the size check passes and only the terminator at the start of the second
  // descriptor can stop the loop.
  ASSERT_EQ(read(header(32 + 32 + 263 + 1, 11) + descriptor("CODE", 'C', 10, 0) + "\x0d" +
                     std::string(263, '\0'),
                 s),
            DbfStatus::kOk);
  ASSERT_EQ(s.fields.size(), 1u);
  EXPECT_EQ(s.fields[0].name, "CODE");
}

TEST_F(DbfStructureTest, DamagedFilesAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
    DbfStatus status;
  };
  // The size check refuses most of the kTruncated files before a descriptor is read: two of three
  // descriptors make 96 bytes where 129 are announced. The kBadHeader cases fall outside the
  // limits: 32 is below two records, a stored length of 0 becomes -1, and 40000 becomes 39999,
  // above 32767.
  const Case cases[] = {
      {"empty", "", DbfStatus::kShort},
      {"half a header", header(129, 37).substr(0, 20), DbfStatus::kShort},
      {"header only, three fields announced", header(129, 37), DbfStatus::kTruncated},
      {"two of three descriptors",
       header(129, 37) + descriptor("A", 'C', 20, 0) + descriptor("B", 'N', 8, 2),
       DbfStatus::kTruncated},
      {"a descriptor cut short",
       header(97, 29) + descriptor("A", 'C', 20, 0) + descriptor("B", 'C', 8, 0).substr(0, 12),
       DbfStatus::kTruncated},
      {"a header longer than the file, terminator and all",
       header(321, 37) + descriptor("A", 'C', 20, 0) + descriptor("B", 'N', 8, 2) +
           descriptor("C", 'D', 8, 0) + "\x0d",
       DbfStatus::kTruncated},
      {"no room for a descriptor", header(32, 10) + descriptor("A", 'C', 9, 0),
       DbfStatus::kBadHeader},
      {"record length 0", header(65, 0) + descriptor("A", 'C', 9, 0), DbfStatus::kBadHeader},
      {"record length too long for a file record", header(65, 40000) + descriptor("A", 'C', 9, 0),
       DbfStatus::kBadHeader},
  };
  for (const Case& c : cases) {
    DbfStructure s;
    // A value no successful read can give, so it shows whether a refused file changed the result.
    s.recordLength = -5;
    EXPECT_EQ(read(c.bytes, s), c.status) << c.what;
    EXPECT_EQ(s.recordLength, -5) << c.what << ": the result is left alone";
    EXPECT_FALSE(dbfStatusMessage(c.status).empty());
  }
}

TEST_F(DbfStructureTest, AMissingFileIsNotFound) {
  DbfStructure s;
  EXPECT_EQ(readDbfStructure(path_ + ".none", s), DbfStatus::kNotFound);
  EXPECT_EQ(dbfStatusMessage(DbfStatus::kNotFound), "Database not found");
}

// The last two lengths lie on either side of a half: 209 gives 5.53 and rounds to 6, while 207
// gives 5.47 and rounds to 5.
TEST(DbfDescriptorCountTest, HeaderLengthRoundsToTheNearestCount) {
  const std::pair<int, int> cases[] = {{65, 1}, {129, 3}, {97, 2}, {32 + 32 * 5 + 1, 5},
                                       {32 + 32 * 5 + 17, 6}, {32 + 32 * 5 + 15, 5}};
  for (auto [length, count] : cases) EXPECT_EQ(dbfDescriptorCount(length), count) << length;
}

}  // namespace
}  // namespace zelmir::dictionary
