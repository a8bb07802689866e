// STMTED's statement editor end to end: loading and saving the .VP file,
// the line keys, the statement check, block files, a saved statement
// translated by CFORGE and listed by `zelmir check`; the screens edited go
// round the export.
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/e2e/stmted_fixture.h"

namespace zelmir::e2e {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

json statementsOf(int field, const Lines& lines, const std::string& process = "EDIT") {
  return {{"field", field}, {"process", process}, {"lines", lines}};
}

// "L1", "L2" ... "Ln".
Lines numbered(int n, const std::string& prefix = "L") {
  Lines out;
  for (int i = 1; i <= n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

std::string repeat(const std::string& keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys + " ";
  return out;
}

std::vector<Screen> snapsOf(const RunResult& r) {
  std::vector<Screen> out;
  for (const Screen& s : r.screens)
    if (s.kind == "snap") out.push_back(s);
  return out;
}

// The editor's window row r (6..22) from column 2.
std::string windowLine(const Screen& s, int r) {
  std::string text = s.text(r, 2, 79);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

class StmtedEditorTest : public StmtedTest {
 protected:
  // A screen EDITS with the fields CODE (1), NAME (2) and QTY (3, element 2).
  void defineEdits(json statements = json::array()) {
    json s = screen("EDITS", {"CODE", "NAME", "QTY"}, statements);
    s["fields"][2]["element"] = 2;
    define({{"screens", {s}}});
  }
  void writeBlock(const std::string& name, const Lines& lines) const {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    ws_.write("data/" + name + ".$$$", text);
  }
};

TEST_F(StmtedEditorTest, AFieldWithoutStatementsStoresNothing) {
  defineEdits();
  const RunResult r = run(openScreen("EDITS") + "<Right> <snap> <Enter> <snap>");
  const auto snaps = snapsOf(r);
  ASSERT_GE(snaps.size(), 2u) << r.dump;
  EXPECT_EQ(windowLine(snaps[0], 6), "#BEFORE");
  EXPECT_TRUE(snaps[0].contains("Field:  CODE    Code"));
  EXPECT_TRUE(snaps[1].contains("SCREEN PROCESSING - EDIT"));
  EXPECT_TRUE(ws_.exists("data/EDITS.VP"));
  EXPECT_TRUE(statements("EDITS").empty());
}

TEST_F(StmtedEditorTest, DeletingAllButTheMarkerRemovesEveryKey) {
  defineEdits({statementsOf(1, {"#BEFORE", "a = 1", "#AFTER", "b = 2"}),
               statementsOf(2, {"c = 3"})});
  const RunResult r = run(openScreen("EDITS") + "<Right> <Down> <Del> <Del> <Del> <Enter> <snap>");
  EXPECT_TRUE(lines("EDITS", 1).empty()) << r.dump;
  EXPECT_EQ(lines("EDITS", 2), Lines{"c = 3"});
}

TEST_F(StmtedEditorTest, AnEmptyLineDeletesAndOnlyChangedLinesAreRewritten) {
  defineEdits({statementsOf(1, {"#BEFORE", "a = 1", "b = 2", "c = 3"})});
  const RunResult r = run(openScreen("EDITS") + "<Right> <Down> <Down> <Right> \" \" <Enter> <snap> <Enter>");
  EXPECT_EQ(windowLine(snapsOf(r).at(0), 8), "c = 3") << r.dump;
  const auto keys = statements("EDITS");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[1].text, "a = 1");
  EXPECT_EQ(keys[2].line, 3);
  EXPECT_EQ(keys[2].text, "c = 3");
  expectExportRoundTrip();
}

TEST_F(StmtedEditorTest, GapsCloseOnLoadingAndSavingRenumbers) {
  // Stored as lines 1, 2 and 4: line 3 was empty.
  defineEdits({statementsOf(1, {"#BEFORE", "a = 1", "", "c = 3"})});
  ASSERT_EQ(statements("EDITS").at(2).line, 4);
  const RunResult r = run(openScreen("EDITS") + "<Right> <snap> <Down> <Down> <Down> " +
                          typeLines({"* 0 sorts before c"}) + "<Enter>");
  EXPECT_EQ(windowLine(snapsOf(r).at(0), 8), "c = 3") << r.dump;
  const auto keys = statements("EDITS");
  ASSERT_EQ(keys.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(keys[i].line, i + 1);
  EXPECT_EQ(lines("EDITS", 1), (Lines{"#BEFORE", "a = 1", "c = 3", "* 0 sorts before c"}));
  expectExportRoundTrip();
}

TEST_F(StmtedEditorTest, AContinuedStatementIsCheckedOnceAsOneText) {
  defineEdits();
  // Each line alone has unbalanced brackets; joined they balance, and the
  // one undefined field is reported when the third line is completed.
  const RunResult r = run(openScreen("EDITS") + "<Right> <Down> " +
                          typeLines({"x = (~CODE~ +;", " ~NOPE~ +;", " 1)"}) + "<snap> <Esc> <Up> " +
                          typeLines({" ~NAME~ +;", " 1)"}) + "<Enter>");
  int reports = 0;
  for (const Screen& s : r.screens) reports += s.contains("Field NOPE not defined in the System");
  EXPECT_GE(reports, 1) << r.dump;
  EXPECT_FALSE(shows(r, "Unmatched brackets"));
  EXPECT_EQ(lines("EDITS", 1), (Lines{"#BEFORE", "x = (~CODE~ +;", " ~NAME~ +;", " 1)"}));
  expectExportRoundTrip();
}

struct CheckCase {
  const char* statement;
  const char* message;
};

TEST_F(StmtedEditorTest, CheckMessagesReachTheMessageLine) {
  defineEdits();
  const CheckCase cases[] = {
      {"x = \"abc", "Unmatched quotes \"\""},
      {"x = ~CODE", "Unmatched field delimiter '~'"},
      {"x = (~CODE~", "Unmatched brackets ()"},
      {"x = ~CODE~(1)", "Field CODE is not an array"},
      {"x = ~QTY~", "Field QTY is defined as an array"},
      {"x = ~PRICE~", "Field PRICE not defined in the System"},
      {"x = ~~(1)", "No array element can be specified after '~~'"},
  };
  for (const CheckCase& c : cases) {
    const RunResult r = run(openScreen("EDITS") + "<Right> <Down> " + typeLines({c.statement}) +
                            "<snap>");
    EXPECT_TRUE(shows(r, c.message)) << c.statement;
    // The line is edited again with the text as typed.
    EXPECT_TRUE(lastOf(r).contains("Enter your DBASE/ZELMIR DB statement")) << c.statement;
  }
  // A comment after "&&" is not checked: the apostrophe passes and is stored.
  const RunResult r = run(openScreen("EDITS") + "<Right> <Down> " +
                          typeLines({"x = ~QTY~(1) && it's fine", "* ~ ( \" a comment"}) + "<Enter>");
  EXPECT_EQ(lines("EDITS", 1), (Lines{"#BEFORE", "x = ~QTY~(1) && it's fine", "* ~ ( \" a comment"}))
      << r.dump;
}

TEST_F(StmtedEditorTest, ThePickListShowsTheSystemsFieldsWhileALineIsTyped) {
  defineEdits();
  const RunResult r = run(openScreen("EDITS") + "<snap> <Right> <Down> <Right> \"x = \" <F3> <snap> " +
                          "<Down> <Enter> <snap> <Esc> <Esc> <Down> <Down> <Right> <Right> <F3> <End> <PgDn> <snap>");
  const auto snaps = snapsOf(r);
  ASSERT_GE(snaps.size(), 4u) << r.dump;
  EXPECT_TRUE(snaps[0].contains("QTY(2)"));  // the element in the field list
  const Screen& list = snaps[1];
  // The system's fields in key order, each with its file and description.
  EXPECT_EQ(list.text(3, 26, 40), " CITY        CUST        City           ");
  EXPECT_EQ(list.text(6, 27, 3), "QTY");
  EXPECT_EQ(list.videoAt(3, 27), 'R');
  EXPECT_TRUE(list.contains("Use ESC to abandon selection"));
  // Back in the line with the text typed so far.
  EXPECT_EQ(snaps[2].text(7, 2, 4), "x = ");
  EXPECT_TRUE(snaps[2].contains("Enter your DBASE/ZELMIR DB statement"));
  // PgDn on the last page keeps it.
  EXPECT_EQ(snaps[3].text(6, 27, 3), "QTY");
  EXPECT_EQ(snaps[3].videoAt(3, 27), 'R');
}

TEST_F(StmtedEditorTest, EndOnFiveAndThirtyLines) {
  defineEdits({statementsOf(1, numbered(5)), statementsOf(2, numbered(30))});
  const RunResult r = run(openScreen("EDITS") + "<Right> <End> <snap> <Esc> <Down> <Right> <End> <snap>");
  const auto snaps = snapsOf(r);
  ASSERT_GE(snaps.size(), 2u) << r.dump;
  // Five lines: lines 1..17 shown, the cursor on line 17 (row 22).
  EXPECT_EQ(windowLine(snaps[0], 6), "L1");
  EXPECT_EQ(windowLine(snaps[0], 10), "L5");
  EXPECT_EQ(snaps[0].cursor.substr(0, 12), "cursor 22,2 ");
  // Thirty lines: lines 15..31 shown, the cursor on line 31.
  EXPECT_EQ(windowLine(snaps[1], 6), "L15");
  EXPECT_EQ(windowLine(snaps[1], 21), "L30");
  EXPECT_EQ(windowLine(snaps[1], 22), "");
  EXPECT_EQ(snaps[1].cursor.substr(0, 12), "cursor 22,2 ");
}

TEST_F(StmtedEditorTest, BlockCopyOfAReversedRange) {
  defineEdits({statementsOf(1, numbered(12))});
  const RunResult r = run(openScreen("EDITS") + "<Right> " + repeat("<Down>", 9) + "<Alt-B> " +
                          repeat("<Up>", 6) + "<Alt-B> <snap> \"REV\" <Enter> <snap> <Esc>");
  const auto snaps = snapsOf(r);
  ASSERT_GE(snaps.size(), 2u) << r.dump;
  EXPECT_TRUE(snaps[0].contains("Name of file to copy block to :"));
  EXPECT_EQ(snaps[0].text(24, 37, 5), "BLOCK");
  // Lines 4..10 in reverse video while the name is asked for.
  EXPECT_EQ(snaps[0].videoAt(9, 2), 'R');
  EXPECT_EQ(snaps[0].videoAt(15, 2), 'R');
  EXPECT_NE(snaps[0].videoAt(16, 2), 'R');
  EXPECT_NE(snaps[0].videoAt(8, 2), 'R');
  EXPECT_EQ(ws_.read("data/REV.$$$"), "L4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10\r\n");
  // The marks are gone afterwards.
  EXPECT_NE(snaps[1].videoAt(9, 2), 'R');
}

TEST_F(StmtedEditorTest, BlockReadIntoAFullBufferLosesNothing) {
  defineEdits();
  writeBlock("FILL", numbered(299));
  writeBlock("MORE", {"", "M1", "M2"});
  // The marker moves to line 300 under 299 lines read at line 1; a second
  // read finds no room; INSert then drops line 300.
  const std::string toTheEnd = repeat("<PgDn>", 21);  // top 295: line 300 on row 11
  const RunResult r = run(openScreen("EDITS") + "<Right> <Alt-R> \"FILL\" <Enter> " + toTheEnd +
                          "<snap> <Home> <Down> <Down> <Down> <Down> <Alt-R> \"MORE\" <Enter> <snap> " +
                          toTheEnd + "<snap> <Home> <F7> " + toTheEnd + "<snap> <Enter> <snap> " +
                          "<Alt-R> \"NOSUCH\" <Enter> <snap>");
  const auto snaps = snapsOf(r);
  ASSERT_GE(snaps.size(), 6u) << r.dump;
  EXPECT_EQ(windowLine(snaps[0], 10), "L299");
  EXPECT_EQ(windowLine(snaps[0], 11), "#BEFORE");
  EXPECT_EQ(windowLine(snaps[1], 10), "L5");  // nothing read at line 5
  EXPECT_EQ(windowLine(snaps[2], 11), "#BEFORE");
  EXPECT_EQ(windowLine(snaps[3], 11), "L299");  // INSert dropped line 300
  EXPECT_EQ(windowLine(snaps[3], 10), "L298");
  // Lines above 255 cannot be stored: Return refuses and says which.
  EXPECT_TRUE(shows(r, "Line 256 cannot be stored: the last line kept is 255")) << r.dump;
  EXPECT_TRUE(snaps[4].contains(" STATEMENTS"));  // still in the editor
  EXPECT_TRUE(statements("EDITS").empty());
  EXPECT_TRUE(shows(r, "Block Read Failed"));
}

TEST_F(StmtedEditorTest, BlockReadPutsTheBlockAtTheCursor) {
  defineEdits({statementsOf(1, numbered(8))});
  Lines block = numbered(20, "B");
  block.insert(block.begin() + 2, "");
  writeBlock("TWENTY", block);
  run(openScreen("EDITS") + "<Right> " + repeat("<Down>", 4) + "<Alt-R> \" \" <Enter> <Enter> <Enter>");
  // An empty name opens the pick list over *.$$$; Return takes TWENTY.
  Lines expected = numbered(4);
  for (const std::string& b : numbered(20, "B")) expected.push_back(b);
  for (int i = 5; i <= 8; ++i) expected.push_back("L" + std::to_string(i));
  EXPECT_EQ(lines("EDITS", 1), expected);
}

TEST_F(StmtedEditorTest, LinesAboveTwoHundredFiftyFiveAreRefusedWhileEditing) {
  defineEdits();
  const RunResult r = run(openScreen("EDITS") + "<Right> " + repeat("<PgDn>", 18) +
                          repeat("<Down>", 16) + "<snap> " + typeLines({"x = 1"}) + "<snap>");
  const auto snaps = snapsOf(r);
  ASSERT_GE(snaps.size(), 2u) << r.dump;
  EXPECT_EQ(snaps[0].cursor.substr(0, 12), "cursor 22,2 ");  // top 253, row 17: line 269
  EXPECT_TRUE(shows(r, "Line 269 cannot be stored: the last line kept is 255")) << r.dump;
  EXPECT_EQ(windowLine(snaps[1], 22), "");
}

TEST_F(StmtedEditorTest, ATypedStatementTranslatesThroughCforge) {
  std::ifstream sample(ZELMIR_SAMPLE_FILE);
  define(json::parse(sample));
  // CREDIT is field 4 of CUSTSCR; its DISPLAY statements follow the EDIT
  // list, so open its EDIT statements: the fourth entry.
  const RunResult r = run(openScreen("CUSTSCR") + "<Down> <Down> <Down> <Right> <Down> " +
                          typeLines({"IF ~CREDIT~ > 500 && a big one", "  ?? ~~", "ENDIF"}) +
                          "<Enter>");
  const Lines stored = lines("CUSTSCR", 4);
  ASSERT_EQ(stored, (Lines{"#BEFORE", "IF ~CREDIT~ > 500 && a big one", "  ?? ~~", "ENDIF"}))
      << r.dump;
  ws_.write("stmts.txt", stored[1] + "\n");
  const std::string command = "cd '" + ws_.dir() + "' && '" + programPath("cforge") +
                              "' --translate data/SHOPMAIN.json < stmts.txt";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  EXPECT_NE(out.find("returned: IF M->CREDIT > 500 && a big one"), std::string::npos) << out;
  EXPECT_NE(out.find("status: ok"), std::string::npos) << out;
  expectExportRoundTrip();
}

// A statement the editor's check lets pass but the translator refuses (the
// program declares no such file) is listed by `zelmir check`, where it
// stands, with status 1; the sample as defined has none.
TEST_F(StmtedEditorTest, ZelmirCheckListsWhatTheTranslatorRefuses) {
  std::ifstream sample(ZELMIR_SAMPLE_FILE);
  define(json::parse(sample));
  const auto check = [this](std::string& out) {
    const std::string command = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") + "' check SHOP 2>/dev/null";
    out.clear();
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(check(out), 0) << out;
  EXPECT_EQ(out, "");
  // The fourth entry of the EDIT list is field 4.
  const RunResult r = run(openScreen("CUSTSCR") + "<Down> <Down> <Down> <Right> <Down> " +
                          typeLines({"#SEEK REF(NOFILE)"}) + "<Enter>");
  ASSERT_EQ(lines("CUSTSCR", 4), (Lines{"#BEFORE", "#SEEK REF(NOFILE)"})) << r.dump;
  EXPECT_EQ(check(out), 1);
  EXPECT_EQ(out.rfind("data/CUSTSCR.VP: field 4 ", 0), 0u) << out;
  EXPECT_NE(out.find(", EDIT, line 2: REFERENCE FILE NOFILE NOT FOUND"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  expectExportRoundTrip();
}

}  // namespace
}  // namespace zelmir::e2e
