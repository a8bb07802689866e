// Creating a keyed file that never replaces one, and reading one state.
#include "dictionary/keyed_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "console/file_hold.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::dictionary {
namespace {

namespace fs = std::filesystem;

class KeyedFileTest : public ::testing::Test {
 protected:
  void TearDown() override { orla::closeAllChannels(); }
  std::vector<std::string> keysOf(const std::string& path) {
    KeyedFile f(5);
    std::vector<std::string> keys;
    EXPECT_TRUE(f.open(path)) << path;
    std::string key;
    for (bool more = f.first("", key); more; more = f.next(key)) keys.push_back(key.substr(0, key.find('\0')));
    f.close();
    return keys;
  }
  // Nothing but the names given stands in the directory (no file beside).
  void onlyThere(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir.path())) found.push_back(e.path().filename());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  }
  orla::testing::TestDir dir;
  KeyedFile file{1};
};

TEST_F(KeyedFileTest, ANewFileComesWholeAndHeldBeforeItCanBeSeen) {
  console::FileHold hold;
  const std::string path = dir.file("NEW.ZM");
  EXPECT_EQ(file.createNew(path, {"A", "B"}, &hold), KeyedFile::Created::kCreated);
  EXPECT_TRUE(hold.held());
  EXPECT_TRUE(console::heldElsewhere(path));  // another open of it finds the lock
  hold.release();
  EXPECT_EQ(keysOf(path), (std::vector<std::string>{"A", "B"}));
  onlyThere({"NEW.ZM"});
}

TEST_F(KeyedFileTest, AFileThereIsNeverReplaced) {
  const std::string path = dir.file("OLD.ZM");
  ASSERT_EQ(file.createNew(path, {"KEEP"}), KeyedFile::Created::kCreated);
  console::FileHold hold;
  EXPECT_EQ(file.createNew(path, {"A"}, &hold), KeyedFile::Created::kExists);
  EXPECT_FALSE(hold.held());
  EXPECT_EQ(keysOf(path), (std::vector<std::string>{"KEEP"}));
  // Named in another case, as DOS names are compared.
  EXPECT_EQ(file.createNew(dir.file("old.zm"), {"A"}), KeyedFile::Created::kExists);
  // A directory of the name is no file, and is not made one.
  fs::create_directory(dir.file("DIR.VP"));
  EXPECT_EQ(file.createNew(dir.file("DIR.VP")), KeyedFile::Created::kFailed);
  onlyThere({"DIR.VP", "OLD.ZM"});
}

// A creation killed before its move leaves "<name>.<pid>.new"; the next
// creation clears what a process that no longer runs left, and nothing of a
// running one's (here this test's parent, which runs).
TEST_F(KeyedFileTest, WhatAKilledCreationLeftBesideIsClearedByTheNext) {
  const pid_t gone = ::fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string left = dir.file("NEW.ZM." + std::to_string(gone) + ".new");
  const std::string running = dir.file("NEW.ZM." + std::to_string(::getppid()) + ".new");
  for (const std::string& f : {left, left + "-wal", running}) std::ofstream(f) << "x";
  ASSERT_EQ(file.createNew(dir.file("NEW.ZM"), {"A"}), KeyedFile::Created::kCreated);
  onlyThere({"NEW.ZM", fs::path(running).filename().string()});
}

TEST_F(KeyedFileTest, AReaderSeesOneStateUntilItCloses) {
  const std::string path = dir.file("R.VP");
  ASSERT_EQ(file.createNew(path, {"A", "B"}), KeyedFile::Created::kCreated);
  KeyedFile reader(2), writer(3);
  ASSERT_TRUE(reader.openToRead(path));
  ASSERT_TRUE(writer.open(path));
  std::string key;
  ASSERT_TRUE(reader.first("", key));
  writer.remove("B");
  writer.add("C");
  ASSERT_TRUE(reader.next(key));
  EXPECT_EQ(key.substr(0, 1), "B");
  EXPECT_FALSE(reader.next(key));
  reader.close();
  EXPECT_EQ(keysOf(path), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace zelmir::dictionary
