// Grouped requests: one transaction for several changes, the whole group or
// nothing of it; read groups that see one state while another channel
// writes; and the request-by-request contract untouched beside them.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "orla/isam_group.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::orla {
namespace {

using testing::call;
using testing::create;
using testing::open;
using testing::out;

class GroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(create(r, 1, dir.file("g"), 8), 0);
    for (const char* k : {"A", "B", "C"}) ASSERT_EQ(call(r, fn::kAdd, 1, k, 1), 0);
    // A second channel on the same file, as another program would have it.
    ASSERT_EQ(open(other, 2, dir.file("g")), 0);
  }
  void TearDown() override { closeAllChannels(); }
  std::vector<std::string> keys(int16_t channel) {
    OrlaRequest q;
    std::vector<std::string> seen;
    for (int16_t f = fn::kFirst; call(q, f, channel) == 0; f = fn::kNext) seen.push_back(out(q));
    return seen;
  }
  using Keys = std::vector<std::string>;
  testing::TestDir dir;
  OrlaRequest r, other;
};

TEST_F(GroupTest, AGroupIsSeenWholeAfterItsCommitAndNotBefore) {
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  EXPECT_EQ(call(r, fn::kDelete, 1, "B"), 0);
  EXPECT_EQ(call(r, fn::kAdd, 1, "D", 1), 0);
  EXPECT_EQ(keys(1), (Keys{"A", "C", "D"}));      // the group sees its own changes
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));      // nobody else does yet
  EXPECT_EQ(OrlaCommitGroup(1), 0);
  EXPECT_EQ(keys(2), (Keys{"A", "C", "D"}));
  // After the group, each request is its own transaction again.
  EXPECT_EQ(call(r, fn::kAdd, 1, "E", 1), 0);
  EXPECT_EQ(keys(2), (Keys{"A", "C", "D", "E"}));
}

TEST_F(GroupTest, RolledBackOrClosedGroupsLeaveTheOldState) {
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  call(r, fn::kDelete, 1, "A");
  call(r, fn::kAdd, 1, "Z", 1);
  OrlaRollBackGroup(1);
  // Rolled back but still open by count: later changes are refused.
  EXPECT_EQ(call(r, fn::kAdd, 1, "Y", 1), err::kWriteError);
  EXPECT_EQ(OrlaCommitGroup(1), err::kWriteError);
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));

  // A program leaving through its error report closes the channel mid-group.
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  call(r, fn::kDelete, 1, "A");
  call(r, fn::kClose, 1);
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));
  EXPECT_EQ(call(other, fn::kAdd, 2, "D", 1), 0);  // and the lock went with it
}

TEST_F(GroupTest, ARefusedChangeLeavesTheGroupGoing) {
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  EXPECT_EQ(call(r, fn::kAdd, 1, "A", 1), err::kDuplicateKey);
  EXPECT_EQ(call(r, fn::kDelete, 1, "Q"), err::kDeleteNotFound);
  EXPECT_EQ(call(r, fn::kAdd, 1, "D", 1), 0);
  EXPECT_EQ(OrlaCommitGroup(1), 0);
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C", "D"}));
}

TEST_F(GroupTest, InnerGroupsJoinTheOuterOne) {
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  call(r, fn::kAdd, 1, "D", 1);
  {
    IsamGroup inner(1);
    ASSERT_EQ(inner.begun(), 0);
    call(r, fn::kAdd, 1, "E", 1);
    EXPECT_EQ(inner.commit(), 0);
  }
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));  // the inner commit wrote nothing
  {
    IsamGroup inner(1);
    call(r, fn::kAdd, 1, "F", 1);
  }  // left without its commit: the whole group goes
  EXPECT_EQ(OrlaCommitGroup(1), err::kWriteError);
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));
}

TEST_F(GroupTest, AReadGroupSeesOneStateWhileAnotherChannelWrites) {
  {
    IsamGroup read(2, IsamGroup::Kind::kRead);
    ASSERT_EQ(read.begun(), 0);
    EXPECT_EQ(call(other, fn::kSearch, 2, "A"), 0);
    // Another program's whole action lands between two searches of the reader.
    ASSERT_EQ(OrlaBeginGroup(1), 0);
    call(r, fn::kDelete, 1, "B");
    call(r, fn::kAdd, 1, "BB", 1);
    ASSERT_EQ(OrlaCommitGroup(1), 0);
    EXPECT_EQ(call(other, fn::kNext, 2), 0);
    EXPECT_EQ(out(other), "B");
    EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));
    // A snapshot takes no changes: they would be left uncommitted.
    EXPECT_EQ(call(other, fn::kAdd, 2, "X", 1), err::kWriteError);
    EXPECT_EQ(OrlaBeginGroup(2), err::kWriteError);
    EXPECT_EQ(read.commit(), 0);
  }
  EXPECT_EQ(keys(2), (Keys{"A", "BB", "C"}));
}

