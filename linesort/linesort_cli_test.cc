// The linesort program run as a user runs it: files in, files out, statuses.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// status is the exit code, or -1 when a signal ended the program, so a crash never passes for the
// 0 or 1 a test expects.
struct Result {
  int status;
  std::string err;
};

// Runs linesort with args; fileSizeLimit > 0 caps the size of files it writes.
Result runLinesort(const std::vector<std::string>& args, long fileSizeLimit = 0) {
  // The pid keeps test processes running side by side from sharing this file; within one process
  // the runs follow each other and each removes it.
  fs::path errFile = fs::temp_directory_path() / ("linesort-err-" + std::to_string(getpid()));
  pid_t pid = fork();
  if (pid == 0) {
    // Set in the child only, so the test's own writes stay unlimited. With SIGXFSZ ignored, which
    // execv preserves, a write past the limit fails with an error instead of killing the program.
    if (fileSizeLimit > 0) {
      struct rlimit lim {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &lim);
      signal(SIGXFSZ, SIG_IGN);
    }
    // 99 and 98 tell a failed setup from linesort's own status 1. _exit leaves without flushing
    // stdio buffers copied from the parent or running its exit handlers.
    if (!freopen(errFile.c_str(), "w", stderr)) _exit(99);
    std::vector<char*> argv{const_cast<char*>(LINESORT_PATH)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(LINESORT_PATH, argv.data());
    _exit(98);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  std::ifstream in(errFile);
  std::stringstream err;
  err << in.rdbuf();
  fs::remove(errFile);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, err.str()};
}

class LinesortCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pid and test name together give each test its own directory; clearing it first drops
    // leftovers of an earlier process that had the same pid.
    dir_ = fs::temp_directory_path() / ("linesort-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const std::string& name) { return (dir_ / name).string(); }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before linesort starts.
  void write(const std::string& name, const std::string& text) {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts names starting with a dot too, so a leftover .linesort-XXXXXX replacement shows up
  // here.
  size_t entries() { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }
  fs::path dir_;
};

TEST_F(LinesortCliTest, SortsDropsNumbersAndEndsWithTheEndOfFileByte) {
  // The last line has no end of its own and takes CR LF from the line before it in the input, not
  // from its neighbour in the output.
  write("in", "00020second\n00010first\r\n00030third");
  ASSERT_EQ(runLinesort({path("in"), path("out")}).status, 0);
  EXPECT_EQ(read("out"), "first\r\nsecond\nthird\r\n\x1a");
}

TEST_F(LinesortCliTest, EmptyInputGivesOnlyTheEndOfFileByte) {
  write("in", "");
  ASSERT_EQ(runLinesort({path("in"), path("out")}).status, 0);
  EXPECT_EQ(read("out"), "\x1a");
}

TEST_F(LinesortCliTest, EndOfFileByteEndsTheInputSoOutputCanBeSortedAgain) {
  // The first run gives "00002a\n00001b\n" and byte 26. Were that byte taken as a line in the
  // second run, it would be shorter than five characters and the input refused.
  write("in", "0000200001b\n0000100002a\n");
  ASSERT_EQ(runLinesort({path("in"), path("mid")}).status, 0);
  ASSERT_EQ(runLinesort({path("mid"), path("out")}).status, 0);
  EXPECT_EQ(read("out"), "b\na\n\x1a");
}

TEST_F(LinesortCliTest, LongLinesStayWhole) {
  std::string longText(5000, 'x');
  write("in", "00002" + longText + "\n00001short\n");
  ASSERT_EQ(runLinesort({path("in"), path("out")}).status, 0);
  EXPECT_EQ(read("out"), "short\n" + longText + "\n\x1a");
}

TEST_F(LinesortCliTest, SameFileInAndOutReplacesTheInput) {
  write("in", "00002b\n00001a\n");
  ASSERT_EQ(runLinesort({path("in"), path("in")}).status, 0);
  EXPECT_EQ(read("in"), "a\nb\n\x1a");
  EXPECT_EQ(entries(), 1u);  // no replacement file left behind
  // The same file under another name counts as the same file.
  write("in2", "00002b\n00001a\n");
  // The two paths differ as strings, so only the comparison of device and inode can find them
  // equal.
  ASSERT_EQ(runLinesort({path("in2"), dir_.string() + "/./in2"}).status, 0);
  EXPECT_EQ(read("in2"), "a\nb\n\x1a");
}

TEST_F(LinesortCliTest, FailedWriteOntoItselfLeavesTheInputUntouched) {
  std::string text;
  // 2000 lines of 34 bytes come out as 58,000 bytes, far past the 4096 allowed, so the write fails
  // before the rename could replace the input.
  for (int i = 0; i < 2000; ++i) text += "00001 some generated line of text\n";
  write("in", text);
  Result r = runLinesort({path("in"), path("in")}, 4096);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("write error"), std::string::npos) << r.err;
  EXPECT_EQ(read("in"), text);
  EXPECT_EQ(entries(), 1u);
}

TEST_F(LinesortCliTest, WriteFailureIsReported) {
  write("in", "00001a\n");
  // /dev/full can be opened but refuses every write for lack of space, so the failure comes from
  // writing and not from creating the output.
  Result r = runLinesort({path("in"), "/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("write error"), std::string::npos) << r.err;
  EXPECT_EQ(read("in"), "00001a\n");
}

TEST_F(LinesortCliTest, RefusalsExitOneAndWriteNothing) {
  write("short", "00001ok\n123\n");
  write("good", "00001ok\n");
  struct Case { std::vector<std::string> args; bool message; };
  const Case cases[] = {
      {{}, true},
      {{path("good")}, true},
      {{path("short"), path("out")}, true},          // a line of fewer than five characters
      {{path("missing"), path("out")}, false},       // no input: status 1, no message
      {{path("good"), path("nodir/out")}, false},    // output cannot be created
      {{path("short"), path("short")}, true},
  };
  for (const auto& c : cases) {
    Result r = runLinesort(c.args);
    EXPECT_EQ(r.status, 1) << ::testing::PrintToString(c.args);
    EXPECT_EQ(!r.err.empty(), c.message) << r.err;
    EXPECT_LE(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  }
  // The lines are checked and ordered before the output is opened, so a refused input creates no
  // file and, as its own output, stays as it was.
  EXPECT_FALSE(fs::exists(path("out")));
  EXPECT_EQ(read("short"), "00001ok\n123\n");
}

TEST_F(LinesortCliTest, ThirtyThousandLinesComeOutInKeyOrder) {
  std::string text;
  for (int i = 0; i < 30000; ++i) {
    char buf[32];
    // 7919 and 30000 share no factor, so each key from 0 to 29999 occurs once. The text after the
    // key is i itself: i = 4 gives key 01676 and the line "016764".
    std::snprintf(buf, sizeof buf, "%05d%d\n", (i * 7919) % 30000, i);
    text += buf;
  }
  write("in", text);
  ASSERT_EQ(runLinesort({path("in"), path("out")}).status, 0);
  std::string out = read("out");
  ASSERT_EQ(out.back(), '\x1a');
  std::istringstream lines(out.substr(0, out.size() - 1));
  std::string line;
  int count = 0, previousKey = -1;
  while (std::getline(lines, line)) {
    int i = std::stoi(line);
    int key = (i * 7919) % 30000;  // the key the line carried
    // Strictly greater, since no key repeats; starting from -1 lets key 0 pass.
    EXPECT_GT(key, previousKey);
    previousKey = key;
    ++count;
  }
  EXPECT_EQ(count, 30000);
}

TEST_F(LinesortCliTest, ALastLineWithoutLineEndGetsOne) {
  // The line sorted after it must not be glued to it.
  struct Case { std::string in, out; };
  const Case cases[] = {
      {"00002b\n00001a", "a\nb\n\x1a"},
      {"00002b\r\n00001a", "a\r\nb\r\n\x1a"},       // the line end of the line before it
      {"00003c\r\n00002b\n00001a", "a\nb\nc\r\n\x1a"},
      {"00001a", "a\n\x1a"},                        // a single line gets LF
      {"00002b\n00001a\x1a" "rest", "a\nb\n\x1a"},  // the byte 26 ends the last line
  };
  // The cases share one output file, so each run must also cut off what a longer earlier result
  // left there.
  for (const auto& c : cases) {
    write("in", c.in);
    ASSERT_EQ(runLinesort({path("in"), path("out")}).status, 0) << c.in;
    EXPECT_EQ(read("out"), c.out) << c.in;
  }
}

TEST_F(LinesortCliTest, InputThatIsNoRegularFileIsReadWhole) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  std::string text;
  for (int i = 0; i < 50000; ++i) text += (i % 2 ? "00002b\n" : "00001a\n");
  // A separate process must write: opening a FIFO waits for the other end, and these 350,000 bytes
  // exceed a pipe's usual buffer, so the writer blocks until linesort reads.
  pid_t writer = fork();
  if (writer == 0) {
    std::ofstream(path("fifo"), std::ios::binary) << text;
    _exit(0);
  }
  Result r = runLinesort({path("fifo"), path("out")});
  // Reaped before the assertions, which may leave the test early.
  waitpid(writer, nullptr, 0);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (int i = 0; i < 25000; ++i) expected += "a\n";
  for (int i = 0; i < 25000; ++i) expected += "b\n";
  EXPECT_EQ(read("out"), expected + "\x1a");
}

TEST_F(LinesortCliTest, AnEndOfFileByteFarIntoALargeInputEndsIt) {
  // Megabytes of lines, searched in parts: only the first byte 26 counts,
  // and what follows it (short lines included) is not read.
  std::string text;
  for (int i = 0; i < 600000; ++i) text += "00001 line of text\n";
  const size_t kept = text.size();
  // The literals are split because a hex escape takes all hex digits that follow: "\x1a12" would
  // be one escape. The line "12" would be refused if it were read.
  text += "\x1a" "12\n\x1a" "00000 never\n";
  write("in", text);
  Result r = runLinesort({path("in"), path("out")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string out = read("out");
  // 600,000 lines of 19 bytes lose 5 each, leaving 8,400,000, plus the closing byte 26.
  EXPECT_EQ(out.size(), kept - 600000 * 5 + 1);
  EXPECT_EQ(out.find("never"), std::string::npos);
  EXPECT_EQ(out.substr(0, 14), " line of text\n");
}

TEST_F(LinesortCliTest, VeryLongLinesKeepTheirPlaceAmongShortOnes) {
  // Lines of hundreds of kilobytes go out straight from the input, between
  // short lines copied out: order and bytes must stay.
  const std::string a(70000, 'a'), b(200000, 'b'), c(300000, 'c');
  // All three long texts exceed the writer's 65,536-byte threshold for direct output. The last has
  // no line end, so the added LF must follow a piece that was not copied.
  write("in", "00004" + b + "\n00002short2\r\n00003" + a + "\r\n00001short1\n00005" + c);
  ASSERT_EQ(runLinesort({path("in"), path("out")}).status, 0);
  EXPECT_EQ(read("out"), "short1\nshort2\r\n" + a + "\r\n" + b + "\n" + c + "\n\x1a");
}

TEST_F(LinesortCliTest, AWriteFailingLateInALargeOutputStopsEveryWorker) {
  // Many rounds of several workers; the writes fail after a megabyte.
  std::string text;
  // Each line comes out as 16 bytes, 3,200,000 in all. With eight workers a round is 32,768 lines
  // or 524,288 bytes, so the limit is reached after two rounds and the third fails while gatherers
  // may still be waiting.
  for (int i = 0; i < 200000; ++i) text += "0000" + std::to_string(i % 10) + " generated line\n";
  write("in", text);
  struct Case { std::string output; };
  // A plain output may stay behind incomplete; when the output is the input, the failed
  // replacement must vanish and the input survive.
  for (const Case& c : {Case{path("out")}, Case{path("in")}}) {
    Result r = runLinesort({path("in"), c.output}, 1 << 20);
    EXPECT_EQ(r.status, 1) << c.output;
    EXPECT_NE(r.err.find("write error"), std::string::npos) << r.err;
    EXPECT_EQ(read("in"), text);
  }
  EXPECT_EQ(entries(), 2u);  // in and the incomplete out; no replacement file
}
}  // namespace
