// STMTED's processing print, end to end: on the screen page by page, and on
// a printer file named by ZMPRINTER.
#include <sstream>

#include "tests/e2e/stmted_fixture.h"

namespace zelmir::e2e {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

class StmtedPrintTest : public StmtedTest {
 protected:
  // PRINTS: CODE (1) with a statement of 100 characters and NAME (2) with
  // a DISPLAY statement; CITY (3) has none.
  void SetUp() override {
    // 4 + 96 = 100 characters: too long for one line of 80 columns, short enough for one of 132.
    long_ = "x = " + std::string(96, 'a');
    define({{"screens",
             {screen("PRINTS", {"CODE", "NAME", "CITY"},
                     {{{"field", 1}, {"process", "EDIT"}, {"lines", {"#BEFORE", long_}}},
                      {{"field", 2}, {"process", "DISPLAY"}, {"lines", {"y = 2"}}}})}}});
  }
  // The printer file's lines (CR LF cut); the form feed stays as its own text.
  Lines printed() const {
    // Splitting at line feeds leaves a closing form feed as the last entry, which the tests check
    // with back().
    Lines out;
    std::istringstream in(ws_.read("printer.prn"));
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
  // Chooses the printer at the prompt where openPrint() stops; the keys in after follow the last
  // Enter.
  RunResult printOnPrinter(const std::string& after = "") const {
    return run(openPrint() + "\"P\" <Enter> <Enter> " + after,
               {{"ZMPRINTER", ws_.path("printer.prn")}});
  }
  // The first P answers the prompt that follows the screen's name and asks for a print. The script
  // stops at the choice between printer and screen, which the caller answers with P or S.
  static std::string openPrint() { return "\"PRINTS\" <Enter> \"P\" <Enter> "; }
  // Each argument replaces a set-up text together with its width, so it carries its own quotes and
  // comma, as in "NORM",66. Call it before the run that is to use the widths.
  void setPrinterWidths(const std::string& normal, const std::string& compressed) const {
    std::string fd01 = ws_.read("FD01");
    const size_t line10 = fd01.find("\"\",80");
    // The 5 and 6 are the lengths of the patterns "",80 and "",132. If FD01 lacks one of them,
    // find() gives npos and replace() throws, which fails the test.
    fd01.replace(line10, 5, normal);
    fd01.replace(fd01.find("\"\",132"), 6, compressed);
    ws_.write("FD01", fd01);
  }
  // Compares whole lines, so leading blanks count and a longer line holding the text does not
  // match.
  static bool has(const Lines& lines, const std::string& text) {
    for (const std::string& l : lines)
      if (l == text) return true;
    return false;
  }

  std::string long_;
};

TEST_F(StmtedPrintTest, PrinterFileWithALongStatementOnWidth80) {
  const RunResult r = printOnPrinter();
  EXPECT_TRUE(shows(r, "Print in progress. Press Ctrl & I to interrupt print")) << r.dump;
  const Lines p = printed();
  ASSERT_FALSE(p.empty()) << r.dump;
  EXPECT_EQ(p[0], "");  // the normal set-up text
  EXPECT_EQ(p[1], std::string("Date:") + kWorkingDate + std::string(60, ' ') + "Page");
  EXPECT_EQ(p[2], "Time:12:00" + std::string(66, ' ') + "  1");
  EXPECT_TRUE(has(p, std::string(28, ' ') + "SCREEN PROCESSING PRINT"));
  EXPECT_TRUE(has(p, "System: SHOP   Shop"));
  EXPECT_TRUE(has(p, "Field: CODE    Code"));
  EXPECT_TRUE(has(p, " STATMENTS"));
  // 100 characters on 80 columns: two lines, each starting with a blank.
  EXPECT_TRUE(has(p, " " + long_.substr(0, 79)));
  EXPECT_TRUE(has(p, " " + long_.substr(79)));
  EXPECT_TRUE(has(p, std::string(33, ' ') + "D I S P L A Y"));
  EXPECT_TRUE(has(p, " y = 2"));
  EXPECT_FALSE(has(p, "Field: CITY    City"));  // no statements: no heading
  for (const std::string& line : p) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(p[p.size() - 2], "**End of screen");
  EXPECT_EQ(p.back(), "\f");
  // Back at the screen selection with both files closed: the screen opens again.
  EXPECT_TRUE(lastOf(r).contains("Enter the name of a previously defined screen"));
}

// With a normal width of 66 the print takes the compressed entry, so its set-up text comes first
// and lines are laid out for 132 columns.
TEST_F(StmtedPrintTest, CompressedSetUpForANarrowNormalWidth) {
  setPrinterWidths("\"NORM\",66", "\"COMP\",132");
  printOnPrinter();
  const Lines p = printed();
  ASSERT_GT(p.size(), 3u);
  EXPECT_EQ(p[0], "COMP");
  EXPECT_EQ(p[1].size(), 131u);  // "Page" ends at column W - 1
  EXPECT_TRUE(has(p, " " + long_));  // the whole statement on one line
}

TEST_F(StmtedPrintTest, TheInterruptKeyAbandonsThePrint) {
  const RunResult r = printOnPrinter("<ahead> <Tab>");
  const Lines p = printed();
  EXPECT_TRUE(has(p, "Field: CODE    Code")) << r.dump;
  // The first field was printed but the closing line was not; the form feed still comes last, so
  // an abandoned print also ends its page.
  EXPECT_FALSE(has(p, "**End of screen"));
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.back(), "\f");
}

TEST_F(StmtedPrintTest, APrinterThatCannotBeOpenedOffersRetryOrAbandon) {
  // The answers depend on their order: A abandons at the error prompt and leads back to the choice
  // of output, where R means Return. At the error prompt R would mean Retry.
  const RunResult r = run(openPrint() + "\"P\" <Enter> <snap> \"A\" <Enter> <snap> \"R\" <Enter> <snap>",
                          {{"ZMPRINTER", ws_.path("no/such/dir/printer.prn")}});
  EXPECT_TRUE(shows(r, "Printer error")) << r.dump;
  EXPECT_TRUE(shows(r, "Retry or Abandon print"));
  EXPECT_TRUE(shows(r, "Print on Printer, Screen or Return"));
  EXPECT_TRUE(lastOf(r).contains("Enter the name of a previously defined screen"));
  // The failed open must not have created the directories of the path.
  EXPECT_FALSE(ws_.exists("no"));
}

TEST_F(StmtedPrintTest, ScreenPagesEndOnE) {
  const RunResult r = run(openPrint() + "\"S\" <Enter> <snap> \"E\" <Enter> <snap> <Enter> <snap>");
  std::vector<Screen> snaps;
  for (const Screen& s : r.screens)
    if (s.kind == "snap") snaps.push_back(s);
  ASSERT_GE(snaps.size(), 3u) << r.dump;
  EXPECT_EQ(snaps[0].text(1, 1, 15), std::string("Date:") + kWorkingDate);
  EXPECT_EQ(snaps[0].text(2, 77, 3), "  1");
  EXPECT_TRUE(snaps[0].contains("Field: CODE    Code"));
  EXPECT_TRUE(snaps[0].contains(" " + long_.substr(0, 79)));
  EXPECT_TRUE(snaps[0].contains("Next page or End print"));
  EXPECT_TRUE(snaps[1].contains("End of print. Press 'return' to continue"));
  EXPECT_FALSE(snaps[1].contains("**End of screen"));
  EXPECT_TRUE(snaps[2].contains("SCREEN PROCESSING"));
  EXPECT_TRUE(snaps[2].contains("Enter the name of a previously defined screen"));
}

TEST_F(StmtedPrintTest, TheClockRunsAtTheQuestionsAndStopsForThePrint) {
  // The time goes on while the screen's questions wait; on a printed page
  // row 2 holds the page number, which the clock must not cover.
  const RunResult r = run("\"PRINTS\" <Enter> <snap> <wait 3> <snap> \"P\" <Enter> <snap> "
                          "<wait 3> <snap> \"S\" <Enter> <wait 2> <snap>");
  std::vector<Screen> snaps;
  for (const Screen& s : r.screens)
    if (s.kind == "snap") snaps.push_back(s);
  ASSERT_GE(snaps.size(), 5u) << r.dump;
  auto clock = [&](int n) { return snaps[n].text(2, 72, 8); };
  EXPECT_TRUE(snaps[1].contains("Proceed with this screen, yes, no or print"));
  EXPECT_GT(clock(1), clock(0)) << r.dump;
  EXPECT_TRUE(snaps[3].contains("Print on Printer, Screen or Return"));
  EXPECT_GT(clock(3), clock(2));
  EXPECT_TRUE(snaps[4].contains("Next page or End print"));
  EXPECT_EQ(clock(4), "       1");
}

TEST_F(StmtedPrintTest, FieldsWithoutStatementsPrintOnlyTheHeadings) {
  define({{"screens", {screen("BARE", {"CODE", "NAME"})}}});
  // The keys are spelled out because openPrint() names PRINTS, which SetUp() has also written.
  run("\"BARE\" <Enter> \"P\" <Enter> \"P\" <Enter> <Enter>",
      {{"ZMPRINTER", ws_.path("printer.prn")}});
  const Lines p = printed();
  // Both process headings appear even with nothing below them; 36 blanks centre the 7 characters
  // on 80 columns.
  EXPECT_TRUE(has(p, std::string(36, ' ') + "E D I T"));
  EXPECT_TRUE(has(p, std::string(33, ' ') + "D I S P L A Y"));
  EXPECT_FALSE(has(p, " STATMENTS"));
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p[p.size() - 2], "**End of screen");
}

}  // namespace
}  // namespace zelmir::e2e
