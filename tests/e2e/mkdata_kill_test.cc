// `zelmir mkdata --migrate` killed (SIGKILL) at random moments of a
// migration of 20,000 records: afterwards the database is the old file or
// the new one, byte for byte, never a mixture; the memo file is untouched;
// the new file never stands beside the old file's index; and a run after
// the kill finishes the migration.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "dictionary/dbf_writer.h"
#include "dictionary/system_file.h"
#include "orla/service.h"
#include "tests/e2e/headless_run.h"
#include "tests/e2e/reliability_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::DbfField;
using dictionary::FieldRecord;

constexpr long kRecords = 20000;

FieldRecord field(const std::string& name, const std::string& type, int width) {
  FieldRecord f;
  f.name = name;
  f.file = "CUST";
  f.description = name;
  f.type = type;
  f.width = width;
  f.array = 'N';
  return f;
}

// CUST before EMAIL was added and CNAME widened: CUSTNO N 6, CNAME C 10,
// NOTES M 10, every record with a memo block number.
std::string oldDatabase() {
  std::string bytes = dictionary::dbfEmptyFile({{"CUSTNO", 'N', 6, 0}, {"CNAME", 'C', 10, 0}, {"NOTES", 'M', 10, 0}},
                                               {2026, 1, 1});
  bytes.pop_back();
  for (int b = 0; b < 4; ++b) bytes[4 + b] = static_cast<char>(kRecords >> (8 * b) & 0xff);
  char record[64];
  for (long r = 1; r <= kRecords; ++r) {
    std::snprintf(record, sizeof record, "%c%6ld%-10s%10ld", r % 7 == 0 ? '*' : ' ', r, ("Name" + std::to_string(r)).c_str(),
                  r % 5 + 1);
    bytes += record;
  }
  return bytes + '\x1a';
}

class MkdataKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary::SystemFile system(1);
    ASSERT_TRUE(system.create(ws_.path("data/DEMO.ZM")));
    system.writeHeader(nullptr, dictionary::SystemHeader{"Demo", ""});
    system.writeFile(nullptr, dictionary::FileRecord{"CUST", "Customers", 1, 77, '\0', ""});
    for (const FieldRecord& f : {field("CUSTNO", "NU", 6), field("CNAME", "AN", 20), field("NOTES", "MO", 10),
                                 field("EMAIL", "AN", 30)})
      system.writeField(nullptr, f);
    system.close();
    orla::closeAllChannels();
  }

  void reset() const {
    ws_.write("CUST.DBF", old_);
    ws_.write("CUST.DBT", memo_);
    ws_.write("CUST1.NTX", "an index of the old records");
    for (const char* name : {"CUST.DBF.OLD", "CUST.DBT.OLD"}) std::remove(ws_.path(name).c_str());
  }

  pid_t start() const {
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(ws_.dir().c_str()) != 0) _exit(97);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(98);
      const std::string zelmir = programPath("zelmir");
      execl(zelmir.c_str(), zelmir.c_str(), "mkdata", "DEMO", "--migrate", static_cast<char*>(nullptr));
      _exit(99);
    }
    return pid;
  }

  Workspace ws_;
  const std::string old_ = oldDatabase();
  const std::string memo_ = std::string(512 * 6, 'm');
};

TEST_F(MkdataKillTest, AKilledMigrationLeavesTheOldFileOrTheNewOne) {
  // One whole run: how long it takes and what it makes.
  reset();
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(waitProgram(start()), 0);
  const long micros = std::max<long>(
      1000, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin).count());
  const std::string migrated = ws_.read("CUST.DBF");
  ASSERT_NE(migrated, old_);
  ASSERT_EQ(ws_.read("CUST.DBF.OLD"), old_);

  std::mt19937 rng(20270104);
  const int rounds = soakScaled(60, 300);
  int oldFiles = 0, newFiles = 0, torn = 0;
  for (int round = 0; round < rounds; ++round) {
    reset();
    const pid_t pid = start();
    // Up to a fifth more than a whole run: some kills come after the end.
    usleep(static_cast<useconds_t>(rng() % static_cast<unsigned long>(micros + micros / 5)));
    kill(pid, SIGKILL);
    waitProgram(pid);
    const std::string now = ws_.read("CUST.DBF");
    if (now == old_) {
      ++oldFiles;
    } else if (now == migrated) {
      ++newFiles;
      EXPECT_FALSE(ws_.exists("CUST1.NTX")) << "round " << round << ": the new file beside the old index";
      EXPECT_EQ(ws_.read("CUST.DBF.OLD"), old_) << "round " << round;
    } else {
      ++torn;
      ADD_FAILURE() << "round " << round << ": CUST.DBF is neither the old file nor the new one";
      continue;
    }
    EXPECT_EQ(ws_.read("CUST.DBT"), memo_) << "round " << round << ": the memo file changed";
    // A run after the kill leaves the migrated file.
    ASSERT_EQ(waitProgram(start()), 0) << "round " << round;
    EXPECT_EQ(ws_.read("CUST.DBF"), migrated) << "round " << round;
  }
  EXPECT_EQ(torn, 0);
  std::printf("%d kills: %d left the old file, %d the new one, %d torn\n", rounds, oldFiles, newFiles, torn);
}

}  // namespace
}  // namespace zelmir::e2e
