// The main menu, the hand-over to another program, the run-time error
// screen and the two key dialogs, each driven through a key script.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

class MenuTest : public ::testing::Test {
 protected:
  RunResult runMenu(const std::string& keys, const std::map<std::string, std::string>& env = {}) {
    return ws_.run(programPath("zelmir"), keys, env);
  }
  // Puts the stub program into the workspace under the given file name.
  void installStub(const std::string& file) {
    fs::copy_file(programPath("stub_program"), ws_.path(file), fs::copy_options::overwrite_existing);
  }
  Workspace ws_;
};

// The row a menu entry's bar stands on is reverse video from one column left
// of the entry, 34 columns wide.
bool barOn(const Screen& s, int row, int col) {
  for (int c = col - 1; c < col - 1 + 34; ++c)
    if (s.videoAt(row, c) != 'R') return false;
  return s.videoAt(row, col - 2) != 'R' && s.videoAt(row, col + 33) != 'R';
}

TEST_F(MenuTest, LayoutHasTheBoxDividerHeadingAndEntries) {
  RunResult r = runMenu("<snap> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(r.screens.empty());
  const Screen& s = r.screens.front();
  EXPECT_EQ(s.cell(6, 5), "╔");
  EXPECT_EQ(s.cell(6, 75), "╗");
  EXPECT_EQ(s.cell(16, 5), "╚");
  EXPECT_EQ(s.cell(16, 75), "╝");
  EXPECT_EQ(s.cell(6, 40), "╦");
  EXPECT_EQ(s.cell(16, 40), "╩");
  for (int row = 7; row <= 15; ++row) EXPECT_EQ(s.cell(row, 40), "║") << row;
  EXPECT_EQ(s.row(1).substr(0, 7), "   Date");
  EXPECT_EQ(s.row(1).substr(73, 4), "Time");
  EXPECT_EQ(s.row(2).substr(71, 8), "12:00:00");
  EXPECT_NE(s.row(3).find("ZELMIR·DB [CLIPPER] - ZELMIR Development System"), std::string::npos);
  EXPECT_EQ(s.videoAt(3, 20), 'B');
  struct Entry { int row, col; const char* text; };
  const Entry entries[] = {{7, 7, "A. System Configuration"}, {9, 7, "B. System-Database-Field Def."},
                           {12, 7, "D. Screen Processing"},  {15, 7, "F. Report Processing"},
                           {8, 42, "H. Generate/Compile a Program"}, {14, 42, "X. End Session"}};
  for (const auto& e : entries) {
    std::string text = e.text;
    // Columns count characters; the rows hold box glyphs of several bytes before column 42.
    EXPECT_NE(s.row(e.row).find(text), std::string::npos) << text;
    EXPECT_EQ(s.cell(e.row, e.col), text.substr(0, 1)) << text;
  }
  EXPECT_TRUE(barOn(s, 7, 7));
}

TEST_F(MenuTest, BarWrapsAroundAndHomeEndJump) {
  RunResult r = runMenu("<Up> <snap> <Down> <snap> <End> <snap> <Home> <snap> <Down> <Down> <snap> <Esc>");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.screens.size(), 5u);
  EXPECT_TRUE(barOn(r.screens[0], 14, 42));  // Up on the first entry: X. End Session
  EXPECT_TRUE(barOn(r.screens[1], 7, 7));    // Down on it: back to the first
  EXPECT_TRUE(barOn(r.screens[2], 14, 42));
  EXPECT_TRUE(barOn(r.screens[3], 7, 7));
  EXPECT_TRUE(barOn(r.screens[4], 11, 7));   // third entry: C.
}

TEST_F(MenuTest, EndingTheSessionLeavesTheBatchFileAndNoParameterFile) {
  for (const char* keys : {"\"x\"", "\"X\"", "<Esc>", "<End> <Enter>"}) {
    ws_.write("ZELMIR1.BAT", "OLD\r\n");
    ws_.write("qxf.$$$", "params");
    RunResult r = runMenu(keys);
    EXPECT_EQ(r.status, 0) << keys << r.err;
    EXPECT_EQ(ws_.read("ZELMIR1.BAT"), "ZELMIR3\r\n") << keys;
    EXPECT_FALSE(ws_.exists("qxf.$$$")) << keys;
  }
}

