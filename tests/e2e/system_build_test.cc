// `zelmir build SYSTEM`: every program of the sample system, a second run
// that builds nothing, a change that builds again exactly the programs
// that read what changed, faults and refusals with the worst status, and
// (with a Harbour toolchain) the executables.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/harbour_toolchain.h"
#include "orla/orla_file.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kSample = {"SHOPMAIN", "CUSTPRG", "ORDPRG", "ORDLIST", "ORDRPT", "SALEAREA"};
// Without a compiler every build is of the source alone, and quick.
const char* const kNoCompiler = "env -u ZELMIR_HARBOUR PATH=/usr/bin:/bin";

class SystemBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                            ZELMIR_TEST_SOURCE_DIR "/sample/shop.json' data --install . >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  int build(const std::string& args, const std::string& env = kNoCompiler) {
    const std::string cmd = "cd '" + ws_.dir() + "' && " + env + " '" + programPath("zelmir") + "' build " + args +
                            " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return ws_.read("out.txt"); }
  std::string messages() const { return ws_.read("out.txt") + ws_.read("err.txt"); }

  // The status word of each program's line ("built", "up to date" ...).
  std::map<std::string, std::string> statuses() const {
    std::map<std::string, std::string> found;
    std::istringstream lines(out());
    for (std::string line; std::getline(lines, line);) {
      // Program lines only: not the messages under them, not the summary.
      const std::string first = line.substr(0, line.find(' '));
      if (line.size() < 12 || line[0] == ' ' || first.back() == ':') continue;
      std::string word = line.substr(11, 17);
      word.erase(word.find_last_not_of(' ') + 1);
      found[line.substr(0, line.find(' '))] = word;
    }
    return found;
  }
  std::set<std::string> built() const {
    std::set<std::string> names;
    for (const auto& [program, word] : statuses())
      if (word == "built") names.insert(program);
    return names;
  }

  // The sample programs whose requests name the screen.
  std::set<std::string> programsShowing(const std::string& screen) const {
    std::set<std::string> names;
    for (const std::string& program : kSample) {
      const nlohmann::json request = nlohmann::json::parse(ws_.read("data/" + program + ".json"));
      for (const auto& s : request["screens"])
        if (s["name"] == screen) names.insert(program);
    }
    return names;
  }

  void setDialect(char letter) {
    std::string fd01 = ws_.read("FD01");
    const size_t last = fd01.rfind("\r\n", fd01.size() - 3);
    ASSERT_NE(last, std::string::npos);
    fd01.replace(last + 2, 1, 1, letter);
    ws_.write("FD01", fd01);
  }

  // A request for another program of SHOP, made from CUSTPRG's.
  void addRequest(const std::string& program, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json r = nlohmann::json::parse(ws_.read("data/CUSTPRG.json"));
    r["program_name"] = program;
    r["source_file"] = program + ".SRC";
    change(r);
    ws_.write("data/" + program + ".json", r.dump(2));
  }

  Workspace ws_;
};

TEST_F(SystemBuildTest, ASecondRunBuildsNothingAndAChangeBuildsWhatReadsIt) {
  ASSERT_EQ(build("SHOP"), 0) << messages();
  EXPECT_EQ(built(), kSample) << out();
  EXPECT_NE(out().find("\nSHOP: 6 programs: 6 built\n"), std::string::npos) << out();
  // The master comes first.
  EXPECT_EQ(out().rfind("SHOPMAIN   built", 0), 0u) << out();
  for (const std::string& program : kSample) EXPECT_TRUE(ws_.exists(program + ".PRG")) << program;

  ASSERT_EQ(build("SHOP"), 0) << messages();
  EXPECT_TRUE(built().empty()) << out();
  EXPECT_EQ(statuses().size(), 6u) << out();
  EXPECT_NE(out().find("SHOP: 6 programs up to date, nothing built\n"), std::string::npos) << out();

  struct Change {
    const char* what;
    std::function<void()> make;
    std::set<std::string> rebuilt;
  };
  const Change changes[] = {
      {"a screen's layout", [&] { ws_.write("data/CUSTSCR.SD", ws_.read("data/CUSTSCR.SD") + "\r\n"); },
       programsShowing("CUSTSCR")},
      {"a request",
       [&] { ws_.write("data/ORDLIST.json", nlohmann::json::parse(ws_.read("data/ORDLIST.json")).dump(1)); },
       {"ORDLIST"}},
      {"a statement of a screen's processing file (ORLA)",
       [&] {
         std::unique_ptr<orla::OrlaFile> vp;
         ASSERT_EQ(orla::OrlaFile::open(ws_.path("data/ORDSCR.VP"), vp), 0);
         std::string key(static_cast<size_t>(vp->keyLength()), '\0');
         key.replace(0, 9, std::string("\x01\x00\x01\x00* new", 9));
         ASSERT_EQ(vp->add(key, 1), 0);
       },
       programsShowing("ORDSCR")},
      {"a section file of the master", [&] { ws_.write("data/SHOPMAIN.P17", ws_.read("data/SHOPMAIN.P17") + "\r\n"); },
       {"SHOPMAIN"}},
      {"a library text", [&] { ws_.write("runtime.ltC", ws_.read("runtime.ltC") + "* more\r\n"); }, kSample},
      {"a program's source removed", [&] { fs::remove(ws_.path("ORDPRG.PRG")); }, {"ORDPRG"}},
      {"the configuration", [&] { setDialect('F'); }, kSample},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    ASSERT_FALSE(change.rebuilt.empty());
    change.make();
    ASSERT_EQ(build("SHOP -j 3"), 0) << messages();
    EXPECT_EQ(built(), change.rebuilt) << out();
    EXPECT_EQ(statuses().size(), 6u) << out();
    ASSERT_EQ(build("SHOP"), 0) << messages();
    EXPECT_TRUE(built().empty()) << out();
  }
  // The last change made every program FoxBASE.
  EXPECT_NE(ws_.read("CUSTPRG.PRG").find("PROCEDURE f_seekrec"), std::string::npos);
}

