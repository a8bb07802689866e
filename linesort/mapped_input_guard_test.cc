/*
 * Checks that reading a mapped input after it was cut short ends the process with status 1 and a
 * message, and that a registered replacement file is removed. Each death test runs the read in a
 * child process, while the fixture's files on disk are shared with the parent, which inspects them
 * afterwards.
 */
#include "linesort/mapped_input_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "linesort/input_text.h"

namespace zelmir::linesort {
namespace {

namespace fs = std::filesystem;

// An input of a few pages, mapped, then shortened to nothing by "another
// process": reading its last byte meets a page without data.
void readShortenedInput(const std::string& path) {
  InputText text;
  // Statuses 2, 3 and 0 all differ from the guard's 1, so neither a failed setup nor a read that
  // succeeds can pass.
  if (text.open(path) != ReadStatus::kOk) std::_Exit(2);
  if (::truncate(path.c_str(), 0) != 0) std::_Exit(3);
  volatile char last = text.data()[text.size() - 1];
  (void)last;
  std::_Exit(0);
}

class MappedInputGuardDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("linesort-guard-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    input_ = (dir_ / "in.txt").string();
    // Closed when SetUp returns, so all 52,000 bytes are written before the file is mapped.
    std::ofstream out(input_, std::ios::binary);
    for (int i = 0; i < 2000; ++i) out << "00001 a line of the input\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string input_;
};

TEST_F(MappedInputGuardDeathTest, AnInputShortenedWhileMappedEndsWithAMessage) {
  EXPECT_EXIT(readShortenedInput(input_), ::testing::ExitedWithCode(1),
              "linesort: the input changed while it was read");
}

TEST_F(MappedInputGuardDeathTest, TheReplacementBeingWrittenIsRemoved) {
  const std::string pending = (dir_ / ".linesort-pending").string();
  std::ofstream(pending) << "half";
  EXPECT_EXIT(
      {
        setPendingOutput(pending);
        readShortenedInput(input_);
      },
      ::testing::ExitedWithCode(1), "changed while it was read");
  EXPECT_FALSE(fs::exists(pending));
}

}  // namespace
}  // namespace zelmir::linesort
