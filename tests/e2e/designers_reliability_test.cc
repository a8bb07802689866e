// The designers' saves are all or nothing: a screen or a program saved and
// killed at any moment leaves, once the next writer has started, the
// export of the old files or of the new ones, never a mix (a layout of the
// new drawing with the old field definitions, a request without its
// section file).
#include <filesystem>
#include <iostream>

#include "tests/e2e/designers_fixture.h"
#include "tests/e2e/reliability_fixture.h"
#include "zmdefs/writer.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class DesignersKillTest : public DesignersTest {
 protected:
  void keep(const std::vector<std::string>& names) {
    kept_ = names;
    for (const std::string& n : names)
      if (ws_.exists("data/" + n)) copyOrlaFile(ws_.path("data/" + n), ws_.path(n + ".orig"));
  }
  void reset() const {
    for (const auto& e : fs::directory_iterator(ws_.path("data")))
      if (e.path().extension() == ".new" || e.path().filename() == ".zmdefs-journal") fs::remove(e.path());
    for (const std::string& n : kept_) {
      if (ws_.exists(n + ".orig")) copyOrlaFile(ws_.path(n + ".orig"), ws_.path("data/" + n));
      else fs::remove(ws_.path("data/" + n));
    }
  }
  // The export once the next writer has finished what a killed one committed
  // (the test runs elsewhere than the killed program did), with its notes: a
  // statement of a field the screen no longer has is a mix the text hides.
  std::string settled(std::vector<std::string>& notes) const {
    EXPECT_EQ(tools::completeInterruptedWrite(ws_.path("data")), "");
    return exported(ws_, &notes);
  }
  // Kills the program on the keys in `rounds` runs; each leaves the old or the new export.
  // `savedShows` is a text the export of the whole run's save holds.
  void killSaves(const std::string& program, const std::string& keys, const std::string& what,
                 const std::string& savedShows) {
    const std::string before = exported(ws_);
    const long micros = wholeRunMicros(ws_, programPath(program), keys);
    const std::string after = exported(ws_);
    ASSERT_NE(after.find(savedShows), std::string::npos) << "the whole run did not save: " << after;
    std::mt19937 rng(33);
    const int rounds = soakScaled(10, 150);
    int old = 0, saved = 0;
    const int torn = killRounds(ws_, programPath(program), keys, micros, rounds, rng, [this] { reset(); },
                                [&](int round) {
      std::vector<std::string> notes;
      const std::string now = settled(notes);
      const bool whole = notes.empty() && (now == before || now == after);
      old += whole && now == before;
      saved += whole && now == after;
      EXPECT_TRUE(whole) << "round " << round << ": " << ::testing::PrintToString(notes) << "\n" << now;
      return whole;
    });
    EXPECT_EQ(torn, 0);
    std::cout << rounds << " " << what << " killed; " << old << " left as they were, " << saved
              << " saved whole; " << torn << " torn\n";
  }
  std::vector<std::string> kept_;
};

TEST_F(DesignersKillTest, AKilledScreenSaveLeavesTheOldScreenOrTheNewOne) {
  json screen = readmeScreen();
  screen["statements"] = {{{"field", 2}, {"process", "EDIT"}, {"lines", {"#AFTER", "~TITLE~ = UPPER(~TITLE~)"}}},
                          {{"field", 3}, {"process", "EDIT"}, {"lines", {"#BEFORE", "x = 1"}}}};
  ASSERT_EQ(apply({{"screens", {screen}}}, ws_), "");
  keep({"BOOKSCR.SD", "BOOKSCR.FD", "BOOKSCR.VP"});
  // TITLE removed (its statements go), a double box drawn round the rest.
  killSaves("laydes",
            "\"BOOKSCR\" <Enter> \"Y\" <Enter> <Down> <Down> <Down> <Down> <Right> <Right> <Right> <Right> "
            "<Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> <Del> "
            "<PgUp> <Home> <F7> <Down> <Down> <Down> <Down> <Down> <Down> <Down> <End> <F7> <F10> \"Y\" <Enter> "
            "<Esc> <Esc>",
            "screen saves", "\u2554\u2550");
}

TEST_F(DesignersKillTest, AKilledProgramSaveLeavesTheOldProgramOrTheNewOne) {
  json program = readmeProgram();
  program["sections"] = {{"3", {"STORE 1 TO x"}}};
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}, {"programs", {program}}}, ws_), "");
  keep({"BOOKS.json", "BOOKS.P3", "PROGDEF"});
  // A new prefix and a second line in section 3: the request and the section file change together.
  killSaves("moddes",
            "\"BOOKS\" <Enter> <Enter> \"bo\" <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> "
            "<Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> "
            "\"P\" <Enter> \"3\" <Enter> <Down> <Right> \"STORE 2 TO y\" <Enter> <Enter> <Esc> "
            "\"S\" <Enter> <Esc>",
            "program saves", "\"STORE 2 TO y\"");
}

}  // namespace
}  // namespace zelmir::e2e
