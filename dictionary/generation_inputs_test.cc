// The readers of the files the generator takes its definitions from, on
// files that are short, truncated or malformed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dictionary/colour_file.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/menu_file.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_file.h"

namespace zelmir::dictionary {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, named after the test, and a helper that turns bytes into
// a file there and returns its path.
class GenerationInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gen_inputs_" + std::string(::testing::UnitTest::GetInstance()
                                            ->current_test_info()
                                            ->name()));
    // Clears what an interrupted earlier run may have left, so that the tests for missing files
    // really find none.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // path is handed to a reader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A layout of 49 lines followed by `items`.
  std::string layout(const std::string& items) {
    // One title line, 46 image lines and two system lines make the 49. The line with text is the
    // sixth of the file and is read back as rowText[2].
    std::string text = "Title\r\n";
    for (int i = 0; i < 46; ++i) text += (i == 4 ? "  row ~x~, text\r\n" : "\r\n");
    return text + "SHOP\r\nShop system\r\n" + items;
  }
  fs::path dir_;
};

TEST_F(GenerationInputsTest, ScreenLayoutCases) {
  struct Case {
    const char* name;
    std::string bytes;
    LayoutReadStatus status;
    size_t fields;
  };
  const std::vector<Case> cases = {
      {"no fields", layout("0,\"\",0,0,0\r\n"), LayoutReadStatus::kOk, 0},
      {"two fields on one line each",
       layout("1,\"x\",2,0,0\r\n1,3,10,\"CUSTNO\",6,1,\"NU\",\"N\",\"N\",0\r\n"
              "2,4,10,CNAME,30,2,AN,N,Y,0\r\n"),
       LayoutReadStatus::kOk, 2},
      {"field entry cut short", layout("1,\"x\",2,0,0\r\n1,3,10,\"CUSTNO\",6,1,\"NU\""),
       LayoutReadStatus::kTruncated, 0},
      {"image lines missing", "Title\r\nrow\r\n", LayoutReadStatus::kTruncated, 0},
      {"field count above 100", layout("1,\"x\",101,0,0\r\n"), LayoutReadStatus::kMalformed, 0},
      {"negative field count", layout("1,\"x\",-1,0,0\r\n"), LayoutReadStatus::kMalformed, 0},
      {"number beyond 16 bits", layout("1,\"x\",1,0,0\r\n1,99999,1,A,1,1,AN,N,N,0\r\n"),
       LayoutReadStatus::kMalformed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenLayout read;
    EXPECT_EQ(readScreenLayout(file("S.SD", c.bytes), read), c.status);
    // The field count is compared only after kOk; for the refused layouts the test says nothing
    // about what `read` holds.
    if (c.status == LayoutReadStatus::kOk) {
      EXPECT_EQ(read.fields.size(), c.fields);
    }
  }
  ScreenLayout read;
  ASSERT_EQ(readScreenLayout(file("S.SD", cases[1].bytes), read), LayoutReadStatus::kOk);
  EXPECT_EQ(read.rowText[2], "  row ~x~, text");  // image lines are whole lines
  EXPECT_EQ(read.systemName, "SHOP");
  EXPECT_EQ(read.fields[1].name, "CNAME");
  // The ninth item of the second entry, kept as text and not as a single char.
  EXPECT_EQ(read.fields[1].flag49, "Y");
  EXPECT_EQ(readScreenLayout((dir_ / "NONE.SD").string(), read), LayoutReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, FieldDefinitionOutsideTheFileIsNotRead) {
  FieldDefinition d;
  d.name = "ABCDEFGHIJ";  // 10 characters: no code 0 in bytes 2-11
  // 300 is 0x012C, so both bytes of the 16-bit number have to survive the round trip.
  d.fieldNumber = 300;
  const std::string whole = encode(d);
  const std::string path = file("S.FD", whole + whole.substr(0, 40));  // record 2 cut short
  FieldDefinition out;
  ASSERT_EQ(readFieldDefinition(path, 1, out), FieldReadStatus::kOk);
  EXPECT_EQ(out.name, "ABCDEFGHIJ");
  EXPECT_EQ(out.fieldNumber, 300);
  EXPECT_EQ(readFieldDefinition(path, 2, out), FieldReadStatus::kBeyondEnd);
  EXPECT_EQ(readFieldDefinition(path, 0, out), FieldReadStatus::kBeyondEnd);
  // The offset would be 39999 * 73 = 2919927, far past the 113 bytes of this file.
  EXPECT_EQ(readFieldDefinition(path, 40000, out), FieldReadStatus::kBeyondEnd);
  EXPECT_EQ(readFieldDefinition((dir_ / "NONE.FD").string(), 1, out), FieldReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, StatementLinesAreTakenWhole) {
  // The literal is split after \x1a because a hex escape takes in every hex digit that follows,
  // and "after" starts with two of them. Code 26 ends the text: nothing behind it becomes a line.
  const std::string path =
      file("P.P3", "x = \"a, b\", 'c'\r\n\r\n  IF y  \nlast\x1a" "after the end\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(readStatementFile(path, lines));
  // Quotes, commas, the empty line and the spaces at both ends come back as written.
  EXPECT_EQ(lines, (std::vector<std::string>{"x = \"a, b\", 'c'", "", "  IF y  ", "last"}));
  ASSERT_TRUE(readStatementFile(file("E.P1", ""), lines));
  // The lines of the first file are gone, so the reader empties the vector even when it finds
  // nothing to put in it.
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(readStatementFile((dir_ / "N.P1").string(), lines));
}

TEST_F(GenerationInputsTest, MenuFileEntriesKeepStep) {
  MenuFile menu;
  // Version 2 with five items, one of them quoted with a comma inside.
  ASSERT_EQ(readMenuFile(file("M.QXF", "V2.0\r\nA,\"x, y\",1,2,3\r\nB,t,1,2,3\r\n\r\n"), menu),
            MenuReadStatus::kOk);
  // The comma inside the quotes does not split an item, and the blank line at the end does not
  // start a third entry.
  ASSERT_EQ(menu.entries.size(), 2u);
  EXPECT_EQ(menu.entries[0].items[1], "x, y");
  EXPECT_EQ(menu.entries[1].program(), "B");
  // No version item: four items per entry, the first item already a program.
  ASSERT_EQ(readMenuFile(file("M.QXF", "A,t,1,2\nB,t,1,2"), menu), MenuReadStatus::kOk);
  EXPECT_FALSE(menu.version2);
  EXPECT_EQ(menu.entries.size(), 2u);
  ASSERT_EQ(readMenuFile(file("M.QXF", "A,t,1,2,B"), menu), MenuReadStatus::kTruncated);
  // The entry cut off after its first item is still kept, so after kTruncated the last entry may
  // be incomplete.
  EXPECT_EQ(menu.entries.size(), 2u);
  ASSERT_EQ(readMenuFile(file("M.QXF", ""), menu), MenuReadStatus::kOk);
  EXPECT_TRUE(menu.entries.empty());
  EXPECT_EQ(readMenuFile((dir_ / "NONE.QXF").string(), menu), MenuReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, ColourFileNeeds48Numbers) {
  std::string numbers;
  // Each number equals its place in the reading order, so setting s, value v (both from 0) must
  // come back as 4 * s + v: 47 for [11][3] and 4 for [1][0].
  for (int i = 0; i < 48; ++i) numbers += std::to_string(i) + (i % 4 == 3 ? "\r\n" : ",");
  ColourTable table;
  ASSERT_EQ(readColourFile(file("S.CLR", numbers), table), ColourReadStatus::kOk);
  EXPECT_EQ(table[11][3], 47);
  EXPECT_EQ(table[1][0], 4);
  EXPECT_EQ(readColourFile(file("S.CLR", "1,2,3\r\n"), table), ColourReadStatus::kTruncated);
  EXPECT_EQ(readColourFile((dir_ / "N.CLR").string(), table), ColourReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, ShortReportDefinitionHasNoUsedSlots) {
  ReportDefinition def;
  // 100 bytes end inside record 2, so the slot tables from record 3 on read as zeros and no slot
  // counts as used.
  ASSERT_TRUE(readReportDefinition(file("R.RD", std::string(100, '\0')), def));
  EXPECT_TRUE(def.fields.empty());
  // A used slot whose field record lies beyond the end reads as an empty field.
  ReportDefinition written;
  written.header.systemName = "SHOP";
  written.slotUse[0] = 1;
  written.fieldRecord[0] = 99;
  writeReportDefinition((dir_ / "W.RD").string(), written);
  ASSERT_TRUE(readReportDefinition((dir_ / "W.RD").string(), def));
  EXPECT_EQ(def.header.systemName, "SHOP");
  ASSERT_EQ(def.fields.size(), 1u);
  EXPECT_EQ(def.fields[0].name, "");
  EXPECT_FALSE(readReportDefinition((dir_ / "N.RD").string(), def));
}


// A report definition made byte by byte, as the report programs lay it out:
// 72-byte records, the header in record 2, the slot tables in 3 to 14.
class ReportBytes {
 public:
  // The file starts as zero bytes at its full size, and the calls then overwrite parts of it. put,
  // word and slot return the object, so that one record can be filled in a single chain.
  explicit ReportBytes(int records) : bytes_(static_cast<size_t>(records) * 72, '\0') {}
  // Bytes from position `pos` (1..72) of record `record` (from 1).
  ReportBytes& put(int record, int pos, const std::string& text) {
    // As many bytes are replaced as the text has, so a text that fits in the file leaves its size
    // and all later positions unchanged.
    bytes_.replace(static_cast<size_t>(record - 1) * 72 + pos - 1, text.size(), text);
    return *this;
  }
  ReportBytes& word(int record, int pos, int value) {
    return put(record, pos, std::string{static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff)});
  }
  // Slot 1..100 of the slot-use table (first = 3) or field record table (11).
  ReportBytes& slot(int first, int slot, int value) {
    // Each table record holds 25 two-byte slots from byte 2 on. Slot 27 of the first table is
    // therefore in record 4 at byte 4, and slot 100 in record 6 at byte 50.
    return word(first + (slot - 1) / 25, 2 + 2 * ((slot - 1) % 25), value);
  }
  // A size cuts the file short at that many bytes, which is how the damaged files further down are
  // made.
  std::string bytes(size_t size = std::string::npos) const { return bytes_.substr(0, size); }

 private:
  std::string bytes_;
};

TEST_F(GenerationInputsTest, ReportDefinitionIsReadAtItsBytePositions) {
  ReportBytes rd(16);
  rd.put(2, 1, "x").put(2, 2, "Monthly sales").put(2, 27, "SHOP").put(2, 37, "By region");
  rd.word(2, 62, 1).word(2, 64, 2).word(2, 66, 3).word(2, 68, 4);
  rd.slot(3, 3, 1).slot(3, 27, 2).slot(3, 100, 1).slot(3, 50, 0);
  // Slots 3 and 100 share record 16, so one field record has to be read for two slots.
  rd.slot(11, 3, 16).slot(11, 27, 15).slot(11, 100, 16).slot(11, 50, 15);  // slot 50 is not used
  // The last text fills bytes 39 to 44: length 8, decimals 2, then "Y", "Y", "." and "$". The next
  // line puts the element number 3 over the second "Y", at byte 42.
  rd.put(15, 2, "ABCDEFGHIJ").put(15, 12, "Sales amount").put(15, 37, "NU").put(15, 39, "\x08\x02YY.$");
  rd.put(15, 42, "\x03").put(15, 46, "ORDERS").put(15, 57, "k+1").word(15, 67, 300);
  // Only the low byte of the statement key is set; the high byte stays 0, so the key is 7.
  rd.put(16, 2, "QTY").put(16, 41, "N").put(16, 67, "\x07");
  ReportDefinition def;
  ASSERT_TRUE(readReportDefinition(file("R.RD", rd.bytes()), def));
  EXPECT_EQ(def.header.description, "Monthly sales");
  EXPECT_EQ(def.header.systemName, "SHOP");
  EXPECT_EQ(def.header.secondText, "By region");
  EXPECT_EQ(def.header.numbers, (std::array<int, 4>{1, 2, 3, 4}));
  // The used slots come back in ascending order, and fields[i] belongs to fieldSlots[i]: the field
  // of slot 27 is fields[1].
  EXPECT_EQ(def.fieldSlots, (std::vector<int>{3, 27, 100}));
  ASSERT_EQ(def.fields.size(), 3u);
  EXPECT_EQ(def.fields[0].name, "QTY");
  EXPECT_EQ(def.fields[0].statementKey, 7);
  const ReportField& f = def.fields[1];
  EXPECT_EQ(f.name, "ABCDEFGHIJ");  // ten characters, no code 0 after them
  EXPECT_EQ(f.description, "Sales amount");
  EXPECT_EQ(f.type, "NU");
  EXPECT_EQ(f.length, 8);
  EXPECT_EQ(f.decimals, 2);
  EXPECT_EQ(f.array, 'Y');
  EXPECT_EQ(f.element, 3);
  EXPECT_EQ(f.file, "ORDERS");
  EXPECT_EQ(f.elementExpression, "k+1");
  EXPECT_EQ(f.statementKey, 300);
  EXPECT_EQ(def.fields[2].name, "QTY");
}

// Whatever a damaged file holds, the reader stays inside its records: what
// lies past the end reads as code 0.
TEST_F(GenerationInputsTest, DamagedReportDefinitionsReadAsZeroBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> slots;
    std::vector<std::string> names;
  };
  ReportBytes header(16);  // header and tables of zero bytes but one used slot
  header.slot(3, 1, 1).slot(11, 1, 15).put(15, 2, "AMOUNT");
  ReportBytes anywhere(15);
  // Record 2 holds the description at byte 2, where a field record has its 10-byte name. Slot 5
  // points there, so its field is named "Descriptio".
  anywhere.put(2, 2, "Description text").put(15, 2, "AMOUNT");
  for (int s = 1; s <= 6; ++s) anywhere.slot(3, s, 1);
  const std::vector<int> records = {0, 0xffff, 0x7fff, 0x8000, 2, 15};
  for (int s = 1; s <= 6; ++s) anywhere.slot(11, s, records[s - 1]);
  ReportBytes unused(15);
  // Both slots point to the same good record, so only the slot-use value decides: 0x7fff counts as
  // used although it is not 1, while 0xffff does not.
  unused.slot(3, 1, 0xffff).slot(3, 2, 0x7fff).slot(11, 1, 15).slot(11, 2, 15).put(15, 2, "AMOUNT");
  // The two cuts are exact. 2 * 72 + 3 bytes keep the use value of slot 1 but lose the table with
  // its record number, which then reads as 0 and gives an empty field. 14 * 72 + 5 bytes keep byte
  // 1 of record 15 and four letters of the name, hence "AMOU".
  const std::vector<Case> cases = {
      {"empty file", "", {}, {}},
      {"header only", ReportBytes(2).put(2, 27, "SHOP").bytes(), {}, {}},
      {"tables cut inside record 3", header.bytes(2 * 72 + 3), {1}, {""}},
      {"field record cut after its name", header.bytes(14 * 72 + 5), {1}, {"AMOU"}},
      {"header of zero bytes", header.bytes(), {1}, {"AMOUNT"}},
      // 0, 65535, 32767 and 32768 lie outside; record 2 is the header read as a field.
      {"field records anywhere", anywhere.bytes(), {1, 2, 3, 4, 5, 6}, {"", "", "", "", "Descriptio", "AMOUNT"}},
      // A slot-use value of 65535 is below 0.
      {"slot-use values", unused.bytes(), {2}, {"AMOUNT"}},
  };
  for (const Case& c : cases) {
    ReportDefinition def;
    // Damage is not a failure to this reader: it returns true even for an empty file, and false is
    // expected only for a file that does not exist.
    ASSERT_TRUE(readReportDefinition(file("D.RD", c.bytes), def)) << c.what;
    EXPECT_EQ(def.fieldSlots, c.slots) << c.what;
    std::vector<std::string> names;
    for (const ReportField& f : def.fields) names.push_back(f.name);
    EXPECT_EQ(names, c.names) << c.what;
  }
}
}  // namespace
}  // namespace zelmir::dictionary
