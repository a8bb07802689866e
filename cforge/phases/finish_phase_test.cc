#include "cforge/phases/finish_phase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cforge/generator.h"
#include "cforge/test_support.h"

namespace zelmir::cforge {
namespace {

namespace fs = std::filesystem;

// Code, then blanks up to text position 41, "&&" and the comment.
std::string at41(const std::string& code, const std::string& comment) {
  return code + std::string(40 - code.size(), ' ') + "&&" + comment;
}
const std::string kStars(79, '*');

DeclaredFile file(const std::string& name, const std::string& description) {
  DeclaredFile f;
  f.name = name;
  f.description = description;
  return f;
}

// A program with two files, an empty file slot between them, and a menu
// file in a data directory of its own.
class FinishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("cforge_finish_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    settings_.dataDirectory = dir_.string() + "/";
    request_.programName = "MAINPRG";
    request_.programPrefix = "ab";
    request_.fileProcedurePrefix = "zz";
    request_.menuFileStem = "SYSMENU";
    request_.files = {file("CUST", "Customers"), file("", "unused"), file("ORD", "Orders")};
  }
  void TearDown() override { fs::remove_all(dir_); }

  void writeMenu(const std::string& text) {
    std::ofstream(dir_ / "SYSMENU.QXF", std::ios::binary) << text;
  }

  // Runs the finish phase (with the driver's menu reading) and returns the
  // written lines.
  std::vector<std::string> run(bool clipper) {
    settings_.dialect = clipper ? "C" : "F";
    testing::WriterFixture f(writerSettings(request_, settings_));
    NumberingBlocks blocks;
    ErrorReport errors((dir_ / "MAINPRG.GEN").string(), f.screen);
    GenerationContext context{request_, settings_, f.writer, blocks, errors, f.screen};
    generateFinish(context, readMenuPrograms(context));
    errorCount_ = errors.count();
    errors.close();
    return f.lines();
  }

  fs::path dir_;
  StartupSettings settings_;
  GenerationRequest request_;
  int errorCount_ = 0;
};

TEST_F(FinishTest, ClipperProgramWithBothSections) {
  request_.sectionFlags[11] = 1;
  request_.sectionFlags[12] = 1;
  const std::vector<std::string> expected = {
      "80000 ",
      "80001" + kStars,
      "80002" + at41("PROCEDURE abfinish", "End Program"),
      "80003  ",
      "80004" + at41("  DO abbfc_stmt", "Statements before files closed"),
      "80005  IF ret_master",
      "80006    RETURN",
      "80007  ENDIF",
      "80008" + at41("  DO zzCUST_c", "Close file CUST Customers"),
      "80009" + at41("  DO zzORD_c", "Close file ORD Orders"),
      "80010" + at41("  DO abafc_stmt", "Statements after files closed"),
      "80011  IF ret_master",
      "80012    RETURN",
      "80013  ENDIF",
      "80014  DO set_prog WITH next_prog, VAL(nprg_seg), VAL(nprg_off)",
      "80015  SET CURSOR ON",
      "80016  @ 24,0 SAY ''",
      "80017  ret_master = .t.",
      "80018  ",
      "80019  RETURN",
      "80020" + kStars,
  };
  EXPECT_EQ(run(true), expected);
}

TEST_F(FinishTest, FoxBaseProgramWithoutSectionsOrFiles) {
  request_.files.clear();
  const std::vector<std::string> expected = {
      "80000 ",
      "80001" + kStars,
      "80002" + at41("PROCEDURE abfinish", "End Program"),
      "80003  ",
      "80004  DO curs_on",
      "80005  @ 24,0 SAY ''",
      "80006  ret_master = .t.",
      "80007  ",
      "80008  RETURN",
      "80009" + kStars,
  };
  EXPECT_EQ(run(false), expected);
}

TEST_F(FinishTest, FoxBaseClosesFilesByName) {
  const auto lines = run(false);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], "80004" + at41("  DO zzclosfle WITH 'CUST'", "Close file CUST Customers"));
  EXPECT_EQ(lines[5], "80005" + at41("  DO zzclosfle WITH 'ORD'", "Close file ORD Orders"));
}

