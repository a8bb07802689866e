// Definition files of a bounded format are refused when they are larger
// than the format allows, before they are read whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/runtime_error.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/screen_layout.h"

namespace zelmir::dictionary {
namespace {

namespace fs = std::filesystem;

class BoundedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zelmir-bounded-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // A file of `size` bytes, sparse where the file system allows.
  std::string sized(const std::string& name, uintmax_t size) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << std::string(200, '\n');
    fs::resize_file(p, size);
    return p.string();
  }
  int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  }
  fs::path dir_;
};

TEST_F(BoundedFilesTest, LayoutsAndFieldDefinitionsBeyondTheirFormatAreRefused) {
  ScreenLayout layout;
  std::vector<FieldDefinition> records;
  EXPECT_EQ(errorOf([&] { readScreenLayout(sized("BIG.SD", uintmax_t{1} << 31), layout); }), 75);
  EXPECT_EQ(errorOf([&] { readFieldDefinitions(sized("BIG.FD", 32768u * 73u), records); }), 75);
  EXPECT_TRUE(records.empty());
  // At the bound the file is read.
  EXPECT_EQ(readFieldDefinitions(sized("FULL.FD", 32767u * 73u), records), FieldReadStatus::kOk);
  EXPECT_EQ(records.size(), 32767u);
}

}  // namespace
}  // namespace zelmir::dictionary
