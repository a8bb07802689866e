// FindFirst/FindNext, FileDelete, FileRename, LocateProgramFile and the
// numbered file table, on a scratch directory of their own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "console/file_ops.h"
#include "console/file_search.h"
#include "console/file_table.h"

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory named after the process id and the test, so runs side by side do not
// meet. The file table is shared by the whole process, so what a test leaves open must be closed
// between tests.
class FileHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zelmir-files-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Closed before the directory goes, so the next test finds its file numbers free.
    FileCloseAll();
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The temporary stream is destroyed at the end of its statement, so the bytes are on file before
  // the path is returned.
  std::string make(const std::string& name, const std::string& bytes = "x") {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return path(name);
  }
  // Binary mode keeps line ends and code 0 as stored. A missing file reads as an empty string.
  std::string slurp(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Collects a whole listing through the search pair. The same string goes in as the pattern and
  // comes back as each bare name, which works because FindNext goes by the stored matches and not
  // by the text in name.
  std::vector<std::string> findAll(const std::string& mask) {
    std::vector<std::string> names;
    std::string name = path(mask);
    int found = 0;
    for (FindFirst(name, found); found; FindNext(name, found)) names.push_back(name);
    return names;
  }
  fs::path dir_;
};

// A "?" needs exactly one character, so "CU?T.*" misses "CUT.FD". The row with six stars would
// take very long in a matcher that retried every star, and so guards the running time too.
TEST(Wildcards, DosPatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"*.SD", "cust.sd", true},     {"*.SD", "CUST.SDX", false},  {"*.*", "FD01", true},
      {"CU?T.*", "Cust.Fd", true},   {"CU?T.*", "CUT.FD", false},  {"*", "anything", true},
      {"A*B*C", "AxxBxxC", true},    {"A*B*C", "AxxBxxD", false},  {"???", "ab", false},
      {"*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST_F(FileHelpersTest, FindMatchesRegularFilesInByteOrder) {
  make("b.sd");
  make("A.SD");
  make("c.fd");
  make(".hidden.sd");
  make("customer-orders.sd");  // longer than 8.3: neither name nor pattern is cut
  fs::create_directory(dir_ / "dir.sd");
  // Makes sure the pattern with its path is over 40 characters, so the listing below also proves
  // that long patterns work.
  ASSERT_GT(path("*.SD").size(), 40u);
  // Byte order puts the capital "A" before the small letters, and the names come back as the
  // directory spells them.
  EXPECT_EQ(findAll("*.SD"), (std::vector<std::string>{"A.SD", "b.sd", "customer-orders.sd"}));
  // The four are A.SD, b.sd, c.fd and customer-orders.sd; the hidden file and the directory stay
  // out.
  EXPECT_EQ(findAll("*.*").size(), 4u);
}

TEST_F(FileHelpersTest, FindWithoutMatchLeavesTheNameAlone) {
  std::string name = path("*.ZM");
  // Starts at 7 so that a 0 afterwards must have been set by the call.
  int found = 7;
  FindFirst(name, found);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(name, path("*.ZM"));
  std::string missingDir = path("nodir/*.*");
  FindFirst(missingDir, found);
  EXPECT_EQ(found, 0);
  // The failed search emptied the stored matches, so there is nothing to go on with.
  FindNext(name, found);  // no more after a failed find first
  EXPECT_EQ(found, 0);
  EXPECT_EQ(name, path("*.ZM"));
}