// The tail common to both dialects' dispatchers after the program branches.
std::vector<std::string> dispatcherTail(int first, const std::string& cursorOn) {
  std::vector<std::string> lines = {
      "      OTHERWISE", "        " + cursorOn, "        @ 24,0 SAY ''",
      "        ret_master = .t.", "        RETURN", "    ENDCASE", "  ENDDO", "  ", "  RETURN",
      kStars};
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = std::to_string(first + i) + lines[i];
  return lines;
}

TEST_F(FinishTest, MasterDispatcherFromVersion2Menu) {
  request_.masterProgram = 1;
  request_.files.clear();
  request_.nextProgram = "RETURN";
  // Five items per entry, the last entry ending the file without a line end;
  // the master's own entry is written in lower case.
  writeMenu(
      "V2.0\r\ncustprg,\"Customers, entry\",A,1,x\r\nmainprg,Main,B,2,y\r\n"
      "OrdPrg,Orders,C,3,z");
  std::vector<std::string> expected = {
      "80000 ",
      "80001" + kStars,
      "80002" + at41("PROCEDURE abfinish", "End Program"),
      "80003  ",
      "80004  DO set_prog WITH next_prog, VAL(nprg_seg), VAL(nprg_off)",
      "80005  DO WHILE .t.",
      "80006    DO CASE",
      "80007      CASE next_prog = 'CUSTPRG'",
      "80008        DO custprg",
      "80009        ret_master = .f.",
      "80010      CASE next_prog = 'MAINPRG'",
      "80011        next_prog = ''",
      "80012        EXIT",
      "80013      CASE next_prog = 'ORDPRG'",
      "80014        DO OrdPrg",
      "80015        ret_master = .f.",
  };
  for (const std::string& line : dispatcherTail(80016, "SET CURSOR ON")) expected.push_back(line);
  EXPECT_EQ(run(true), expected);
  EXPECT_EQ(errorCount_, 0);
  EXPECT_FALSE(fs::exists(dir_ / "MAINPRG.GEN"));
}

TEST_F(FinishTest, MasterDispatcherFromMenuWithoutVersion) {
  request_.masterProgram = 1;
  request_.files.clear();
  request_.nextProgram = "custprg";
  // Four items per entry, one item per line, a blank line at the end.
  writeMenu("MAINPRG\nMain\nA\n1\nCUSTPRG\nCustomers\nB\n2\n\n");
  std::vector<std::string> expected = {
      "80000 ",
      "80001" + kStars,
      "80002" + at41("PROCEDURE abfinish", "End Program"),
      "80003  ",
      "80004  DO set_prog WITH next_prog, VAL(nprg_seg), VAL(nprg_off)",
      "80005  DO WHILE .t.",
      "80006    DO CASE",
      "80007      CASE next_prog = 'MAINPRG'",
      "80008        next_prog = 'CUSTPRG'",
      "80009        EXIT",
      "80010      CASE next_prog = 'CUSTPRG'",
      "80011        DO CUSTPRG",
      "80012        ret_master = .f.",
  };
  for (const std::string& line : dispatcherTail(80013, "DO curs_on")) expected.push_back(line);
  EXPECT_EQ(run(false), expected);
}

TEST_F(FinishTest, MissingMenuIsReportedAndLeavesOnlyOtherwise) {
  request_.masterProgram = 1;
  request_.files.clear();
  const auto lines = run(true);
  EXPECT_EQ(errorCount_, 1);
  ASSERT_TRUE(fs::exists(dir_ / "MAINPRG.GEN"));
  std::ifstream listing(dir_ / "MAINPRG.GEN", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(listing)), {});
  EXPECT_EQ(text, "MENU FILE SYSMENU.QXF NOT FOUND - NO PROGRAMS IN MENU DISPATCHER\r\n");
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[6], "80006    DO CASE");
  EXPECT_EQ(lines[7], "80007      OTHERWISE");
}

TEST_F(FinishTest, TruncatedMenuKeepsTheEntriesReadAndIsReported) {
  request_.masterProgram = 1;
  request_.files.clear();
  writeMenu("CUSTPRG,Customers,A,1\r\nORDPRG,Orders\r\n");
  const auto lines = run(true);
  EXPECT_EQ(errorCount_, 1);
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[7], "80007      CASE next_prog = 'CUSTPRG'");
  EXPECT_EQ(lines[10], "80010      CASE next_prog = 'ORDPRG'");
  EXPECT_EQ(lines[13], "80013      OTHERWISE");
}

}  // namespace
}  // namespace zelmir::cforge
