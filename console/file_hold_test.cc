// FileHold and replaceHeldFile on a scratch directory. flock locks belong to
// an open file, so two holds in one process stand for two programs.
#include "console/file_hold.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

class FileHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zelmir-hold-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string make(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  std::string slurp(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return "";
  }
  // The files left beside others (none once a replacement has ended).
  std::vector<std::string> leftBeside() const {
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().string().ends_with(".new")) left.push_back(entry.path().string());
    return left;
  }
  fs::path dir_;
};

TEST_F(FileHoldTest, ASecondHoldOnTheSameFileIsRefusedUntilTheFirstIsGivenUp) {
  const std::string file = make("SHOP.ZM", "old");
  FileHold first, second;
  ASSERT_TRUE(first.take(file));
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(heldElsewhere(file));
  EXPECT_FALSE(second.take(file));
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_FALSE(heldElsewhere(file));
  EXPECT_TRUE(second.take(file));
}

TEST_F(FileHoldTest, AMissingFileIsHeldByNobody) {
  FileHold hold;
  EXPECT_TRUE(hold.take((dir_ / "NONE.ZM").string()));
  EXPECT_FALSE(hold.held());
  EXPECT_FALSE(heldElsewhere((dir_ / "NONE.ZM").string()));
}

TEST_F(FileHoldTest, ReplacingAHeldFileIsRefusedAndLeavesItAsItWas) {
  const std::string file = make("SHOP.ZM", "old");
  FileHold dictmt;
  ASSERT_TRUE(dictmt.take(file));
  bool wrote = false;
  const std::string error = replaceHeldFile(file, [&](const std::string& beside) {
    wrote = true;
    return writeText(beside, "new");
  });
  EXPECT_EQ(error, file + " is in use by another program");
  EXPECT_FALSE(wrote);
  EXPECT_EQ(slurp(file), "old");
}

TEST_F(FileHoldTest, AReplacementLandsInOneStepWithoutTheOldJournals) {
  const std::string file = make("SHOP.ZM", "old");
  make("SHOP.ZM-wal", "stale");
  make("SHOP.ZM-shm", "stale");
  EXPECT_EQ(replaceHeldFile(file, [](const std::string& beside) { return writeText(beside, "new"); }), "");
  EXPECT_EQ(slurp(file), "new");
  EXPECT_FALSE(fs::exists(file + "-wal"));
  EXPECT_FALSE(fs::exists(file + "-shm"));
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

TEST_F(FileHoldTest, AFailedWriteLeavesTheOldFileAndNothingBeside) {
  const std::string file = make("SHOP.ZM", "old");
  const std::string error = replaceHeldFile(file, [](const std::string& beside) {
    writeText(beside, "half");
    return std::string("disk full");
  });
  EXPECT_EQ(error, "disk full");
  EXPECT_EQ(slurp(file), "old");
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

// A hold taken on a name that was replaced meanwhile holds the new file, so
// the holder never writes into a removed one.
TEST_F(FileHoldTest, AHoldFollowsTheNameToTheReplacement) {
  const std::string file = make("SHOP.ZM", "old");
  ASSERT_EQ(replaceHeldFile(file, [](const std::string& beside) { return writeText(beside, "new"); }), "");
  FileHold hold;
  ASSERT_TRUE(hold.take(file));
  EXPECT_TRUE(heldElsewhere(file));
  EXPECT_NE(replaceHeldFile(file, [](const std::string& beside) { return writeText(beside, "newer"); }), "");
  EXPECT_EQ(slurp(file), "new");
}

// Two runs making one new file at once: each writes beside it under a name
// of its own, and the one that finds the file made meanwhile says so and
// leaves it as the other made it, whole.
TEST_F(FileHoldTest, TwoRunsMakingOneNewFileNeverShareTheFileBeside) {
  const std::string file = (dir_ / "CUST.DBF").string();
  std::string outerBeside, innerBeside, inner;
  const std::string outer = replaceHeldFile(file, [&](const std::string& beside) {
    outerBeside = beside;
    writeText(beside, "outer's");
    // The other run, while this one has written its file beside.
    inner = replaceHeldFile(file, [&](const std::string& other) {
      innerBeside = other;
      return writeText(other, "inner's");
    });
    return std::string();
  });
  EXPECT_NE(outerBeside, innerBeside);
  EXPECT_TRUE(fs::exists(outerBeside) == false && fs::exists(innerBeside) == false);
  EXPECT_EQ(inner, "");
  EXPECT_EQ(outer, file + " was made by another program meanwhile; left as it is");
  EXPECT_EQ(slurp(file), "inner's");
  EXPECT_EQ(leftBeside(), std::vector<std::string>{});
}

TEST_F(FileHoldTest, AWaitingHoldIsTakenOnceTheOtherGivesUp) {
  const std::string file = make("SHOP.ZM", "old");
  FileHold first, second;
  ASSERT_TRUE(first.take(file));
  EXPECT_FALSE(second.takeWaiting(file, 0));
  first.release();
  EXPECT_TRUE(second.takeWaiting(file, 0));
  EXPECT_TRUE(second.held());
}

}  // namespace
}  // namespace zelmir::console