// Without ZELMIR1.BAT the launcher cannot go on: a batch file that cannot be
// written is a run-time error that leads back to the menu, not a quiet end.
TEST_F(MenuTest, UnwritableBatchFileIsARunTimeError) {
  fs::create_directories(ws_.path("ZELMIR1.BAT"));
  RunResult r = runMenu("\"x\" <snap> \"q\" <snap>");
  EXPECT_EQ(r.status, 3) << r.err;  // the script ran out in the menu again
  ASSERT_GE(r.screens.size(), 2u) << r.dump;
  EXPECT_EQ(r.screens[0].text(11, 6, 22), "Path/File access error");
  EXPECT_TRUE(barOn(r.screens[1], 7, 7));
}

TEST_F(MenuTest, MenuDeletesHandOverFilesOnEntry) {
  ws_.write("ZELMIR1.BAT", "OLD\r\n");
  ws_.write("QXF.$$$", "params");  // any case of the name
  RunResult r = runMenu("<snap>");
  EXPECT_EQ(r.status, 3);  // the script ran out in the menu
  EXPECT_FALSE(ws_.exists("ZELMIR1.BAT"));
  EXPECT_FALSE(ws_.exists("QXF.$$$"));
}

// An option whose program is not on the disk says what stands in for it,
// with the README's section, above the spec's message.
TEST_F(MenuTest, ProgramNotFoundShowsTimedMessageAndMenuStays) {
  struct Case {
    const char* key;
    int row, col;
    const char* instead;
  } cases[] = {
      {"e", 14, 7, "Reports: \"reports\" of a zmdefs description (README: The zmdefs description)"},
      {"j", 12, 42, "Statement library: the *.ltC and *.ltF texts (README: The statement language)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RunResult r = runMenu(std::string("\"") + c.key + "\" <snap> \"x\"");
    ASSERT_EQ(r.status, 0) << r.err;
    bool shown = false;
    for (const Screen& s : r.screens)
      if (s.kind == "wait" && s.row(25).find("Selection not found on current ZELMIR disk") != std::string::npos &&
          s.row(24).find(c.instead) != std::string::npos)
        shown = true;
    EXPECT_TRUE(shown) << r.dump;
    const Screen& after = r.screens.back();
    EXPECT_TRUE(barOn(after, c.row, c.col));  // the menu is back with the option chosen
    EXPECT_EQ(after.row(25).find("Selection"), std::string::npos);
    EXPECT_EQ(after.row(24).find("README"), std::string::npos);
  }
}

TEST_F(MenuTest, ChosenProgramStartsAndTheScriptGoesOnThere) {
  installStub("dictmt");
  RunResult r = runMenu("\"b\" <snap> <Esc> <snap> \"x\"", {{"STUB_NAME", "DICTMT"}});
  ASSERT_EQ(r.status, 0) << r.err << r.dump;
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_NE(r.screens[0].row(5).find("STUB PROGRAM"), std::string::npos);
  EXPECT_TRUE(barOn(r.screens[1], 7, 7));  // the stub ends in the main menu
  EXPECT_EQ(ws_.read("ZELMIR1.BAT"), "ZELMIR3\r\n");
}

