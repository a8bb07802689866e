#include "cforge/startup_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/runtime_error.h"

namespace zelmir::cforge {
namespace {

namespace fs = std::filesystem;

TEST(ScreenKeysTest, TwoLinesOrOneLineWithAComma) {
  const fs::path path = fs::temp_directory_path() / "cforge_SCREEN.KYS";
  for (const char* bytes : {"#\r\n~\r\n", "#,~\r\n", "\"#\",\"~\"", "  #  ,  ~  \n"}) {
    SCOPED_TRACE(bytes);
    std::ofstream(path, std::ios::binary) << bytes;
    StartupSettings s;
    readScreenKeys(path.string(), s);
    EXPECT_EQ(s.commandSign, '#');
    EXPECT_EQ(s.fieldDelimiter, '~');
  }
  std::ofstream(path, std::ios::binary) << "#\r\n";
  StartupSettings s;
  try {
    readScreenKeys(path.string(), s);
    ADD_FAILURE() << "a file of one item was accepted";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), rterr::kInputPastEnd);
  }
  fs::remove(path);
}

TEST(ScreenKeysTest, AnEmptyOrControlSignOrDelimiterIsAFaultNamingTheFile) {
  const fs::path path = fs::temp_directory_path() / "cforge_empty_SCREEN.KYS";
  const std::vector<std::string> files = {",~\r\n", "#,\r\n", "\r\n~\r\n", "#\r\n\r\n",
                                          "\"\",\"~\"", ",\r\n", "\x01,~\r\n", "#,\x7f\r\n",
                                          std::string("\0\x03\nl", 4)};
  for (const std::string& bytes : files) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    std::ofstream(path, std::ios::binary) << bytes;
    StartupSettings s;
    try {
      readScreenKeys(path.string(), s);
      ADD_FAILURE() << "accepted, sign " << int(s.commandSign) << " delimiter "
                    << int(s.fieldDelimiter);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  fs::remove(path);
}

TEST(ConfigurationTest, KeepsDataDirectoryColoursAndDialect) {
  const fs::path path = fs::temp_directory_path() / "cforge_FD01";
  std::ofstream(path, std::ios::binary)
      << "data/\r\n\r\n01/02/2026\r\n0\r\nShop\r\n\r\n0\r\n0\r\n66\r\n\"\",80\r\n\"\",132\r\n"
         "14\r\n1\r\nF\r\n";
  StartupSettings s;
  readConfiguration(path.string(), s);
  EXPECT_EQ(s.dataDirectory, "data/");
  EXPECT_EQ(s.foreground, 14);
  EXPECT_EQ(s.background, 1);
  EXPECT_EQ(s.dialect, "F");
  fs::remove(path);
}

}  // namespace
}  // namespace zelmir::cforge
