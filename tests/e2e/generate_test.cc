// `zelmir generate` on the demo's request: the request stays as it was, so
// that every run gives the same program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

class GenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                            ZELMIR_TEST_SOURCE_DIR "/sample/shop.json' data --install . >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Runs `zelmir generate ARGS` in the workspace; stdout to out.txt, stderr
  // to err.txt. Returns the exit status.
  int generate(const std::string& args) {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") + "' generate " +
                            args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Workspace ws_;
};

TEST_F(GenerateTest, TwoRunsGiveTheSameProgramAndLeaveTheRequest) {
  const std::string request = ws_.read("data/SHOPMAIN.json");
  ASSERT_EQ(generate("data/SHOPMAIN.json"), 0) << ws_.read("err.txt");
  const std::string first = ws_.read("SHOPMAIN.PRG");
  EXPECT_EQ(ws_.read("data/SHOPMAIN.json"), request);
  EXPECT_NE(first.find("PROCEDURE "), std::string::npos) << first;
  EXPECT_EQ(first.find("\n0000"), std::string::npos);  // sorted: no line numbers left
  EXPECT_EQ(first.back(), '\x1a');
  const std::string out = ws_.read("out.txt");
  EXPECT_EQ(out.rfind("program: SHOPMAIN.PRG (", 0), 0u) << out;
  EXPECT_NE(out.find("\nfaults: none\n"), std::string::npos) << out;

  ASSERT_EQ(generate("data/SHOPMAIN.json -o again.prg"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("again.prg"), first);
  EXPECT_EQ(ws_.read("data/SHOPMAIN.json"), request);
  ASSERT_EQ(generate("data/SHOPMAIN.json"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("SHOPMAIN.PRG"), first);
  EXPECT_FALSE(ws_.exists("SHOPMAIN.SRC"));  // the source file the request names is not used
}

// cforge run by hand writes the section flags back into the request; a
// program generated from it afterwards still has every section's header.
TEST_F(GenerateTest, ARequestAnEarlierRunWroteBackGivesTheSameProgram) {
  ASSERT_EQ(generate("data/SHOPMAIN.json -o first.prg"), 0) << ws_.read("err.txt");
  const std::string cforge = "cd '" + ws_.dir() + "' && '" + programPath("cforge") +
                             "' data/SHOPMAIN.json >/dev/null 2>&1 </dev/null";
  ASSERT_EQ(std::system(cforge.c_str()), 0);
  ASSERT_NE(ws_.read("data/SHOPMAIN.json").find("\"section_flags\": [\n    1"), std::string::npos)
      << ws_.read("data/SHOPMAIN.json");
  ASSERT_EQ(generate("data/SHOPMAIN.json -o second.prg"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("second.prg"), ws_.read("first.prg"));
}

TEST_F(GenerateTest, FaultsAreCountedAndTheListingNamed) {
  // The program definition file is missing: an ORLA fault of the run.
  fs::remove(ws_.path("data/PROGDEF"));
  // Written, but not a success: status 4.
  ASSERT_EQ(generate("data/SHOPMAIN.json"), 4) << ws_.read("err.txt");
  EXPECT_TRUE(ws_.exists("SHOPMAIN.PRG"));
  ASSERT_TRUE(ws_.exists("data/SHOPMAIN.GEN"));
  // One entry a fault; an entry's continuation lines start with two blanks.
  const std::string listing = ws_.read("data/SHOPMAIN.GEN");
  EXPECT_EQ(listing.rfind("ISAM ERROR - Error in opening file IN PROGRAM CFORGE: data/PROGDEF", 0), 0u)
      << listing;
  int entries = 0;
  for (size_t at = 0; at < listing.size(); at = listing.find('\n', at) + 1) {
    if (listing.compare(at, 2, "  ") != 0) ++entries;
    if (listing.find('\n', at) == std::string::npos) break;
  }
  EXPECT_NE(ws_.read("out.txt").find("\nfaults: " + std::to_string(entries) +
                                     ", listed in data/SHOPMAIN.GEN\n"),
            std::string::npos)
      << ws_.read("out.txt") << listing;
}

// A request named without its directory is found in the data directory; one
// in neither place is refused, saying where it was looked for.
TEST_F(GenerateTest, ABareRequestNameIsLookedForInTheWorkspaceThenTheDataDirectory) {
  EXPECT_EQ(generate("ORDPRG.json"), 0) << ws_.read("err.txt");
  EXPECT_TRUE(ws_.exists("ORDPRG.PRG"));
  EXPECT_EQ(generate("NOPRG.json"), 1);
  EXPECT_EQ(ws_.read("err.txt"),
            "zelmir: NOPRG.json: no such request in the workspace or the data directory "
            "(looked for ./NOPRG.json and data/NOPRG.json)\n");
}

// Outside a workspace CFORGE reads and writes nothing, and says why.
TEST_F(GenerateTest, CforgeOutsideAWorkspaceEndsWithStatusOne) {
  const fs::path away = fs::path(ws_.dir()) / "away";
  fs::create_directory(away);
  fs::copy_file(ws_.path("data/ORDPRG.json"), away / "ORDPRG.json");
  const std::string cmd = "cd '" + away.string() + "' && '" + programPath("cforge") +
                          "' ORDPRG.json >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ws_.read("away/err.txt"), "cforge: FD01 not found in " + away.string() +
                                          ": not a ZELMIR workspace (make one with: zelmir init DIR)\n");
  EXPECT_FALSE(fs::exists(away / "ORDPRG.SRC"));
}

TEST_F(GenerateTest, AbortedRunWritesNoProgram) {
  // A fault whose listing cannot be made is a run-time error: the abort end.
  fs::remove(ws_.path("data/PROGDEF"));
  fs::create_directory(ws_.path("data/SHOPMAIN.GEN"));
  EXPECT_EQ(generate("data/SHOPMAIN.json"), 2);
  const std::string err = ws_.read("err.txt");
  EXPECT_NE(err.find("cforge: run-time error "), std::string::npos) << err;
  EXPECT_NE(err.find("zelmir: cforge ended the run (abort end); no program written\n"), std::string::npos)
      << err;
  EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
}

TEST_F(GenerateTest, RefusedRunWritesNoProgram) {
  ws_.write("bad.json", "{\n  \"program_type\": 1,\n  oops\n}\n");
  EXPECT_EQ(generate("bad.json"), 1);
  EXPECT_EQ(ws_.read("err.txt"), "zelmir: bad.json: request: not valid JSON at line 3, column 3\n");
  fs::remove(ws_.path("SCREEN.KYS"));
  EXPECT_EQ(generate("data/SHOPMAIN.json"), 1);
  EXPECT_NE(ws_.read("err.txt").find("SCREEN.KYS not found in "), std::string::npos) << ws_.read("err.txt");
  EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
  EXPECT_EQ(generate(""), 1);
  EXPECT_NE(ws_.read("err.txt").find("usage: zelmir generate REQUEST.json [-o FILE]"), std::string::npos);
}

}  // namespace
}  // namespace zelmir::e2e
