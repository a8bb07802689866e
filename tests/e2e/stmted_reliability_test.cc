// STMTED's save of a field is all or nothing: killed at any moment, the
// field holds exactly its old lines or its new ones; a generation running
// while fields are saved reads every field whole; a second STMTED is refused
// the screen the first one edits.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "console/file_hold.h"
#include "tests/e2e/reliability_fixture.h"
#include "tests/e2e/stmted_fixture.h"

namespace zelmir::e2e {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

constexpr int kStoredLines = 200;

class StmtedSaveTest : public StmtedTest {
 protected:
  // The demo, whose CUSTSCR's first field has 200 lines "zqb = 1" ... in
  // its EDIT statements.
  void SetUp() override {
    std::ifstream in(ZELMIR_SAMPLE_FILE);
    json d = json::parse(in);
    for (json& s : d["screens"]) {
      if (s["name"] != "CUSTSCR") continue;
      for (json& st : s["statements"]) {
        if (st["field"] != 1 || st["process"] != "EDIT") continue;
        st["lines"] = json::array();
        for (int i = 1; i <= kStoredLines; ++i) st["lines"].push_back("zqb = " + std::to_string(i));
      }
    }
    define(d);
    copyOrlaFile(ws_.path("data/CUSTSCR.VP"), ws_.path("CUSTSCR.VP.orig"));
  }
  void reset() const { copyOrlaFile(ws_.path("CUSTSCR.VP.orig"), ws_.path("data/CUSTSCR.VP")); }
  // n saves of the field, each inserting "zqa = k" as its second line, so
  // that every save rewrites every key after it.
  static std::string saves(int n) {
    std::string keys = openScreen("CUSTSCR");
    for (int k = 1; k <= n; ++k)
      keys += "<Right> <Down> <Ins> " + typeLines({"zqa = " + std::to_string(k)}) + "<Enter> ";
    return keys;
  }
  // The state whole after k saves.
  static Lines state(int k) {
    Lines out = {"zqb = 1"};
    for (int i = k; i >= 1; --i) out.push_back("zqa = " + std::to_string(i));
    for (int i = 2; i <= kStoredLines; ++i) out.push_back("zqb = " + std::to_string(i));
    return out;
  }
  // k when lines are the whole state after k saves (0..n), else -1.
  static int stateOf(const Lines& lines, int n) {
    const int k = static_cast<int>(lines.size()) - kStoredLines;
    return k >= 0 && k <= n && lines == state(k) ? k : -1;
  }
  Lines fieldLines() const { return lines("CUSTSCR", 1); }
};

TEST_F(StmtedSaveTest, AKilledSaveLeavesTheOldLinesOrTheNewOnes) {
  constexpr int kSaves = 20;
  const std::string keys = saves(kSaves);
  const long micros = wholeRunMicros(ws_, programPath("stmted"), keys);
  ASSERT_EQ(stateOf(fieldLines(), kSaves), kSaves) << "the whole run did not save every time";
  std::mt19937 rng(22);
  const int rounds = soakScaled(8, 150);
  int mid = 0;
  const int torn = killRounds(ws_, programPath("stmted"), keys, micros, rounds, rng,
                              [this] { reset(); }, [&](int round) {
    const int k = stateOf(fieldLines(), kSaves);
    EXPECT_GE(k, 0) << "round " << round << ": a torn field of " << fieldLines().size() << " lines";
    mid += k > 0 && k < kSaves;
    return k >= 0;
  });
  EXPECT_EQ(torn, 0);
  std::cout << rounds << " STMTED saves killed; " << mid << " between two saves; " << torn
            << " torn fields\n";
}

// The generated program's lines of the field in the order they stand
// (the generator writes the variables in capitals).
Lines generatedLines(const std::string& program) {
  static const std::regex line("zq[ab] = [0-9]+", std::regex::icase);
  Lines out;
  std::istringstream in(program);
  std::string text;
  while (std::getline(in, text)) {
    std::smatch m;
    if (!std::regex_search(text, m, line)) continue;
    std::string found = m.str();
    for (char& c : found) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back(found);
  }
  return out;
}

TEST_F(StmtedSaveTest, AGenerationWhileTheFieldIsSavedReadsItWhole) {
  constexpr int kSaves = 20;
  const std::string keys = saves(kSaves);
  const std::string generate = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") +
                               "' generate data/SHOPMAIN.json -o gen.prg >/dev/null 2>gen.err";
  ASSERT_EQ(std::system(generate.c_str()), 0) << ws_.read("gen.err");
  ASSERT_EQ(stateOf(generatedLines(ws_.read("gen.prg")), 0), 0) << "the field is not in the program";
  const int programs = soakScaled(6, 500);
  int partial = 0, generated = 0, between = 0;
  while (generated < programs) {
    reset();
    const pid_t editor = startProgram(ws_, programPath("stmted"), keys);
    bool running = true;
    while (running && generated < programs) {
      running = waitpid(editor, nullptr, WNOHANG) == 0;
      ASSERT_EQ(std::system(generate.c_str()), 0) << ws_.read("gen.err");
      const int k = stateOf(generatedLines(ws_.read("gen.prg")), kSaves);
      ++generated;
      partial += k < 0;
      between += k > 0 && k < kSaves;
      EXPECT_GE(k, 0) << "program " << generated << " holds part of the field's statements";
    }
    if (running) waitProgram(editor);
  }
  EXPECT_EQ(partial, 0);
  std::cout << generated << " programs generated during saves; " << between
            << " between two saves; " << partial << " partial\n";
}

TEST_F(StmtedSaveTest, ASecondSessionIsRefusedTheScreenTheFirstEdits) {
  // The first session's hold, as STMTED takes it on the screen it edits.
  console::FileHold first;
  ASSERT_TRUE(first.take(ws_.path("data/CUSTSCR.VP")));
  ASSERT_TRUE(first.held());
  RunResult r = run(openScreen("CUSTSCR") + "<snap>");
  EXPECT_TRUE(shows(r, "Screen is in use by another program")) << r.dump;
  // Back at the screen name, with the name typed.
  const Screen& last = lastOf(r);
  EXPECT_TRUE(last.contains("Enter the name of a previously defined screen")) << r.dump;
  EXPECT_EQ(last.text(9, 36, 7), "CUSTSCR");
  EXPECT_EQ(fieldLines(), state(0));  // nothing of the second session's save

  first.release();
  r = run(saves(1) + "<snap>");
  EXPECT_FALSE(shows(r, "Screen is in use by another program"));
  EXPECT_EQ(fieldLines(), state(1));
}

// A save on a full disk: the user gets the store's report, and the field
// keeps its old lines, all of them.
TEST_F(StmtedSaveTest, ASaveOnAFullDiskLeavesTheOldLines) {
  const std::string data = ws_.path("data");
  const std::string kept = ws_.path("kept");
  std::filesystem::rename(data, kept);
  std::filesystem::create_directory(data);
  if (::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=2m") != 0)
    GTEST_SKIP() << "skipped: a small tmpfs cannot be mounted here (needs root)";
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{data};
  for (const auto& entry : std::filesystem::directory_iterator(kept))
    std::filesystem::copy(entry.path(), data + "/" + entry.path().filename().string());
  // The disk is filled to leave less and less room: from too little to
  // open the file (its shared-memory index takes some), through room to
  // open it but not for the save's rewritten pages, to room for the save.
  // The save fails whole or succeeds whole at every step.
  bool failedWrite = false;
  for (size_t room = 32 * 1024; room <= 256 * 1024 && !failedWrite; room += 8 * 1024) {
    std::filesystem::remove(data + "/filler");
    {
      std::ofstream filler(data + "/filler", std::ios::binary);
      const std::string block(4096, 'f');
      const size_t available = std::filesystem::space(data).available;
      for (size_t left = available; left > room + block.size(); left -= block.size()) filler << block;
    }
    const RunResult r = run(saves(1) + "<snap>");
    if (shows(r, "ISAM ERROR - Illegal read during open")) continue;  // too little to open
    failedWrite = shows(r, "ISAM ERROR - Illegal write");
    ASSERT_TRUE(failedWrite) << "saved with " << room << " bytes free, never refused";
    EXPECT_EQ(fieldLines(), state(0)) << room << " bytes free";
  }
  EXPECT_TRUE(failedWrite);
  std::filesystem::remove(data + "/filler");
  EXPECT_EQ(run(saves(1)).status, 3);
  EXPECT_EQ(fieldLines(), state(1));
}

}  // namespace
}  // namespace zelmir::e2e