TEST_F(FileHelpersTest, DeleteAndRenameAnswerWithStatus) {
  int ok = -1;
  FileDelete(path("missing"), ok);
  EXPECT_EQ(ok, 0);
  make("ZELMIR1.BAT");
  FileDelete(path("zelmir1.bat"), ok);  // the name resolves without regard to case
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(fs::exists(dir_ / "ZELMIR1.BAT"));

  make("OLD.TXT", "old");
  make("TAKEN.TXT", "taken");
  // The new name resolves to TAKEN.TXT, which is another file than OLD.TXT, so the rename is
  // refused although the spelling differs.
  FileRename(path("old.txt"), path("taken.txt"), ok);  // never replaces another file
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(slurp("TAKEN.TXT"), "taken");
  FileRename(path("old.txt"), path("NEW.TXT"), ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(slurp("NEW.TXT"), "old");
  // Here the new name resolves to the very file being renamed, which the inode and device numbers
  // show, so the rename goes through.
  FileRename(path("NEW.TXT"), path("new.txt"), ok);  // a change of case only
  EXPECT_EQ(ok, 1);
  EXPECT_TRUE(fs::exists(dir_ / "new.txt"));
  FileRename(path("gone"), path("other"), ok);
  EXPECT_EQ(ok, 0);
}

TEST_F(FileHelpersTest, DeleteAndRenameTakeTheJournalCompanionsAlong) {
  int ok = -1;
  make("SHOP.ZM", "store");
  make("SHOP.ZM-wal", "wal");
  // SHOP.ZM has no "-shm" of its own, so this file must vanish by being removed and not by being
  // replaced.
  make("OTHER.ZM-shm", "stale");  // left by an earlier file of the new name
  FileRename(path("shop.zm"), path("OTHER.ZM"), ok);
  ASSERT_EQ(ok, 1);
  EXPECT_EQ(slurp("OTHER.ZM-wal"), "wal");
  EXPECT_FALSE(fs::exists(dir_ / "OTHER.ZM-shm"));
  EXPECT_FALSE(fs::exists(dir_ / "SHOP.ZM-wal"));
  // The companion is found through the resolved name OTHER.ZM, not the small letters passed in.
  FileDelete(path("other.zm"), ok);
  ASSERT_EQ(ok, 1);
  EXPECT_FALSE(fs::exists(dir_ / "OTHER.ZM-wal"));
}

// The list mixes both separators and holds a directory that does not exist, which the search must
// pass over. The program is first placed in the later directory, then also in the earlier one,
// which must win.
TEST_F(FileHelpersTest, LocateProgramFileSearchesCurrentThenZmrun) {
  fs::create_directories(dir_ / "one");
  fs::create_directories(dir_ / "two");
  make("two/stmted");
  std::string run = path("one") + ";" + path("missing") + ":" + path("two");
  setenv("ZMRUN", run.c_str(), 1);
  EXPECT_EQ(LocateProgramFile("STMTED"), path("two/stmted"));
  make("one/stmted");
  EXPECT_EQ(LocateProgramFile("stmted"), path("one/stmted"));
  EXPECT_EQ(LocateProgramFile("nosuchprogram"), "");
  // Beside the running executable: the test binary finds itself.
  std::string self = fs::read_symlink("/proc/self/exe").filename().string();
  EXPECT_FALSE(LocateProgramFile(self).empty());
  // The environment belongs to the whole process, so the variable is taken back for later tests.
  unsetenv("ZMRUN");
}

TEST_F(FileHelpersTest, OpenGivesStatusNotErrors) {
  int result = -1;
  FileOpen(path("missing"), 1, "I", 0, "N", 0, result);
  EXPECT_EQ(result, 0);
  FileOpen(path("x"), 0, "O", 0, "N", 0, result);  // numbers are 1..255
  EXPECT_EQ(result, 0);
  FileOpen(path("x"), 256, "O", 0, "N", 0, result);
  EXPECT_EQ(result, 0);
  // The directory is missing, so the output file cannot be created.
  FileOpen(path("nodir/x"), 2, "O", 0, "N", 0, result);
  EXPECT_EQ(result, 0);
  FileOpen(path("out"), 3, "O", 0, "N", 0, result);
  EXPECT_EQ(result, 1);
  // The refused opening leaves the first file in place under number 3, as the write below shows.
  FileOpen(path("out2"), 3, "O", 0, "N", 0, result);  // number in use
  EXPECT_EQ(result, 0);
  ASSERT_NE(outputFile(3), nullptr);
  outputFile(3)->writeLine("line");
  FileClose(3, "N");
  EXPECT_EQ(outputFile(3), nullptr);
  EXPECT_EQ(slurp("out"), "line\r\n");
  // The closed number can be taken again, this time for input, and "OUT" resolves to the file
  // "out".
  FileOpen(path("OUT"), 3, "I", 0, "N", 0, result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(inputFile(3)->readLine(), "line");
  EXPECT_EQ(outputFile(3), nullptr);
}

// With length 4, record 2 lies at bytes 4 to 7. It is written before record 1, so the order of
// writing does not matter.
TEST_F(FileHelpersTest, RecordFilesByNumber) {
  int result = 0;
  FileOpen(path("DATA.DAT"), 5, "R", 4, "N", 0, result);
  ASSERT_EQ(result, 1);
  EXPECT_EQ(recordLength(5), 4);
  EXPECT_TRUE(writeRecord(5, 2, "abcdef"));  // cut to the record length
  EXPECT_TRUE(writeRecord(5, 1, "x"));       // filled with code 0
  std::string bytes;
  ASSERT_TRUE(readRecord(5, 2, bytes));
  EXPECT_EQ(bytes, "abcd");
  // Record 9 would start at byte 32 of a file of 8 bytes.
  ASSERT_TRUE(readRecord(5, 9, bytes));  // past the end: code 0
  EXPECT_EQ(bytes, std::string(4, '\0'));
  EXPECT_FALSE(readRecord(5, 0, bytes));
  EXPECT_FALSE(writeRecord(6, 1, "x"));
  FileClose(5, "N");
  // The length is given because the text holds code 0, where a plain C string would end.
  EXPECT_EQ(slurp("DATA.DAT"), std::string("x\0\0\0abcd", 8));
}

TEST_F(FileHelpersTest, KeyedCloseRunsTheHookFirst) {
  int released = 0;
  setKeyedCloseHook([&] { ++released; });
  int result = 0;
  FileOpen(path("k"), 7, "R", 10, "N", 0, result);
  FileClose(7, "N");
  EXPECT_EQ(released, 0);
  FileOpen(path("k"), 7, "R", 10, "N", 0, result);
  FileClose(7, "Y");
  EXPECT_EQ(released, 1);
  // The hook refers to a local variable, so it must be gone before the test returns.
  setKeyedCloseHook(nullptr);
}

// Goes through the program-wide closing, which reaches the table by the closer registered at its
// first use.
TEST_F(FileHelpersTest, CloseEverythingClosesTheTable) {
  int result = 0;
  FileOpen(path("a"), 1, "O", 0, "N", 0, result);
  FileOpen(path("b"), 2, "R", 8, "N", 0, result);
  closeEverything();
  EXPECT_EQ(outputFile(1), nullptr);
  EXPECT_EQ(recordLength(2), 0);
}

// Locks are the process's own, so another process tries them: the child's
// exit status tells whether it got the lock.
int childCan(const std::function<bool()>& attempt) {
  pid_t pid = fork();
  // _exit leaves the child at once, without the exit handlers and the test reporting it shares
  // with the parent.
  if (pid == 0) _exit(attempt() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which equals neither expected answer.
  return WIFEXITED(status) ? WEXITSTATUS(status) == 0 : -1;
}

// Whole-file locks are tried first, then record locks. The child starts with copies of the
// parent's descriptors; closing them does not release the parent's lock, as the parent still holds
// the same open file.
TEST_F(FileHelpersTest, SharedLockModesAndRecordLocks) {
  const std::string file = make("SHARED.DAT", "");
  int result = 0;
  FileOpen(file, 1, "R", 16, "Y", 1, result);  // deny read and write
  ASSERT_EQ(result, 1);
  EXPECT_EQ(childCan([&] {
              FileCloseAll();
              int r = 0;
              // Mode 2 asks for a shared lock, which the parent's exclusive one refuses.
              FileOpen(file, 9, "R", 16, "Y", 2, r);
              return r == 1;
            }),
            0);
  EXPECT_EQ(childCan([&] {  // an ordinary opening ignores the sharing locks
              FileCloseAll();
              int r = 0;
              FileOpen(file, 9, "R", 16, "N", 0, r);
              return r == 1;
            }),
            1);
  FileClose(1, "N");

  FileOpen(file, 1, "R", 16, "Y", 4, result);  // deny none
  ASSERT_EQ(result, 1);
  // Record 3 of length 16 covers bytes 32 to 47, so record 2 stays free for the child. The file is
  // empty, but a byte range may be locked past its end.
  ASSERT_TRUE(lockRecord(1, 3));
  EXPECT_EQ(childCan([&] {
              FileCloseAll();
              int r = 0;
              FileOpen(file, 9, "R", 16, "Y", 4, r);
              return r == 1 && !lockRecord(9, 3) && lockRecord(9, 2);
            }),
            1);
  ASSERT_TRUE(unlockRecord(1, 3));
  EXPECT_EQ(childCan([&] {
              FileCloseAll();
              int r = 0;
              FileOpen(file, 9, "R", 16, "Y", 4, r);
              return r == 1 && lockRecord(9, 3);
            }),
            1);
  // Records count from 1, and number 2 on the next line is not open.
  EXPECT_FALSE(lockRecord(1, 0));
  EXPECT_FALSE(lockRecord(2, 1));
}

}  // namespace
}  // namespace zelmir::console
