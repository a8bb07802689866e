/*
 * Writes small files into the temporary directory and reads them back through readScreenKeys. The
 * cases cover accepted layouts, a file that is too short, unusable characters and a missing file,
 * each failure being told apart by its error number.
 */
#include "console/screen_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/runtime_error.h"

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

TEST(ScreenKeysTest, TwoLinesOrOneLineWithAComma) {
  const fs::path path = fs::temp_directory_path() / "console_SCREEN.KYS";
  // The same pair in four forms: two lines, one line with a comma, quoted items without a line
  // end, and items surrounded by blanks.
  for (const char* bytes : {"#\r\n~\r\n", "#,~\r\n", "\"#\",\"~\"", "  #  ,  ~  \n"}) {
    SCOPED_TRACE(bytes);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
    const ScreenKeys s = readScreenKeys(path.string());
    EXPECT_EQ(s.commandSign, '#');
    EXPECT_EQ(s.fieldDelimiter, '~');
  }
  // With only one item the second read meets the end of the file, which differs from an item that
  // is present but empty.
  std::ofstream(path, std::ios::binary) << "#\r\n";
  try {
    readScreenKeys(path.string());
    ADD_FAILURE() << "a file of one item was accepted";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), rterr::kInputPastEnd);
  }
  fs::remove(path);
}

TEST(ScreenKeysTest, AnEmptyOrControlSignOrDelimiterIsAFaultNamingTheFile) {
  const fs::path path = fs::temp_directory_path() / "console_empty_SCREEN.KYS";
  // Either item can be the bad one. The last entry starts with a NUL byte, so its length is given
  // explicitly; a plain literal would stop there and become an empty string.
  const std::vector<std::string> files = {",~\r\n", "#,\r\n", "\r\n~\r\n", "#\r\n\r\n",
                                          "\"\",\"~\"", ",\r\n", "\x01,~\r\n", "#,\x7f\r\n",
                                          std::string("\0\x03\nl", 4)};
  for (const std::string& bytes : files) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    std::ofstream(path, std::ios::binary) << bytes;
    try {
      const ScreenKeys s = readScreenKeys(path.string());
      // Printed as numbers because a wrongly accepted character may be unprintable.
      ADD_FAILURE() << "accepted, sign " << int(s.commandSign) << " delimiter "
                    << int(s.fieldDelimiter);
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 5);
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  fs::remove(path);
}

TEST(ScreenKeysTest, AMissingFileIsFileNotFound) {
  try {
    // Here the directory is missing as well, which must give the same error number as a missing
    // file.
    readScreenKeys((fs::temp_directory_path() / "no_such_dir" / "SCREEN.KYS").string());
    ADD_FAILURE() << "a missing file was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), rterr::kFileNotFound);
  }
}

}  // namespace
}  // namespace zelmir::console
