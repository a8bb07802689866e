// The menu's own programs, headless: BUILDR (option H) builds one program
// or all, shows the progress and the listing on the screen or the printer,
// and says what is wrong; SETUPA (option A) edits FD01 field by field,
// checks each value as it is typed, saves it whole, and a build after it
// writes the dialect chosen. Both end in the main menu and hold what they
// work on.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "console/file_hold.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

// No compiler: every build is of the source alone.
const std::map<std::string, std::string> kNoCompiler = {{"ZELMIR_HARBOUR", "/nonexistent"}};

class MenuProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                            ZELMIR_TEST_SOURCE_DIR "/sample/shop.json' data --install . >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // The program started from the menu, as a user reaches it.
  RunResult fromMenu(const std::string& option, const std::string& keys,
                     const std::map<std::string, std::string>& env = kNoCompiler) {
    return ws_.run(programPath("zelmir"), "\"" + option + "\" " + keys, env);
  }
  std::vector<Screen> snaps(const RunResult& r) const {
    std::vector<Screen> s;
    for (const Screen& screen : r.screens)
      if (screen.kind == "snap") s.push_back(screen);
    return s;
  }
  bool anyShows(const RunResult& r, const std::string& text) const {
    for (const Screen& s : r.screens)
      if (s.contains(text)) return true;
    return false;
  }
  // FD01's line n (from 1).
  std::string fd01Line(int n) const {
    const std::string text = ws_.read("FD01");
    size_t from = 0;
    for (int i = 1; i < n; ++i) from = text.find("\r\n", from) + 2;
    return text.substr(from, text.find("\r\n", from) - from);
  }
  int runBuild(const std::string& args) const {
    const std::string cmd = "cd '" + ws_.dir() + "' && ZELMIR_HARBOUR=/nonexistent '" + programPath("zelmir") +
                            "' build " + args + " >out.txt 2>&1 </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Workspace ws_;
};

// Twelve Returns take the form from the data directory to the dialect.
const std::string kToDialect = "<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> "
                               "<Enter> <Enter> ";

