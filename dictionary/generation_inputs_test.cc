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

class GenerationInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gen_inputs_" + std::string(::testing::UnitTest::GetInstance()
                                            ->current_test_info()
                                            ->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // A layout of 49 lines followed by `items`.
  std::string layout(const std::string& items) {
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
    if (c.status == LayoutReadStatus::kOk) {
      EXPECT_EQ(read.fields.size(), c.fields);
    }
  }
  ScreenLayout read;
  ASSERT_EQ(readScreenLayout(file("S.SD", cases[1].bytes), read), LayoutReadStatus::kOk);
  EXPECT_EQ(read.rowText[2], "  row ~x~, text");  // image lines are whole lines
  EXPECT_EQ(read.systemName, "SHOP");
  EXPECT_EQ(read.fields[1].name, "CNAME");
  EXPECT_EQ(read.fields[1].flag49, "Y");
  EXPECT_EQ(readScreenLayout((dir_ / "NONE.SD").string(), read), LayoutReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, FieldDefinitionOutsideTheFileIsNotRead) {
  FieldDefinition d;
  d.name = "ABCDEFGHIJ";  // 10 characters: no code 0 in bytes 2-11
  d.fieldNumber = 300;
  const std::string whole = encode(d);
  const std::string path = file("S.FD", whole + whole.substr(0, 40));  // record 2 cut short
  FieldDefinition out;
  ASSERT_EQ(readFieldDefinition(path, 1, out), FieldReadStatus::kOk);
  EXPECT_EQ(out.name, "ABCDEFGHIJ");
  EXPECT_EQ(out.fieldNumber, 300);
  EXPECT_EQ(readFieldDefinition(path, 2, out), FieldReadStatus::kBeyondEnd);
  EXPECT_EQ(readFieldDefinition(path, 0, out), FieldReadStatus::kBeyondEnd);
  EXPECT_EQ(readFieldDefinition(path, 40000, out), FieldReadStatus::kBeyondEnd);
  EXPECT_EQ(readFieldDefinition((dir_ / "NONE.FD").string(), 1, out), FieldReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, StatementLinesAreTakenWhole) {
  const std::string path =
      file("P.P3", "x = \"a, b\", 'c'\r\n\r\n  IF y  \nlast\x1a" "after the end\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(readStatementFile(path, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"x = \"a, b\", 'c'", "", "  IF y  ", "last"}));
  ASSERT_TRUE(readStatementFile(file("E.P1", ""), lines));
  EXPECT_TRUE(lines.empty());
  EXPECT_FALSE(readStatementFile((dir_ / "N.P1").string(), lines));
}

TEST_F(GenerationInputsTest, MenuFileEntriesKeepStep) {
  MenuFile menu;
  // Version 2 with five items, one of them quoted with a comma inside.
  ASSERT_EQ(readMenuFile(file("M.QXF", "V2.0\r\nA,\"x, y\",1,2,3\r\nB,t,1,2,3\r\n\r\n"), menu),
            MenuReadStatus::kOk);
  ASSERT_EQ(menu.entries.size(), 2u);
  EXPECT_EQ(menu.entries[0].items[1], "x, y");
  EXPECT_EQ(menu.entries[1].program(), "B");
  // No version item: four items per entry, the first item already a program.
  ASSERT_EQ(readMenuFile(file("M.QXF", "A,t,1,2\nB,t,1,2"), menu), MenuReadStatus::kOk);
  EXPECT_FALSE(menu.version2);
  EXPECT_EQ(menu.entries.size(), 2u);
  ASSERT_EQ(readMenuFile(file("M.QXF", "A,t,1,2,B"), menu), MenuReadStatus::kTruncated);
  EXPECT_EQ(menu.entries.size(), 2u);
  ASSERT_EQ(readMenuFile(file("M.QXF", ""), menu), MenuReadStatus::kOk);
  EXPECT_TRUE(menu.entries.empty());
  EXPECT_EQ(readMenuFile((dir_ / "NONE.QXF").string(), menu), MenuReadStatus::kMissing);
}

TEST_F(GenerationInputsTest, ColourFileNeeds48Numbers) {
  std::string numbers;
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

}  // namespace
}  // namespace zelmir::dictionary