// With the workspace as the data directory the programs' sources, stamps
// and executables stand among the definitions: they are never inputs.
TEST_F(SystemBuildTest, TheWorkspaceAsDataDirectoryHoldsOutputsThatAreNoInputs) {
  std::string fd01 = ws_.read("FD01");
  fd01.replace(0, fd01.find("\r\n"), "");
  ws_.write("FD01", fd01);
  const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                          ZELMIR_TEST_SOURCE_DIR "/sample/shop.json' . --install . >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  ASSERT_TRUE(ws_.exists("CUSTSCR.SD"));
  ASSERT_EQ(build("SHOP"), 0) << messages();
  EXPECT_EQ(built(), kSample) << out();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ws_.write("CUSTSCR.SD", ws_.read("CUSTSCR.SD") + "\r\n");
    ASSERT_EQ(build("SHOP"), 0) << messages();
    EXPECT_EQ(built(), (std::set<std::string>{"SHOPMAIN", "CUSTPRG"})) << out();
    ASSERT_EQ(build("SHOP"), 0) << messages();
    EXPECT_TRUE(built().empty()) << out();
  }
}

TEST_F(SystemBuildTest, FaultsAndRefusalsAreShownBuiltAgainAndGiveTheWorstStatus) {
  addRequest("FAULTY", [](nlohmann::json& r) { r["screens"][0]["name"] = "NOSCR"; });
  addRequest("BROKEN", [](nlohmann::json& r) { r["system_file"] = "data/NOPE.ZM"; });
  ASSERT_EQ(build("SHOP"), 1) << messages();
  std::map<std::string, std::string> expected = {{"FAULTY", "faults"}, {"BROKEN", "refused"}};
  for (const std::string& program : kSample) expected[program] = "built";
  EXPECT_EQ(statuses(), expected) << out();
  EXPECT_NE(out().find("BROKEN     refused          data/NOPE.ZM: cannot be opened as a system file"),
            std::string::npos)
      << out();
  EXPECT_NE(out().find("faults: 1, listed in data/FAULTY.GEN"), std::string::npos) << out();
  EXPECT_NE(out().find("SHOP: 8 programs: 6 built, 1 faults, 1 refused\n"), std::string::npos) << out();

  // Only what did not build cleanly is built again.
  ASSERT_EQ(build("SHOP"), 1) << messages();
  EXPECT_EQ(built(), std::set<std::string>{}) << out();
  EXPECT_EQ(statuses()["FAULTY"], "faults") << out();
  EXPECT_EQ(statuses()["BROKEN"], "refused") << out();
  fs::remove(ws_.path("data/BROKEN.json"));
  EXPECT_EQ(build("SHOP"), 4) << messages();
}

TEST_F(SystemBuildTest, UnknownSystemsAndBadOptionsAreRefused) {
  struct Case {
    const char* args;
    int status;
    const char* says;
  } cases[] = {
      {"NOSYS", 1, "zelmir: NOSYS: no such system in data/"},
      {"SHOP -j 0", 1, "usage: zelmir build SYSTEM [-j N]"},
      {"SHOP -j many", 1, "usage: zelmir build SYSTEM [-j N]"},
      {"SHOP -o OUT.PRG", 1, "usage: zelmir build SYSTEM [-j N]"},
      {"SHOP OTHER", 1, "usage: zelmir build SYSTEM [-j N]"},
      {"SHOP --program ORDPRG", 1, "usage: zelmir build SYSTEM [-j N]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(build(c.args), c.status);
    EXPECT_NE(messages().find(c.says), std::string::npos) << messages();
    EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
  }
  // A system whose data directory holds no request.
  for (const std::string& program : kSample) fs::remove(ws_.path("data/" + program + ".json"));
  EXPECT_EQ(build("SHOP"), 1);
  EXPECT_NE(messages().find("SHOP: the system has no program"), std::string::npos) << messages();
}

TEST_F(SystemBuildTest, WithACompilerEveryProgramIsCompiledAndAnotherCompilerBuildsAgain) {
  if (!builder::findHarbourToolchain().found())
    GTEST_SKIP() << "no Harbour toolchain (ZELMIR_HARBOUR or hbmk2 on PATH): skipped";
  ASSERT_EQ(build("SHOP -j 2", ""), 0) << messages();
  for (const std::string& program : kSample) {
    EXPECT_TRUE(ws_.exists(program)) << program;
    EXPECT_NE(out().find(", executable " + ws_.dir() + "/" + program + "\n"), std::string::npos) << out();
  }
  ASSERT_EQ(build("SHOP", ""), 0) << messages();
  EXPECT_TRUE(built().empty()) << out();
  // An executable removed is built again; so is everything once no
  // compiler is found.
  fs::remove(ws_.path("ORDRPT"));
  ASSERT_EQ(build("SHOP", ""), 0) << messages();
  EXPECT_EQ(built(), std::set<std::string>{"ORDRPT"}) << out();
  ASSERT_EQ(build("SHOP"), 0) << messages();
  EXPECT_EQ(built(), kSample) << out();
  EXPECT_NE(out().find("CUSTPRG.PRG (") , std::string::npos);
  EXPECT_NE(out().find(", no compiler found\n"), std::string::npos) << out();
}

}  // namespace
}  // namespace zelmir::e2e