TEST_F(GroupTest, AWriteGroupHoldsOtherWritersOffAndReadersNot) {
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  call(r, fn::kAdd, 1, "D", 1);
  EXPECT_EQ(call(other, fn::kAdd, 2, "E", 1), err::kLocked);  // after the busy timeout
  EXPECT_EQ(OrlaBeginGroup(2), err::kLocked);
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));
  EXPECT_EQ(OrlaCommitGroup(1), 0);
  EXPECT_EQ(call(other, fn::kAdd, 2, "E", 1), 0);
}

// What a failure's report does first: no group of the program is left
// holding its file while the report waits for a key.
TEST_F(GroupTest, EveryOpenGroupOfTheProgramIsRolledBackAtOnce) {
  OrlaRequest d;
  ASSERT_EQ(create(d, 3, dir.file("h"), 8), 0);
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  ASSERT_EQ(OrlaBeginGroup(3), 0);
  ASSERT_EQ(OrlaBeginRead(2), 0);
  call(r, fn::kAdd, 1, "D", 1);
  call(d, fn::kAdd, 3, "X", 1);
  rollBackAllGroups();
  EXPECT_EQ(call(d, fn::kAdd, 3, "Y", 1), err::kWriteError);  // still open by count, refusing
  EXPECT_EQ(OrlaCommitGroup(1), err::kWriteError);
  EXPECT_EQ(OrlaCommitGroup(3), err::kWriteError);
  EXPECT_EQ(OrlaCommitGroup(2), 0);  // the read group ends as ever
  EXPECT_EQ(keys(2), (Keys{"A", "B", "C"}));
  EXPECT_EQ(keys(3), Keys{});
}

TEST_F(GroupTest, ChannelsThatAreNotOpen) {
  EXPECT_EQ(OrlaBeginGroup(9), err::kChannelNotOpen);
  EXPECT_EQ(OrlaBeginRead(9), err::kChannelNotOpen);
  EXPECT_EQ(OrlaCommitGroup(9), err::kChannelNotOpen);
  OrlaRollBackGroup(9);  // nothing to do
  IsamGroup g(9);
  EXPECT_EQ(g.begun(), err::kChannelNotOpen);
  EXPECT_EQ(g.commit(), err::kChannelNotOpen);
  EXPECT_EQ(OrlaCommitGroup(1), 0);  // no group open: nothing to commit
}

TEST_F(GroupTest, DuplicateFilesGroupTheirDiscriminatorSearchToo) {
  OrlaRequest d;
  ASSERT_EQ(create(d, 3, dir.file("d"), 6, 'D'), 0);
  ASSERT_EQ(OrlaBeginGroup(3), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(call(d, fn::kAdd, 3, "KEY", 1), 0);
  EXPECT_EQ(OrlaCommitGroup(3), 0);
  EXPECT_EQ(keys(3).size(), 3u);
}

// A full store inside a group: the commit fails with "Illegal write", the
// file keeps its old state and takes changes again once there is room.
TEST(GroupFullDiskTest, AFullStoreRollsTheWholeGroupBack) {
  testing::TestDir dir;
  const std::string mountPoint = dir.file("small");
  std::filesystem::create_directory(mountPoint);
  if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0)
    GTEST_SKIP() << "skipped: a small tmpfs cannot be mounted here (needs root)";
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{mountPoint};

  const std::string path = mountPoint + "/full";
  OrlaRequest r;
  ASSERT_EQ(create(r, 1, path, 110), 0);
  ASSERT_EQ(call(r, fn::kAdd, 1, "OLD", 1), 0);
  ASSERT_EQ(OrlaBeginGroup(1), 0);
  ASSERT_EQ(call(r, fn::kDelete, 1, "OLD"), 0);
  int16_t e = 0;
  int added = 0;
  for (; added < 20000 && e == 0; ++added)
    e = call(r, fn::kAdd, 1, std::string(100, 'x') + std::to_string(added), 1);
  const int16_t committed = OrlaCommitGroup(1);
  EXPECT_EQ(e == 0 ? committed : e, err::kWriteError);
  if (e != 0) {
    EXPECT_EQ(committed, e);
  }
  closeAllChannels();
  ASSERT_EQ(open(r, 1, path), 0);
  EXPECT_EQ(call(r, fn::kFirst, 1), 0);
  EXPECT_EQ(out(r), "OLD");
  EXPECT_EQ(call(r, fn::kNext, 1), err::kNotFound);
  EXPECT_EQ(call(r, fn::kAdd, 1, "NEW", 1), 0);
  closeAllChannels();
}

}  // namespace
}  // namespace zelmir::orla
