// A writer killed at any instant (SIGKILL) leaves a file that opens and holds
// every add and delete that returned 0; two writers on one file wait for
// each other briefly or get 27, and neither damages the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <random>
#include <set>

#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::orla {
namespace {

using testing::call;

std::string keyOf(int i) { return "K" + std::to_string(i); }

// The child: adds key i, and after every third add deletes the key before
// it; reports each change that returned 0 as an int (negative: a delete).
[[noreturn]] void writer(const std::string& path, int pipeOut) {
  OrlaRequest r;
  if (testing::open(r, 1, path) != 0) _exit(2);
  for (int i = 1;; ++i) {
    if (call(r, fn::kAdd, 1, keyOf(i), 1) == 0 && write(pipeOut, &i, sizeof i) != sizeof i) _exit(3);
    if (i % 3 == 0 && call(r, fn::kDelete, 1, keyOf(i - 1)) == 0) {
      const int d = -(i - 1);
      if (write(pipeOut, &d, sizeof d) != sizeof d) _exit(3);
    }
  }
}

std::set<std::string> contents(OrlaRequest& r) {
  std::set<std::string> keys;
  for (int16_t f = fn::kFirst; call(r, f, 1) == 0; f = fn::kNext) keys.insert(testing::out(r));
  EXPECT_EQ(r.errorCode, err::kNotFound);
  return keys;
}

TEST(CrashTest, KilledWriterLosesNothingThatReturnedZero) {
  testing::TestDir dir;
  const std::string path = dir.file("c");
  OrlaRequest r;
  ASSERT_EQ(testing::create(r, 1, path, 12), 0);
  call(r, fn::kClose, 1);
  std::mt19937 rng(2024);
  size_t reported = 0;
  const int rounds = testing::scaled(12, 200);
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(path, fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(rng() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;
    // Every change that returned 0 before the kill.
    std::set<std::string> acked;
    int value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
      if (value > 0) acked.insert(keyOf(value));
      else acked.erase(keyOf(-value));
    }
    close(fds[0]);
    ASSERT_EQ(testing::open(r, 1, path), 0) << "round " << round;
    const std::set<std::string> found = contents(r);
    // At most the one change in flight may be there without its report.
    std::set<std::string> extra, missing;
    for (const auto& k : found)
      if (!acked.count(k)) extra.insert(k);
    for (const auto& k : acked)
      if (!found.count(k)) missing.insert(k);
    EXPECT_LE(extra.size() + missing.size(), 1u) << "round " << round;
    reported += acked.size();
    // The next round starts from what the file holds: empty it for a clean count.
    for (const auto& k : found) ASSERT_EQ(call(r, fn::kDelete, 1, k), 0);
    call(r, fn::kClose, 1);
  }
  EXPECT_GT(reported, 0u);  // the kills did land among the writes
  std::cout << rounds << " writers killed; " << reported << " changes reported before the kills\n";
}

// The child: replaces the whole file's keys generation by generation, each
// replacement one group (50 deletes and 50 adds), and reports every
// generation whose commit returned 0.
[[noreturn]] void groupWriter(const std::string& path, int pipeOut) {
  OrlaRequest r;
  if (testing::open(r, 1, path) != 0) _exit(2);
  constexpr int kKeys = 50;
  for (int g = 1;; ++g) {
    if (OrlaBeginGroup(1) != 0) _exit(4);
    for (int i = 0; i < kKeys; ++i) {
      if (call(r, fn::kDelete, 1, std::to_string(g - 1) + "-" + std::to_string(i)) != 0) _exit(5);
      if (call(r, fn::kAdd, 1, std::to_string(g) + "-" + std::to_string(i), 1) != 0) _exit(5);
    }
    if (OrlaCommitGroup(1) != 0) _exit(6);
    if (write(pipeOut, &g, sizeof g) != sizeof g) _exit(3);
  }
}

TEST(CrashTest, AKilledGroupLeavesTheOldGenerationOrTheNewOneWhole) {
  testing::TestDir dir;
  const std::string path = dir.file("g");
  OrlaRequest r;
  ASSERT_EQ(testing::create(r, 1, path, 16), 0);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(call(r, fn::kAdd, 1, "0-" + std::to_string(i), 1), 0);
  call(r, fn::kClose, 1);
  std::mt19937 rng(7);
  const int rounds = testing::scaled(10, 200);
  int torn = 0, generations = 0;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      groupWriter(path, fds[1]);
    }
    close(fds[1]);
    usleep(static_cast<useconds_t>(rng() % 60000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own: " << status;
    int acked = 0, g = 0;
    while (read(fds[0], &g, sizeof g) == sizeof g) acked = g;
    close(fds[0]);
    generations += acked;
    ASSERT_EQ(testing::open(r, 1, path), 0) << "round " << round;
    std::set<std::string> found = contents(r);
    // One generation, whole: the last one committed, or the one in flight.
    const std::string first = found.empty() ? "" : *found.begin();
    const std::string gen = first.substr(0, first.find('-'));
    std::set<std::string> whole;
    for (int i = 0; i < 50; ++i) whole.insert(gen + "-" + std::to_string(i));
    if (found != whole || (gen != std::to_string(acked) && gen != std::to_string(acked + 1))) ++torn;
    // The next round starts again from generation 0.
    ASSERT_EQ(OrlaBeginGroup(1), 0);
    for (const auto& k : found) call(r, fn::kDelete, 1, k);
    for (int i = 0; i < 50; ++i) call(r, fn::kAdd, 1, "0-" + std::to_string(i), 1);
    ASSERT_EQ(OrlaCommitGroup(1), 0);
    call(r, fn::kClose, 1);
  }
  EXPECT_EQ(torn, 0);
  EXPECT_GT(generations, 0);  // the kills did land among the groups
  std::cout << rounds << " group writers killed; " << generations << " groups committed; "
            << torn << " torn\n";
}

// Each writer adds its own keys; every add returns 0 or 27 (locked), and the
// file ends holding exactly the adds that returned 0.
void twoWriters(const std::string& path, int adds, int& locked, int& done) {
  OrlaRequest r;
  ASSERT_EQ(testing::create(r, 1, path, 12), 0);
  call(r, fn::kClose, 1);
  int fds[2][2];
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    ASSERT_EQ(pipe(fds[c]), 0);
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      close(fds[c][0]);
      OrlaRequest w;
      if (testing::open(w, 1, path) != 0) _exit(2);
      for (int i = 0; i < adds; ++i) {
        const int16_t e = call(w, fn::kAdd, 1, std::to_string(c) + "-" + std::to_string(i), 1);
        if (write(fds[c][1], &e, sizeof e) != sizeof e) _exit(3);
      }
      _exit(0);
    }
    close(fds[c][1]);
  }
  std::set<std::string> added;
  for (int c = 0; c < 2; ++c) {
    int16_t e = 0;
    for (int i = 0; read(fds[c][0], &e, sizeof e) == sizeof e; ++i) {
      EXPECT_TRUE(e == 0 || e == err::kLocked) << e;
      if (e == 0) added.insert(std::to_string(c) + "-" + std::to_string(i));
      locked += e == err::kLocked;
    }
    close(fds[c][0]);
    int status = 0;
    waitpid(children[c], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  done += static_cast<int>(added.size());
  ASSERT_EQ(testing::open(r, 1, path), 0);
  EXPECT_EQ(contents(r), added);
  closeAllChannels();
}

TEST(CrashTest, TwoWritersOnOneFile) {
  testing::TestDir dir;
  const int rounds = testing::scaled(1, 20), adds = testing::scaled(300, 2000);
  int locked = 0, done = 0;
  for (int round = 0; round < rounds && !HasFailure(); ++round)
    twoWriters(dir.file("two" + std::to_string(round)), adds, locked, done);
  std::cout << rounds << " rounds of two writers, " << 2 * adds * rounds << " adds: " << done
            << " done, " << locked << " answered 27\n";
}

}  // namespace
}  // namespace zelmir::orla
