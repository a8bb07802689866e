// Files replaced as one: nothing changes before the commit, everything
// after it; a journal a killed writer left is finished by the next one,
// never over a file somebody holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/file_hold.h"
#include "console/replacement_set.h"

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

class ReplacementSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::temp_directory_path() / ("replacement_set_" + std::to_string(::getpid()))).string() + "/";
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    put("A", "old a");
    put("B", "old b");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void put(const std::string& name, const std::string& text) const { std::ofstream(dir_ + name) << text; }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + name);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
  }
  static std::function<std::string(const std::string&)> writing(const std::string& text) {
    return [text](const std::string& path) {
      std::ofstream(path) << text;
      return std::string();
    };
  }
  std::string journal() const { return dir_ + ".journal"; }
  std::string dir_;
};

TEST_F(ReplacementSetTest, NothingChangesBeforeTheCommitAndAllAfterIt) {
  {
    ReplacementSet set(journal());
    ASSERT_EQ(set.stage(dir_ + "A", writing("new a")), "");
    ASSERT_EQ(set.stage(dir_ + "B", writing("new b")), "");
    EXPECT_EQ(read("A"), "old a");
    EXPECT_EQ(read("B"), "old b");
    ASSERT_EQ(set.commit(), "");
  }
  EXPECT_EQ(read("A"), "new a");
  EXPECT_EQ(read("B"), "new b");
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_FALSE(fs::exists(dir_ + "A.new"));
}

TEST_F(ReplacementSetTest, AnUncommittedOrFailedSetLeavesTheOldFilesAndNothingBeside) {
  {
    ReplacementSet set(journal());
    ASSERT_EQ(set.stage(dir_ + "A", writing("new a")), "");
    EXPECT_EQ(set.stage(dir_ + "B", [](const std::string&) { return std::string("disk full"); }), "disk full");
  }
  EXPECT_EQ(read("A"), "old a");
  EXPECT_EQ(read("B"), "old b");
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_NE(e.path().extension(), ".new") << e.path();

  FileHold other;
  ASSERT_TRUE(other.take(dir_ + "B"));
  ReplacementSet set(journal());
  EXPECT_EQ(set.stage(dir_ + "B", writing("new b")), dir_ + "B is in use by another program");
}

TEST_F(ReplacementSetTest, AJournalLeftByAKilledWriterIsFinishedButNotOverAHeldFile) {
  // The kill came after the commit and the first rename.
  put("A", "new a");
  put("B.new", "new b");
  put(".journal", dir_ + "A\n" + dir_ + "B\n");
  FileHold other;
  ASSERT_TRUE(other.take(dir_ + "B"));
  EXPECT_EQ(completeReplacements(journal()), dir_ + "B is in use by another program");
  EXPECT_EQ(read("B"), "old b");
  other.release();
  EXPECT_EQ(completeReplacements(journal()), "");
  EXPECT_EQ(read("A"), "new a");
  EXPECT_EQ(read("B"), "new b");
  EXPECT_FALSE(fs::exists(journal()));
  EXPECT_EQ(completeReplacements(journal()), "");  // nothing left to do
}

TEST_F(ReplacementSetTest, AJournalIsFinishedFromAnotherWorkingDirectory) {
  // A writer working from the directory above commits with names relative
  // to it; B is a directory for the moment, so its rename fails after A's
  // and the journal stays, as a kill there leaves it.
  fs::create_directories(dir_ + "B.dir");
  fs::remove(dir_ + "B");
  fs::rename(dir_ + "B.dir", dir_ + "B");
  put("B/inside", "x");
  const fs::path before = fs::current_path();
  const std::string name = fs::path(dir_).parent_path().filename().string();
  fs::current_path(fs::path(dir_).parent_path().parent_path());
  std::string committed;
  {
    ReplacementSet set(name + "/.journal");
    EXPECT_EQ(set.stage(name + "/A", writing("new a")), "");
    EXPECT_EQ(set.stage(name + "/B", writing("new b")), "");
    committed = set.commit();
  }
  fs::current_path(before);
  EXPECT_NE(committed, "");
  ASSERT_TRUE(fs::exists(journal()));
  EXPECT_EQ(read("A"), "new a");
  fs::remove_all(dir_ + "B");

  // The next writer works from elsewhere.
  fs::current_path(dir_);
  fs::create_directories("elsewhere");
  fs::current_path("elsewhere");
  const std::string finished = completeReplacements(journal());
  fs::current_path(before);
  EXPECT_EQ(finished, "");
  EXPECT_EQ(read("B"), "new b");
  EXPECT_FALSE(fs::exists(journal()));
}

}  // namespace
}  // namespace zelmir::console
