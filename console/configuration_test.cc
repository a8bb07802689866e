/*
 * Checks the configuration reader against real files: fd01() builds a valid text with chosen lines
 * replaced, the fixture writes it to a temporary path, and the tests read it back. Each fault case
 * spoils one place in an otherwise valid text, so the error number can be traced to that place.
 */
#include "console/configuration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "console/runtime_error.h"

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

// An FD01 of fourteen lines, with line n (1-based) replaced where asked.
std::string fd01(const std::vector<std::pair<int, std::string>>& changes = {}) {
  // Several values differ from the defaults in Configuration, so a line that was not taken over
  // shows up: a page length of 60 against 66, a foreground of 14 against 7.
  std::vector<std::string> lines = {
      "/srv/zm/data/", "x", "31/12/1999", "0", "ACME Ltd", "", "2.5",
      "2", "60", "\"\x1b@\",80", "\"\x1b\x0f, small\",132", "14", "1", "F"};
  // Changes count lines from 1 and the vector from 0, so n must lie within 1 to 14.
  for (const auto& [n, text] : changes) lines[n - 1] = text;
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

class ConfigurationTest : public ::testing::Test {
 protected:
  // The process number in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  void SetUp() override {
    path_ = (fs::temp_directory_path() / ("zelmir-fd01-" + std::to_string(getpid()))).string();
  }
  void TearDown() override { fs::remove(path_); }
  // Replaces the whole file on each call, so one test can write several texts in turn. The stream
  // is a temporary destroyed at the end of its statement, which flushes and closes the file before
  // the caller reads it. Binary mode keeps the line ends and control characters as given.
  const std::string& write(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    return path_;
  }
  std::string path_;
};

TEST_F(ConfigurationTest, ReadsEveryLine) {
  const Configuration c = readConfiguration(write(fd01()));
  EXPECT_EQ(c.dataDirectory, "/srv/zm/data/");
  EXPECT_EQ(c.workingDate, "31/12/1999");
  EXPECT_EQ(c.title, "ACME Ltd");
  EXPECT_DOUBLE_EQ(c.line7, 2.5);
  EXPECT_EQ(c.pageGap, 2);
  EXPECT_EQ(c.pageLength, 60);
  EXPECT_EQ(c.normalPrint.setup, "\x1b@");
  EXPECT_EQ(c.normalPrint.width, 80);
  EXPECT_EQ(c.compressedPrint.setup, "\x1b\x0f, small");  // quoted: the comma stays
  EXPECT_EQ(c.compressedPrint.width, 132);
  EXPECT_EQ(c.foreground, 14);
  EXPECT_EQ(c.background, 1);
  EXPECT_FALSE(c.clipper());
  EXPECT_EQ(c.dialectLetter(), 'F');
  EXPECT_EQ(banner(c), " ZELMIR\xFA" "DB [FOXBASE] ");
  EXPECT_EQ(banner(readConfiguration(write(fd01({{14, "C"}})))), " ZELMIR\xFA" "DB [CLIPPER] ");
}

TEST_F(ConfigurationTest, OnlyTheLineCSelectsTheClipperFamily) {
  const std::pair<const char*, char> cases[] = {{"C", 'C'}, {"C  ", 'C'}, {"CL", 'F'}, {"F", 'F'},
                                                {"c", 'F'}, {"", 'F'}};
  for (const auto& [line, letter] : cases)
    EXPECT_EQ(readConfiguration(write(fd01({{14, line}}))).dialectLetter(), letter) << '"' << line << '"';
}

TEST_F(ConfigurationTest, FaultsAreRunTimeErrors) {
  struct Case {
    std::string bytes;
    int error;
  };
  const Case cases[] = {
      {fd01({{4, "four"}}), 13},       // not a number
      {fd01({{9, ""}}), 13},           // an empty number line
      {fd01({{12, "16"}}), 5},         // a colour outside 0..15
      {fd01({{13, "-1"}}), 5},
      {fd01({{10, "\"\",8.5"}}), 5},   // a width that is not whole
      {fd01().substr(0, fd01().rfind("F\r\n")), 62},  // no line 14
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Zero stands for no error thrown; it matches no case, so a fault that passes unnoticed fails
    // the test.
    int number = 0;
    try {
      readConfiguration(write(c.bytes));
    } catch (const RuntimeError& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.error);
  }
}

}  // namespace
}  // namespace zelmir::console