TEST_F(MenuTest, ProgramsAreFoundThroughZmrun) {
  fs::create_directories(ws_.path("progs"));
  fs::copy_file(programPath("stub_program"), ws_.path("progs/stmted"));
  RunResult r = runMenu("\"d\" <snap> <Esc> \"x\"", {{"STUB_NAME", "STMTED"}, {"ZMRUN", "/nonexistent;" + ws_.path("progs")}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.screens.at(0).row(5).find("STUB PROGRAM"), std::string::npos);
}

TEST_F(MenuTest, ChoosingTheRunningProgramStartsItAgain) {
  installStub("dictmt");
  RunResult r = ws_.run(ws_.path("dictmt"), "<Esc> <snap> \"b\" <snap> <Esc> \"x\"", {{"STUB_NAME", "DICTMT"}});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_TRUE(barOn(r.screens[0], 7, 7));
  EXPECT_NE(r.screens[1].row(5).find("STUB PROGRAM"), std::string::npos);
}

TEST_F(MenuTest, ErrorScreenTogglesWithSpaceThenReturnsToTheMenu) {
  installStub("dictmt");
  RunResult r = ws_.run(ws_.path("dictmt"), "<snap> \" \" <snap> \" \" <snap> \"q\" <snap> \"x\"",
                        {{"STUB_ERROR", "53"}});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.screens.size(), 4u);
  const Screen& error = r.screens[0];
  EXPECT_EQ(error.text(7, 3, 41), " A Run-Time Error Has Occurred in ZELMIR ");
  EXPECT_EQ(error.videoAt(7, 3), 'R');
  EXPECT_NE(error.row(9).find(" The error is in line 1234 of program DICTMT"), std::string::npos);
  EXPECT_EQ(error.text(11, 6, 14), "File not found");
  EXPECT_EQ(error.cell(6, 2), "╔");
  EXPECT_EQ(error.cell(20, 79), "╝");
  EXPECT_NE(r.screens[1].row(5).find("STUB PROGRAM"), std::string::npos);  // the screen as it was
  EXPECT_EQ(r.screens[1].row(7).find("Run-Time"), std::string::npos);
  EXPECT_EQ(r.screens[2].rows, error.rows);                                   // and the report again
  EXPECT_TRUE(barOn(r.screens[3], 7, 7));                                     // then the main menu
}

TEST_F(MenuTest, OutOfMemoryEndsTheWorkWithTheBatchFile) {
  installStub("dictmt");
  for (const char* number : {"7", "14"}) {
    fs::remove(ws_.path("ZELMIR1.BAT"));
    RunResult r = ws_.run(ws_.path("dictmt"), "<snap> \"q\"", {{"STUB_ERROR", number}});
    EXPECT_EQ(r.status, 1) << number;
    EXPECT_EQ(ws_.read("ZELMIR1.BAT"), "ZELMIR3\r\n") << number;
    EXPECT_NE(r.screens.at(0).row(11).find(number[0] == '7' ? "Out of memory" : "Out of string space"),
              std::string::npos);
  }
}

