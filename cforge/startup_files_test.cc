/*
 * Checks that readConfiguration picks its four values out of a complete FD01 text with CR LF line
 * ends.
 */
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

TEST(ConfigurationTest, KeepsDataDirectoryColoursAndDialect) {
  const fs::path path = fs::temp_directory_path() / "cforge_FD01";
  // 14, 1 and F are the last three lines, so the earlier ones, blank lines included, must be
  // counted correctly.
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