TEST_F(MenuProgramsTest, BuildrBuildsAProgramPickedFromTheListShowsItsListingAndTheNextTimeItIsUpToDate) {
  RunResult r = fromMenu("h",
                         "\"SHOP\" <Enter> <Enter> <snap> <Down> <Down> <Enter> <snap> "  // the list: *, master, CUSTPRG
                         "\"S\" <Enter> <snap> <Enter> <snap> "                           // the listing on the screen
                         "\"CUSTPRG\" <Enter> <snap> \"R\" <Enter> <Esc> <Esc> <snap> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  const std::vector<Screen> s = snaps(r);
  ASSERT_EQ(s.size(), 6u) << r.dump;
  EXPECT_TRUE(s[0].contains("GENERATE/COMPILE A PROGRAM"));
  EXPECT_TRUE(s[0].contains("*          every program of the system")) << r.dump;
  EXPECT_TRUE(s[0].contains("SHOPMAIN   type 1, master (menu)"));
  // The progress line, then the question of the listing.
  EXPECT_NE(s[1].row(8).find("CUSTPRG    built            CUSTPRG.PRG ("), std::string::npos) << r.dump;
  EXPECT_NE(s[1].row(8).find("no compiler found"), std::string::npos) << r.dump;
  EXPECT_TRUE(s[1].contains("Listing on Printer or Screen or Return (P/S/R)"));
  EXPECT_TRUE(s[2].contains("GENERATION LISTING  System: SHOP")) << r.dump;
  EXPECT_TRUE(s[2].contains("    program: CUSTPRG.PRG (")) << r.dump;
  EXPECT_TRUE(s[2].contains("SHOP: 1 program: 1 built"));
  EXPECT_TRUE(s[2].contains("Next page or End listing"));
  // No executable, so nothing is offered to run: back to the program.
  EXPECT_FALSE(anyShows(r, "Run CUSTPRG now"));
  EXPECT_TRUE(s[3].contains("Enter the program's name, or * for every program of the system")) << r.dump;
  EXPECT_NE(s[4].row(8).find("CUSTPRG    up to date"), std::string::npos) << r.dump;
  EXPECT_TRUE(s[5].contains("H. Generate/Compile a Program"));  // ESC twice: the main menu
  EXPECT_TRUE(ws_.exists("CUSTPRG.PRG"));
  EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
  EXPECT_EQ(ws_.read("ZELMIR1.BAT"), "ZELMIR3\r\n");
}

TEST_F(MenuProgramsTest, BuildrBuildsEveryProgramAndPrintsTheListing) {
  ws_.write("PRINTER.PRN", "");
  RunResult r = fromMenu("h", "\"SHOP\" <Enter> \"*\" <Enter> <snap> \"P\" <Enter> <Enter> <Esc> <Esc> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  const Screen progress = snaps(r).at(0);
  int row = 8;
  for (const char* program : {"SHOPMAIN", "CUSTPRG", "ORDLIST", "ORDPRG", "ORDRPT"}) {
    SCOPED_TRACE(program);
    const std::string line = progress.row(row++);
    EXPECT_NE(line.find(std::string(program) + std::string(11 - std::strlen(program), ' ') + "built"), std::string::npos)
        << line;
    EXPECT_TRUE(ws_.exists(std::string(program) + ".PRG"));
  }
  const std::string printed = ws_.read("PRINTER.PRN");
  EXPECT_NE(printed.find("GENERATION LISTING  System: SHOP"), std::string::npos) << printed;
  EXPECT_NE(printed.find("ORDRPT     built            ORDRPT.PRG ("), std::string::npos) << printed;
  EXPECT_NE(printed.find("SHOP: 6 programs: 6 built\r\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.back(), '\f');
  // The command says the same afterwards: nothing to build.
  EXPECT_EQ(runBuild("SHOP"), 0);
  EXPECT_NE(ws_.read("out.txt").find("SHOP: 6 programs up to date, nothing built"), std::string::npos);
}

TEST_F(MenuProgramsTest, BuildrShowsTheFaultsOfTheErrorListingAndSaysWhatIsWrong) {
  nlohmann::json faulty = nlohmann::json::parse(ws_.read("data/CUSTPRG.json"));
  faulty["program_name"] = "FAULTY";
  faulty["screens"][0]["name"] = "NOSCR";
  ws_.write("data/FAULTY.json", faulty.dump(2));
  RunResult r = fromMenu("h",
                         "\"NOSYS\" <Enter> <snap> \"SHOP\" <Enter> \"NOPROG\" <Enter> <snap> "
                         "\"FAULTY\" <Enter> \"S\" <Enter> <snap> <Enter> <Esc> <Esc> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  EXPECT_TRUE(anyShows(r, "System file not found")) << r.dump;
  EXPECT_TRUE(anyShows(r, "Program NOPROG not found in system SHOP")) << r.dump;
  const Screen listing = snaps(r).at(2);
  EXPECT_TRUE(listing.contains("FAULTY     faults           FAULTY.PRG (")) << r.dump;
  EXPECT_TRUE(listing.contains("    data/FAULTY.GEN:")) << r.dump;
  EXPECT_TRUE(listing.contains("      SCREEN LAYOUT NOSCR.SD NOT FOUND")) << r.dump;
  EXPECT_TRUE(listing.contains("SHOP: 1 program: 1 faults"));
}

TEST_F(MenuProgramsTest, BuildrLeavesASystemHeldByAnotherSessionAlone) {
  console::FileHold other;
  ASSERT_TRUE(other.take(ws_.path("data/SHOP.ZM")));
  ASSERT_TRUE(other.held());
  RunResult r = fromMenu("h", "\"SHOP\" <Enter> \"*\" <Enter> <snap> <Esc> <Esc> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  EXPECT_TRUE(anyShows(r, "data/SHOP.ZM is in use by another program (a DICTMT session or another build)")) << r.dump;
  EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
  other.release();
  EXPECT_EQ(runBuild("SHOP"), 0) << ws_.read("out.txt");
}

TEST_F(MenuProgramsTest, SetupaChangesTheDialectAndTheNextBuildWritesFoxBase) {
  const std::string before = ws_.read("FD01");
  RunResult r = fromMenu("a", "<snap> " + kToDialect + "\"F\" <Enter> <snap> \"S\" <Enter> <snap> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  const std::vector<Screen> s = snaps(r);
  ASSERT_EQ(s.size(), 3u) << r.dump;
  EXPECT_TRUE(s[0].contains("SYSTEM CONFIGURATION"));
  EXPECT_TRUE(s[0].contains("Dialect (C or F)             : C   Clipper family [CLIPPER]")) << r.dump;
  EXPECT_TRUE(s[1].contains("Dialect (C or F)             : F   FoxBASE [FOXBASE]")) << r.dump;
  EXPECT_TRUE(s[1].contains("Save, Amend or Leave without saving (S/A/L)"));
  EXPECT_TRUE(anyShows(r, "Every program reads it at its next start"));
  // Back in the menu, whose banner follows the file.
  EXPECT_TRUE(s[2].contains("[FOXBASE]")) << r.dump;
  EXPECT_EQ(fd01Line(14), "F");
  std::string expected = before;
  expected.replace(expected.size() - 3, 1, "F");
  EXPECT_EQ(ws_.read("FD01"), expected);
  EXPECT_FALSE(ws_.exists("FD01.new"));

  ASSERT_EQ(runBuild("SHOP"), 0) << ws_.read("out.txt");
  const std::string program = ws_.read("CUSTPRG.PRG");
  EXPECT_NE(program.find("PROCEDURE f_seekrec"), std::string::npos);
  EXPECT_EQ(program.find(".NTX"), std::string::npos);
}

TEST_F(MenuProgramsTest, SetupaChecksEachValueAsItIsTyped) {
  ws_.write("plain", "not a directory");
  struct Case {
    const char* keys;  // from the data directory
    const char* says;
  } cases[] = {
      {"\"plain\" <Enter>", "plain is a file, not a directory"},
      {"<Enter> \"2SHOP\" <Enter>", "First character cannot be a number"},
      {"<Enter> <Enter> \"310490\" <Enter>", "31/04/1990 : Invalid date"},
      {"<Enter> <Enter> <Enter> <Enter> <Enter> \"0\" <Enter>", "Between 1 and 9999"},
      {"<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> \"a\\\"b\" <Enter>", "A set-up text cannot hold a double quote"},
      {"<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> \"16\" <Enter>",
       "Between 0 and 15"},
      {"<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> \"7\" <Enter>",
       "Foreground and background are one colour: nothing would show"},
      {"<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> \"X\" <Enter>",
       "C for Clipper or F for FoxBASE"},
  };
  const std::string before = ws_.read("FD01");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // After the message the same field is typed again; Esc goes back field
    // by field to the question, where it leaves FD01 as it was, and ends
    // the session in the menu.
    std::string escapes;
    for (int i = 0; i < 15; ++i) escapes += " <Esc>";
    RunResult r = fromMenu("a", std::string(c.keys) + " <snap>" + escapes);
    ASSERT_EQ(r.status, 0) << r.err << r.dump;
    EXPECT_TRUE(anyShows(r, c.says)) << r.dump;
    EXPECT_EQ(ws_.read("FD01"), before);
  }
}

TEST_F(MenuProgramsTest, SetupaMakesAMissingDataDirectoryWhenAskedAndIsHeldWhileOpen) {
  RunResult r = fromMenu("a", "\"newdata\" <Enter> <snap> \"Y\" <Enter> " + std::string("<Enter> <Enter> <Enter> <Enter> "
                              "<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> \"S\" <Enter> \"x\""));
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  EXPECT_TRUE(snaps(r).at(0).contains("newdata/ does not exist: make it (Y/N)")) << r.dump;
  EXPECT_TRUE(fs::is_directory(ws_.path("newdata")));
  EXPECT_EQ(fd01Line(1), "newdata/");

  console::FileHold other;
  ASSERT_TRUE(other.take(ws_.path("FD01")));
  const std::string before = ws_.read("FD01");
  RunResult held = fromMenu("a", "<snap> \"x\"");
  ASSERT_EQ(held.status, 0) << held.err << held.dump;
  EXPECT_TRUE(anyShows(held, "FD01 is in use by another program (System Configuration in another session)"))
      << held.dump;
  EXPECT_EQ(ws_.read("FD01"), before);
}

}  // namespace
}  // namespace zelmir::e2e
