// STMTED's screen selection and field lists, end to end.
#include <filesystem>

#include "dictionary/screen_layout.h"
#include "tests/e2e/stmted_fixture.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// n fields cycling through the system's four.
std::vector<std::string> fieldNames(int n) {
  static const char* names[] = {"CODE", "NAME", "CITY", "QTY"};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(names[i % 4]);
  return out;
}

// The cursor's row on a screen ("cursor R,C ...").
int cursorRow(const Screen& s) { return std::stoi(s.cursor.substr(s.cursor.find(' ') + 1)); }

TEST_F(StmtedTest, MissingFilesAreNamedAndEscLeavesForTheMenu) {
  define({{"screens", {screen("CUSTSCR", {"CODE"})}}});
  fs::copy_file(ws_.path("data/CUSTSCR.SD"), ws_.path("data/HALF.SD"));
  const RunResult r = run("\"NONE\" <Enter> <snap> \"HALF\" <Enter> <snap> <Esc> <snap>");
  const auto& s = r.screens;
  EXPECT_TRUE(shows(r, "Screen layout does not exist"));
  EXPECT_TRUE(shows(r, "Screen layout found but not the field definition file"));
  // The name typed before stays in the field after a message.
  bool kept = false;
  for (const Screen& screen : s) kept |= screen.text(9, 36, 4) == "HALF";
  EXPECT_TRUE(kept);
  EXPECT_TRUE(lastOf(r).contains("D. Screen Processing")) << r.dump;
  EXPECT_FALSE(ws_.exists("data/NONE.VP"));
}

TEST_F(StmtedTest, PickListChoosesAScreen) {
  define({{"screens", {screen("AAA", {"CODE"}), screen("BBB", {"NAME"})}}});
  const RunResult r = run("<Enter> <snap> <Down> <Enter> <snap>");
  const auto& first = r.screens.at(0);
  EXPECT_TRUE(first.contains("AAA       AAA screen"));  // the description beside the name
  EXPECT_TRUE(first.contains("BBB"));
  EXPECT_EQ(r.screens.at(1).text(9, 36, 3), "BBB");
  EXPECT_TRUE(r.screens.at(1).contains("Proceed with this screen, yes, no or print"));
}

TEST_F(StmtedTest, AScreenWithoutSystemOpensAndItsChecksSayWhy) {
  json s = screen("LONE", {"CODE"});
  s["system"] = "";
  s["system_description"] = "";
  define({{"screens", {s}}});
  const RunResult r = run(openScreen("LONE") + "<Right> <Down> " +
                          typeLines({"x = ~CODE~"}) + "<Esc> " + typeLines({"x = ~~ + 1"}) +
                          "<Enter> <snap>");
  EXPECT_TRUE(shows(r, "No system has been associated with this screen")) << r.dump;
  EXPECT_EQ(lines("LONE", 1), (std::vector<std::string>{"#BEFORE", "x = ~~ + 1"}));
}

TEST_F(StmtedTest, NoEditFieldsGoesToTheDisplayList) {
  json s = screen("SHOWN", {"CODE", "NAME"});
  for (auto& f : s["fields"]) f["input"] = "N";
  define({{"screens", {s}}});
  const RunResult r = run(openScreen("SHOWN") + "<snap> <Enter> <snap>");
  EXPECT_TRUE(shows(r, "No edit fields")) << r.dump;
  std::vector<Screen> snaps;
  for (const Screen& x : r.screens)
    if (x.kind == "snap") snaps.push_back(x);
  ASSERT_GE(snaps.size(), 2u);
  const Screen& display = snaps[0];
  EXPECT_TRUE(display.contains("SCREEN PROCESSING - DISPLAY"));
  EXPECT_TRUE(display.contains("NAME"));
  EXPECT_TRUE(display.contains("to return to screen selection"));
  // Return on the DISPLAY list closes the screen: back at the selection.
  EXPECT_TRUE(snaps[1].contains("Enter the name of a previously defined screen"));
}

TEST_F(StmtedTest, AScreenWithoutFieldsSaysSoBeforeTheSelectionComesBack) {
  define({{"screens", {screen("EMPTY", {})}}});
  const RunResult r = run(openScreen("EMPTY") + "<snap>");
  EXPECT_TRUE(shows(r, "No edit fields")) << r.dump;
  // The message is on the screen while its four seconds run.
  bool waited = false;
  for (const Screen& s : r.screens)
    waited |= s.kind == "wait" && s.contains("No display fields");
  EXPECT_TRUE(waited) << r.dump;
  EXPECT_TRUE(lastOf(r).contains("Enter the name of a previously defined screen"));
  EXPECT_NE(lastOf(r).text(9, 36, 5), "EMPTY");  // back from a screen: the field starts empty
}

TEST_F(StmtedTest, EndOnFourteenAndTwelveEntries) {
  define({{"screens", {screen("FOURTEEN", fieldNames(14)), screen("TWELVE", fieldNames(12))}}});
  const RunResult r = run(openScreen("FOURTEEN") + "<End> <snap> <Esc> " + openScreen("TWELVE") +
                          "<End> <snap>");
  std::vector<Screen> snaps;
  for (const Screen& x : r.screens)
    if (x.kind == "snap") snaps.push_back(x);
  ASSERT_GE(snaps.size(), 2u) << r.dump;
  // 14 entries: entries 2..14 on rows 9..21, the cursor on row 13 of the page.
  EXPECT_EQ(snaps[0].text(9, 24, 4), "NAME");   // entry 2
  EXPECT_EQ(snaps[0].text(21, 24, 4), "NAME");  // entry 14
  EXPECT_EQ(snaps[0].text(22, 24, 4), "    ");
  EXPECT_EQ(cursorRow(snaps[0]), 21);
  // 12 entries: the first page, the cursor on entry 12.
  EXPECT_EQ(snaps[1].text(9, 24, 4), "CODE");
  EXPECT_EQ(cursorRow(snaps[1]), 20);
}