TEST_F(MenuTest, InterruptKeyTwiceEndsWithoutBatchFile) {
  installStub("dictmt");
  RunResult r = ws_.run(ws_.path("dictmt"), "<Alt-X> <snap> <Alt-X>");
  EXPECT_EQ(r.status, 0) << r.err;
  ASSERT_FALSE(r.screens.empty());
  EXPECT_EQ(r.screens[0].row(1).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(r.screens[0].row(2).substr(0, 37), "YOU HAVE PRESSED THE INTERRUPT KEY!!!");
  EXPECT_EQ(r.screens[0].row(8).substr(0, 51), "b) PRESS ANY OTHER KEY TO CONTINUE WITH THE PROGRAM");
  EXPECT_FALSE(ws_.exists("ZELMIR1.BAT"));
}

TEST_F(MenuTest, InterruptKeyThenAnotherKeyGoesOnWithTheScreenUnchanged) {
  installStub("dictmt");
  RunResult r = ws_.run(ws_.path("dictmt"), "<snap> <Alt-X> \"q\" <snap> <Esc> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.screens.size(), 2u);
  EXPECT_EQ(r.screens[0].rows, r.screens[1].rows);
  EXPECT_EQ(r.screens[0].cursor, r.screens[1].cursor);
}

TEST_F(MenuTest, CommandProcessorKeyRunsTheShellAndRestoresTheScreen) {
  installStub("dictmt");
  ws_.write("shell.sh", "#!/bin/sh\necho ran > shell-ran\n");
  chmod(ws_.path("shell.sh").c_str(), 0755);
  RunResult r = ws_.run(ws_.path("dictmt"), "<snap> <Alt-S> <snap> <Alt-S> <snap> <Alt-S> \"z\" <snap> <Esc> \"x\"",
                        {{"SHELL", ws_.path("shell.sh")}});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_GE(r.screens.size(), 4u);
  EXPECT_EQ(r.screens[1].row(2).substr(0, 55), "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!");
  EXPECT_EQ(r.screens[1].contains("TO RETURN TO THE CURRENT PROGRAM"), false);  // its last line waits for the shell
  EXPECT_EQ(ws_.read("shell-ran"), "ran\n");
  EXPECT_EQ(r.screens[2].rows, r.screens[0].rows);  // back at the same prompt
  EXPECT_EQ(r.screens[2].cursor, r.screens[0].cursor);
  EXPECT_EQ(r.screens[3].rows, r.screens[0].rows);  // another key: no shell, nothing changed
}

TEST_F(MenuTest, MissingConfigurationIsARunTimeError) {
  // A configuration that ends early is a run-time error of the start-up.
  ws_.write("FD01", "data/\r\n\r\n01/01/2027\r\n");
  RunResult r = runMenu("<snap> \"q\" \"x\"");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.screens.at(0).text(11, 6, 22), "Input past end of file");
}

// An empty field delimiter in SCREEN.KYS is refused at the start of every
// program that reads statements, as CFORGE refuses it.
TEST_F(MenuTest, AnEmptyDelimiterInScreenKysIsARunTimeError) {
  ws_.write("SCREEN.KYS", "#\r\n\r\n");
  for (const char* program : {"dictmt", "stmted"}) {
    RunResult r = ws_.run(programPath(program), "<snap> \"q\" \"x\"");
    ASSERT_FALSE(r.screens.empty()) << program << r.err;
    EXPECT_EQ(r.screens.at(0).text(11, 6, 21), "Illegal function call") << program;
  }
}

// Outside a workspace (or in one without its key table) nothing starts and
// nothing is written: one line names the file, the directory and the way
// to make a workspace.
TEST_F(MenuTest, MissingWorkspaceFilesAreNamedBeforeAnythingStarts) {
  const struct {
    const char* file;
    std::string program;
    std::string advice;
  } cases[] = {
      {"FD01", programPath("zelmir"), ": not a ZELMIR workspace (make one with: zelmir init DIR)"},
      {"TABLE.KYS", programPath("zelmir"), " (renew the installation files with: zelmir init DIR --force)"},
      {"FD01", programPath("dictmt"), ": not a ZELMIR workspace (make one with: zelmir init DIR)"},
  };
  for (const auto& c : cases) {
    const std::string kept = ws_.read(c.file);
    fs::remove(ws_.path(c.file));
    RunResult r = ws_.run(c.program, "<snap> \"x\"");
    const std::string name = fs::path(c.program).filename().string();
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, name + ": " + c.file + " not found in " + fs::canonical(ws_.dir()).string() +
                         c.advice + "\n");
    EXPECT_TRUE(r.screens.empty()) << name;
    EXPECT_FALSE(ws_.exists("ZELMIR1.BAT")) << name;
    ws_.write(c.file, kept);
  }
}

}  // namespace
}  // namespace zelmir::e2e

namespace zelmir::e2e {
namespace {

TEST(LauncherTest, UnknownArgumentsAreRefusedWithTheUsage) {
  Workspace ws;
  // An unknown option gets the usage; an unknown command is named.
  for (const auto& [arg, said] : {std::pair{"--kyes", "usage:\n  zelmir"},
                                  std::pair{"bogus", "zelmir: unknown command 'bogus'"}}) {
    RunResult r = ws.run(programPath("zelmir"), "<snap>", {}, {arg});
    EXPECT_EQ(r.status, 1) << arg;
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_TRUE(r.screens.empty()) << arg;  // the menu never started
  }
}

// A workspace made with a working date keeps it on FD01's third line; a date
// that is no day is refused and makes nothing.
TEST(LauncherTest, InitTakesTheWorkingDateItIsGiven) {
  Workspace ws;
  struct Case {
    const char* date;
    int status;
  };
  int n = 0;
  for (const Case& c : {Case{"29/02/2028", 0}, Case{"29/02/2027", 1}, Case{"1/1/2027", 1}, Case{"31/13/2027", 1}}) {
    const std::string dir = ws.path("ws" + std::to_string(++n));
    const std::string cmd = "'" + programPath("zelmir") + "' init '" + dir + "' --date '" + c.date + "' 2>" +
                            ws.path("init.err") + " >/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.date;
    if (c.status == 0) {
      std::ifstream in(dir + "/FD01", std::ios::binary);
      const std::string fd01((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(fd01.find(std::string("\r\n") + c.date + "\r\n"), std::string::npos) << c.date;
    } else {
      EXPECT_NE(ws.read("init.err").find("DD/MM/YYYY"), std::string::npos) << c.date;
      EXPECT_FALSE(std::filesystem::exists(dir)) << c.date;
    }
  }
}

}  // namespace
}  // namespace zelmir::e2e
