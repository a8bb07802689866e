// FD01 as SETUPA writes it reads back as every program reads it, and each
// value's check takes what the programs can use and nothing else.
#include "setupa/configuration_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zelmir::setupa {
namespace {

namespace fs = std::filesystem;

class ConfigurationFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("setupa_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ConfigurationFormTest, TheFileWrittenReadsBackWholeWithItsLaterLines) {
  console::Configuration c;
  c.dataDirectory = "my data/";
  c.line2 = "SHOP";
  c.workingDate = "29/02/2028";
  c.line4 = 2.5;
  c.title = "Shop, Ltd. \"North\"";
  c.line6 = "six";
  c.line7 = 7;
  c.pageGap = 0;
  c.pageLength = 72;
  c.normalPrint = {"\x1b" "E, normal", 80};
  c.compressedPrint = {"", 132};
  c.foreground = 15;
  c.background = 4;
  c.dialect = "F";
  const std::string text = configurationText(c, {"an extra line"});
  const std::string tail = "\r\nF\r\nan extra line\r\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(linesAfterFourteen(text), std::vector<std::string>{"an extra line"});
  const std::string path = (dir_ / "FD01").string();
  std::ofstream(path, std::ios::binary) << text;
  const console::Configuration back = console::readConfiguration(path);
  EXPECT_EQ(back.dataDirectory, c.dataDirectory);
  EXPECT_EQ(back.line2, "SHOP");
  EXPECT_EQ(back.workingDate, c.workingDate);
  EXPECT_EQ(back.line4, 2.5);
  EXPECT_EQ(back.title, c.title);
  EXPECT_EQ(back.line6, "six");
  EXPECT_EQ(back.line7, 7);
  EXPECT_EQ(back.pageGap, 0);
  EXPECT_EQ(back.pageLength, 72);
  EXPECT_EQ(back.normalPrint.setup, c.normalPrint.setup);  // the comma inside stays: it is quoted
  EXPECT_EQ(back.normalPrint.width, 80);
  EXPECT_EQ(back.compressedPrint.setup, "");
  EXPECT_EQ(back.compressedPrint.width, 132);
  EXPECT_EQ(back.foreground, 15);
  EXPECT_EQ(back.background, 4);
  EXPECT_EQ(back.dialect, "F");
}

TEST_F(ConfigurationFormTest, TheDataDirectoryEndsWithItsSeparatorAndMustBeADirectory) {
  fs::create_directories(dir_ / "data");
  std::ofstream((dir_ / "plain").string()) << "x";
  struct Case {
    std::string typed;
    std::string kept;
    bool missing;
    std::string why;
  } cases[] = {
      {"", "", false, ""},
      {(dir_ / "data").string(), (dir_ / "data/").string(), false, ""},
      {(dir_ / "data/").string() + "  ", (dir_ / "data/").string(), false, ""},
      {(dir_ / "new").string(), (dir_ / "new/").string(), true, ""},
      {(dir_ / "plain").string(), (dir_ / "plain/").string(), false, (dir_ / "plain").string() + " is a file, not a directory"},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.typed);
    bool missing = true;
    EXPECT_EQ(checkDataDirectory(c.typed, missing), c.why);
    EXPECT_EQ(c.typed, c.kept);
    EXPECT_EQ(missing, c.missing);
  }
}

TEST_F(ConfigurationFormTest, EachValueIsCheckedForWhatTheProgramsCanRead) {
  EXPECT_EQ(checkSetupText("\x1b(s16.6H"), "");
  EXPECT_EQ(checkSetupText("say \"hi\""), "A set-up text cannot hold a double quote");
  EXPECT_EQ(checkWholeNumber(0, 0, 999), "");
  EXPECT_EQ(checkWholeNumber(1000, 0, 999), "Between 0 and 999");
  EXPECT_EQ(checkWholeNumber(2.5, 1, 9999), "Between 1 and 9999");
  EXPECT_EQ(checkWholeNumber(-1, 0, 15), "Between 0 and 15");
  EXPECT_EQ(checkSystemName(""), "");
  EXPECT_EQ(checkSystemName("SHOP2"), "");
  EXPECT_EQ(checkSystemName("2SHOP"), "First character cannot be a number");
  EXPECT_EQ(checkSystemName("SH-OP"), "A to Z and 0 to 9 only");
  EXPECT_EQ(checkDialect("C"), "");
  EXPECT_EQ(checkDialect("F"), "");
  EXPECT_EQ(checkDialect("X"), "C for Clipper or F for FoxBASE");
  EXPECT_EQ(checkDialect(""), "C for Clipper or F for FoxBASE");
}

TEST_F(ConfigurationFormTest, AWorkingDateIsADayOfTheCalendar) {
  EXPECT_NE(workingDateDay("29/02/1988", true), 0);
  EXPECT_EQ(workingDateDay("29/02/1988", true), workingDateDay("02/29/1988", false));
  EXPECT_EQ(workingDateDay("29/02/1987", true), 0);
  EXPECT_EQ(workingDateDay("31/04/1990", true), 0);
  EXPECT_EQ(workingDateDay("Monday", true), 0);
  EXPECT_EQ(workingDateDay("01/01/2027 and more", true), 0);
  EXPECT_EQ(workingDateDay("02/01/2027", true) - workingDateDay("01/01/2027", true), 1);
}

}  // namespace
}  // namespace zelmir::setupa
