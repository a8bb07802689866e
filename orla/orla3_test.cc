// ORLA3 and the ISAM layer over the service: request preparation, the
// key-out cut, the ISAM function-code lookup and results, the lock table.
#include "orla/orla3.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "console/console.h"
#include "console/file_table.h"
#include "orla/isam.h"
#include "orla/isam_report.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::orla {
namespace {

// Channels belong to the whole program, not to a fixture, so each test closes them before dir goes
// away and the next test starts.
class Orla3Test : public ::testing::Test {
 protected:
  void TearDown() override { OrlaCloseAll(); }
  testing::TestDir dir;
};

TEST_F(Orla3Test, EntryRoutinesOverAUniqueFile) {
  IsamLayer isam;  // the create takes the channel of the module's previous call
  isam.IsamOp = "CL";
  isam.IsamChannel = 4;
  isam.run();
  // This close puts 4 into the module's block. The one through isam works on a separate block and
  // would not.
  OrlaClose(4);
  int status = -1;
  OrlaCreate(dir.file("p"), 0, 12, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(orla3Block().channel, 4);
  EXPECT_EQ(orla3Block().dupFlag, 'U');
  for (const char* k : {"ALPHA", "BETA", "GAMMA"}) {
    OrlaAddKey(4, k, 1, status);
    ASSERT_EQ(status, 0);
  }
  // The refused add must leave BETA's record number at 1.
  OrlaAddKey(4, "BETA", 2, status);
  EXPECT_EQ(status, err::kDuplicateKey);
  OrlaClose(4);

  // Reopened on another channel, with dup and length preset to values that the open has to
  // replace.
  int channel = 6, dup = -1, length = -1;
  OrlaOpen(dir.file("p"), channel, dup, length, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(channel, 6);
  EXPECT_EQ(dup, 0);
  EXPECT_EQ(length, 12);
  std::string key;
  int record = 0;
  OrlaSearch(6, "B", 0, key, record, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(key, std::string("BETA") + std::string(8, '\0'));  // cut to the key length
  OrlaNext(6, key, record, status);
  EXPECT_EQ(key.substr(0, 5), "GAMMA");
  // GAMMA is the last key, so next finds nothing.
  OrlaNext(6, key, record, status);
  EXPECT_EQ(status, err::kNotFound);
  // The search moves the position to ALPHA, the first key, which is why the previous after it
  // reports not found.
  OrlaFindBefore(6, "BETA", 0, key, record, status);
  EXPECT_EQ(key.substr(0, 5), "ALPHA");
  OrlaPrevious(6, key, record, status);
  EXPECT_EQ(status, err::kNotFound);
  OrlaFindAfter(6, "ALPHA", 0, key, record, status);
  EXPECT_EQ(key.substr(0, 4), "BETA");
  // Cleared so that the 33 below has to come from the file.
  record = 0;
  OrlaKey15(6, "GAMMA", 33, status);
  EXPECT_EQ(status, 0);
  OrlaFindKey(6, "GAMMA", record, status);
  EXPECT_EQ(record, 33);
  OrlaDeleteKey(6, "GAMMA", 0, status);
  EXPECT_EQ(status, 0);
  // A missing key is 13 to a delete and 4 to a search; callers must tell the two apart.
  OrlaDeleteKey(6, "GAMMA", 0, status);
  EXPECT_EQ(status, err::kDeleteNotFound);
  OrlaFindKey(6, "GAMMA", record, status);
  EXPECT_EQ(status, err::kNotFound);
  // A channel number beyond 16 bits does not wrap onto channel 6.
  OrlaFindKey(6 + 65536, "BETA", record, status);
  EXPECT_EQ(status, err::kChannelNotOpen);
}

TEST_F(Orla3Test, OpenOfALowerCaseFlagCountsAsUnique) {
  OrlaRequest r;
  ASSERT_EQ(testing::create(r, 9, dir.file("u"), 5, 'u'), 0);
  // The file was created through a separate block on channel 9; closing it lets the module open it
  // afresh on channel 2.
  closeAllChannels();
  int channel = 2, dup = -1, length = 0, status = -1;
  OrlaOpen(dir.file("u"), channel, dup, length, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(dup, 0);
  // Frees channel 2 for the second open below.
  OrlaClose(2);
  ASSERT_EQ(testing::create(r, 9, dir.file("d"), 5, 'd'), 0);
  closeAllChannels();
  OrlaOpen(dir.file("d"), channel, dup, length, status);
  EXPECT_EQ(dup, 1);
}

TEST_F(Orla3Test, MarkedFile) {
  OrlaClose(1);
  OrlaCloseAll();
  int channel = 1, dup = 0, length = 0, status = -1;
  // OrlaCloseAll has just left channel 0 in the block. Even a failed open stores its channel
  // there, and the create below takes it.
  OrlaOpen(dir.file("none"), channel, dup, length, status);  // leaves channel 1 in the block
  EXPECT_EQ(status, err::kOpenFailed);
  OrlaCreateMarked(dir.file("m"), 0, "MARK", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(orla3Block().fileName.substr(0, 1), "?");
  OrlaClose(1);
  OrlaOpen(dir.file("m"), channel, dup, length, status);
  EXPECT_EQ(length, 1);
  // Read from the block with an explicit length of 4: the module's own cut would use key length 1
  // and keep just "M".
  EXPECT_EQ(keyText(orla3Block().keyOut, 4), "MARK");
}

TEST(IsamLookupTest, FunctionCodesFromTheOperationText) {
  struct Case {
    const char* op;
    int code;
  } cases[] = {
      {"OC", 1}, {"OO", 2}, {"CL", 3}, {"SK", 4}, {"SG", 5}, {"SN", 6}, {"SP", 7}, {"SF", 8},
      {"SL", 9}, {"SA", 10}, {"SD", 11}, {"FN", 12},
      // Matches at odd positions fall on halves and round to even.
      {"KS", 4}, {"GS", 6}, {"NS", 6}, {"PS", 8}, {"FS", 8}, {"LS", 10}, {"AS", 10}, {"DF", 12},
      // Taken as two characters.
      {"SKX", 4}, {"S", 0}, {"", 0}, {"sk", 0}, {"XX", 0}, {"N", 0}, {"14", 0},
  };
  // For "LS" the match is at p = 12, which gives 9.5 and rounds to 10. "N" is filled to "N " and
  // matches nothing, although the letter is in the table.
  for (const auto& c : cases) EXPECT_EQ(isamFunctionCode(c.op), c.code) << c.op;
}

// Reuses the base fixture's TearDown: the module's close-all also reaches the channel opened
// through isam, though the two have separate blocks.
class IsamTest : public Orla3Test {
 protected:
  void run(const char* op, const std::string& key = "", int record = 1) {
    isam.IsamOp = op;
    isam.IsamChannel = 1;
    // Set on each run, so a call without a key clears the key found before it. The check for an
    // unchanged key after a miss relies on this.
    isam.IsamKey = key;
    isam.IsamRecordIn = record;
    isam.run();
  }
  void create(int length, const char* dup) {
    isam.IsamFile = dir.file("i");
    isam.IsamKeyLength = length;
    isam.IsamDup = dup;
    run("OC");
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(isam.IsamResult, kIsamDone);
  }
  IsamLayer isam;
};

TEST_F(IsamTest, ResultsAndTheKeyFound) {
  create(110, "");  // an empty flag is "U"
  EXPECT_EQ(isam.request().dupFlag, 'U');
  // B is added before A, so the searches below prove the order comes from the keys and not from
  // the adds.
  run("SA", "B");
  run("SA", "A");
  EXPECT_EQ(isam.IsamResult, kIsamDone);
  run("SG");  // an empty key: 110 code-0 characters, the first entry
  ASSERT_EQ(isam.IsamResult, kIsamDone);
  EXPECT_EQ(isam.IsamKey, "A" + std::string(109, '\0'));
  EXPECT_EQ(isam.IsamRecordOut, 1);
  run("SN");
  EXPECT_EQ(isam.IsamKey.substr(0, 1), "B");
  // A marker value: if it is still 77 after the miss, the layer did not copy the record.
  isam.IsamRecordOut = 77;
  run("SN");
  EXPECT_EQ(isam.IsamResult, kIsamNotFound);
  EXPECT_EQ(isam.IsamKey, "");  // unchanged on a miss
  EXPECT_EQ(isam.IsamRecordOut, 77);
  // A failure gives 71 whatever its cause; the service's own code has to be read from the request
  // block.
  run("SA", "A");
  EXPECT_EQ(isam.IsamResult, kIsamFailed);
  EXPECT_EQ(isam.request().errorCode, err::kDuplicateKey);
  // Deleting an absent key is a failure (71), unlike a search that finds nothing (51).
  run("SD", "Z");
  EXPECT_EQ(isam.IsamResult, kIsamFailed);
  run("CL");
  EXPECT_EQ(isam.IsamResult, kIsamDone);
  run("SK", "A");
  EXPECT_EQ(isam.IsamResult, kIsamFailed);  // 10: the channel is closed
}

TEST_F(IsamTest, DuplicateFileKeysComeBackWithoutTheDiscriminator) {
  create(12, "d");
  run("SA", "KEY");
  // In a "D" file the second add of the same key succeeds, since the two entries differ in their
  // discriminators.
  run("SA", "KEY");
  run("SG", "KEY");
  ASSERT_EQ(isam.IsamResult, kIsamDone);
  EXPECT_EQ(isam.IsamKey, "KEY" + std::string(7, '\0'));  // 12 - 2 characters
  run("CL");
  isam.IsamFile = dir.file("i");
  // Opening passes no key length from the caller. The cut after "SL" must still be 10, which needs
  // the length and flag of the opened file in the block.
  run("OO");
  run("SL");
  EXPECT_EQ(isam.IsamKey.size(), 10u);
}

TEST(IsamReportTest, TextsAndTheCforgeForm) {
  EXPECT_EQ(isamErrorLine(5), "ISAM ERROR - File specified is not a Vorlix index file");
  EXPECT_EQ(isamErrorLine(7), "ISAM ERROR - Corrupt header record");
  EXPECT_EQ(isamErrorLine(27), "ISAM ERROR - File Locked");
  // Codes without a text still give the fixed first part of the line.
  EXPECT_EQ(isamErrorLine(15), "ISAM ERROR - ");
  EXPECT_EQ(isamErrorLine(0), "ISAM ERROR - ");
  EXPECT_EQ(isamErrorLineInProgram(9, "PAYROLL"),
            "ISAM ERROR - Key already on file for write key request IN PROGRAM PAYROLL");
}

// The lock table over a recording locker.
class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setRecordLocker({[this](int f, int r) {
                       ++attempts;
                       if (failFirst > 0) {
                         --failFirst;
                         return false;
                       }
                       held.insert({f, r});
                       return true;
                     },
                     [this](int f, int r) { held.erase({f, r}); }});
  }
  void TearDown() override {
    // Comes first so that the locks are released through the recording locker. That locker must
    // then go, because its lambdas hold a pointer to this fixture.
    OrlaUnlockAll();
    setRecordLocker({});
  }
  int usedSlots() const {
    int n = 0;
    // A slot with both numbers 0 is free.
    for (const auto& s : lockTable()) n += s.first != 0 || s.second != 0;
    return n;
  }
  std::set<std::pair<int, int>> held;
  int attempts = 0;
  int failFirst = 0;
};

TEST_F(LockTest, LockRetriesAndRecordsThePair) {
  int result = -1;
  // Nine refusals are within the limit of ten attempts. With ten refusals below, the result is 1
  // and no slot is taken.
  failFirst = 9;
  OrlaLock(3, 17, result);
  EXPECT_EQ(result, 0);  // the tenth attempt succeeded
  EXPECT_EQ(attempts, 10);
  EXPECT_EQ(lockTable()[0], LockSlot(3, 17));
  failFirst = 10;
  attempts = 0;
  OrlaLock(3, 18, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(attempts, 10);
  EXPECT_EQ(usedSlots(), 1);
}

TEST_F(LockTest, UnlockOneAllOfAFileOrEverything) {
  int result = 0;
  OrlaLock(1, 5, result);
  OrlaLock(1, 6, result);
  OrlaLock(2, 5, result);
  OrlaUnlock(1, 9);  // not in the table: nothing changes
  EXPECT_EQ(usedSlots(), 3);
  // File 2 and record 6 both occur in the table, but not as a pair, so nothing is released.
  OrlaUnlock(2, 6);
  EXPECT_EQ(usedSlots(), 3);
  // Frees slot 1 in the middle of the table; the next lock must take it rather than slot 3.
  OrlaUnlock(1, 6);
  EXPECT_EQ(held, (std::set<std::pair<int, int>>{{1, 5}, {2, 5}}));
  OrlaLock(3, 1, result);
  EXPECT_EQ(lockTable()[1], LockSlot(3, 1));  // the first free slot
  // Record 0 stands for all records of the file. Here that is (1, 5), as (1, 6) has gone already.
  OrlaUnlock(1, 0);
  EXPECT_EQ(held, (std::set<std::pair<int, int>>{{2, 5}, {3, 1}}));
  OrlaUnlockAll();
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(usedSlots(), 0);
}

TEST_F(LockTest, AFullTableKeepsTheLockButRecordsNothing) {
  int result = 0;
  for (int i = 1; i <= kLockSlots; ++i) OrlaLock(1, i, result);
  EXPECT_EQ(usedSlots(), kLockSlots);
  // One lock more than the table has slots: the locker grants it and the result is 0, but no slot
  // remembers it.
  OrlaLock(2, 1, result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(held.count({2, 1}));
  OrlaUnlockAll();
  EXPECT_TRUE(held.count({2, 1}));  // not in the table, so not released
}

}  // namespace
}  // namespace zelmir::orla

namespace zelmir::orla {
namespace {

// The default locker on a real numbered file: another process cannot take
// the record, and a keyed close empties the table.
TEST(NumberedFileLockTest, LocksTheRecordOnTheFileAndAKeyedCloseReleases) {
  testing::TestDir dir;
  int opened = 0;
  console::FileOpen(dir.file("data.dat"), 7, "R", 32, "N", 0, opened);
  ASSERT_EQ(opened, 1);
  int result = -1;
  OrlaLock(7, 3, result);
  ASSERT_EQ(result, 0);
  EXPECT_EQ(lockTable()[0], LockSlot(7, 3));
  // The refusal must come back as result 1, the same as for a record held elsewhere.
  OrlaLock(8, 3, result);  // file 8 is not open
  EXPECT_EQ(result, 1);
  // fcntl locks belong to a process and are not inherited by fork. A second lock from the parent
  // itself would succeed and prove nothing, so a child has to try.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int other = 0;
    console::FileOpen(dir.file("data.dat"), 1, "R", 32, "N", 0, other);
    // Record 3 must be refused and record 4 granted, which shows that the lock covers the record's
    // bytes and not the whole file.
    const bool third = console::lockRecord(1, 3), fourth = console::lockRecord(1, 4);
    // _exit skips the destructors of the objects copied by fork, dir among them, and keeps the
    // child out of the remaining tests.
    _exit(other == 1 && !third && fourth ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // No OrlaUnlock is called: the close alone must clear the slot of file 7.
  console::FileClose(7, "Y");
  EXPECT_EQ(lockTable()[0], LockSlot(0, 0));
}

}  // namespace
}  // namespace zelmir::orla