TEST_F(StmtedTest, PageDownThenUpComesBackOneEntryEarly) {
  json s = screen("LONG", fieldNames(30));
  define({{"screens", {s}}});
  // Entry k shows the name of field (k - 1) % 4; the field numbers tell them
  // apart in the description column, so mark the top by its row text.
  const RunResult r = run(openScreen("LONG") + "<PgDn> <PgDn> <snap> <PgUp> <snap>");
  std::vector<Screen> snaps;
  for (const Screen& x : r.screens)
    if (x.kind == "snap") snaps.push_back(x);
  ASSERT_GE(snaps.size(), 2u) << r.dump;
  // Top 23 after two PgDn (1 + 11 + 11): entry 23 is field CITY.
  EXPECT_EQ(snaps[0].text(9, 24, 4), "CITY");
  // PgUp goes back 12, to entry 11: CITY again, but entry 12 (QTY) follows.
  EXPECT_EQ(snaps[1].text(9, 24, 4), "CITY");
  EXPECT_EQ(snaps[1].text(10, 24, 3), "QTY");
  EXPECT_EQ(snaps[0].text(10, 24, 3), "QTY");
  // Entries 23..30 fill rows 9..16 only.
  EXPECT_EQ(snaps[0].text(17, 24, 4), "    ");
  EXPECT_NE(snaps[1].text(22, 24, 4), "    ");
}

TEST_F(StmtedTest, MoreThanAHundredFieldsListTheFirstHundred) {
  define({{"screens", {screen("BIG", {"CODE"})}}});
  dictionary::ScreenLayout layout;
  ASSERT_EQ(dictionary::readScreenLayout(ws_.path("data/BIG.SD"), layout),
            dictionary::LayoutReadStatus::kOk);
  while (layout.fields.size() < 101) layout.fields.push_back(layout.fields[0]);
  dictionary::writeScreenLayout(ws_.path("data/BIG.SD"), layout);
  const RunResult r = run(openScreen("BIG") + "<End> <snap>");
  EXPECT_TRUE(shows(r, "more than 100 fields: the first 100 are listed")) << r.dump;
  // End on 100 entries: top 88, the cursor on row 13 of the page.
  EXPECT_EQ(cursorRow(lastOf(r)), 21);
}

}  // namespace
}  // namespace zelmir::e2e

namespace zelmir::e2e {
namespace {

TEST_F(StmtedTest, AMissingSystemFileEndsInTheIsamReport) {
  json s = screen("ORPHAN", {"CODE"});
  s["system"] = "GONE";
  define({{"screens", {s}}});
  const RunResult r = run(openScreen("ORPHAN") + "<Enter> <snap>");
  EXPECT_TRUE(shows(r, "ISAM ERROR - ")) << r.dump;
  EXPECT_TRUE(lastOf(r).contains("D. Screen Processing")) << r.dump << r.err;
}

TEST_F(StmtedTest, AProcessFileThatCannotBeCreatedIsReported) {
  define({{"screens", {screen("NOVP", {"CODE"})}}});
  std::filesystem::remove(ws_.path("data/NOVP.VP"));
  std::filesystem::create_directory(ws_.path("data/NOVP.VP"));
  const RunResult r = run(openScreen("NOVP") + "<snap>");
  EXPECT_TRUE(shows(r, "Unable to open process file")) << r.dump;
  EXPECT_TRUE(lastOf(r).contains("Enter the name of a previously defined screen"));
}

// A workspace file that cannot be read is named on the error screen, and
// one far larger than its few lines is refused before it is read whole.
TEST_F(StmtedTest, TheErrorScreenNamesTheWorkspaceFileThatCannotBeRead) {
  define({{"screens", {screen("CUSTSCR", {"CODE"})}}});
  const std::string fd01 = ws_.read("FD01"), table = ws_.read("TABLE.KYS"), keys = ws_.read("SCREEN.KYS");
  std::string badFd01 = fd01;  // line 4 is a number
  size_t line4 = 0;
  for (int i = 0; i < 3; ++i) line4 = badFd01.find('\n', line4) + 1;
  badFd01.insert(line4, "abc");
  struct Case {
    const char* file;
    std::string text;
    const char* description;
  };
  const Case cases[] = {
      {"FD01", badFd01, "Type mismatch"},
      {"FD01", fd01 + std::string(70000, ' ') + "\r\n", "Path/File access error"},
      {"TABLE.KYS", table.substr(0, table.find('\n') + 1), "Input past end of file"},
      {"SCREEN.KYS", "\x01\r\n|\r\n", "Illegal function call"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.description);
    ws_.write("FD01", fd01);
    ws_.write("TABLE.KYS", table);
    ws_.write("SCREEN.KYS", keys);
    ws_.write(c.file, c.text);
    const RunResult r = run("<snap>");
    ASSERT_FALSE(r.screens.empty()) << r.err;
    const Screen& error = r.screens.front();
    EXPECT_EQ(error.text(7, 3, 41), " A Run-Time Error Has Occurred in ZELMIR ") << r.dump;
    EXPECT_EQ(error.text(11, 6, std::string(c.description).size()), c.description) << r.dump;
    EXPECT_EQ(error.text(12, 3, 9 + std::string(c.file).size()), std::string(" In file ") + c.file) << r.dump;
  }
}

}  // namespace
}  // namespace zelmir::e2e
