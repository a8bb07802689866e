// DICTMT's definition print: the page on the screen column by column, a
// second page, a file without fields, the printer with its set-up, page
// length and widths, an interrupted printer run and a printer fault.
#include <gtest/gtest.h>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FieldRecord;
using dictionary::FileRecord;
using dictionary::IndexRecord;

// 16 characters and 74 X's, printed as 60 on the first line and 30 on the second.
const std::string kLong = "LEFT(~NAME~,10)+" + std::string(74, 'X');  // 90 characters

// Builds the configuration file FD01, one value to a line. The program finds values by their line,
// so the order must stay. The tests vary the blank lines between pages, the lines per page, and
// the set-up text with its width for normal and for compressed print.
std::string fd01(const std::string& gap, const std::string& length, const std::string& normal,
                 const std::string& compressed, const std::string& date = "24/12/26") {
  return "data/\r\n\r\n" + date + "\r\n0\r\nACME LTD\r\n\r\n0\r\n" + gap + "\r\n" + length + "\r\n" +
         normal + "\r\n" + compressed + "\r\n7\r\n0\r\nC\r\n";
}

// Splits at CR LF and keeps empty lines, which the page counts depend on. Text after the last CR
// LF becomes a line of its own, but a closing CR LF adds no empty one: "A", CR LF, form feed gives
// two lines, and so does the same text with CR LF at its end.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(text.substr(from, at - from));
  if (from < text.size()) out.push_back(text.substr(from));
  return out;
}

// Counts lines that contain the text, not occurrences: a line holding it twice adds one.
int countOf(const std::vector<std::string>& all, const std::string& text) {
  int n = 0;
  for (const std::string& l : all) n += l.find(text) != std::string::npos;
  return n;
}

// Each test starts from the configuration and the system DEMO that the constructor writes. A test
// that needs other print settings overwrites FD01 before its run.
class DictmtPrintTest : public DictmtTest {
 protected:
  // DEMO: BIG (15 fields), CUST (3 fields, two index keys, one of 90
  // characters), EMPTY (no fields) and TMPFLD.
  DictmtPrintTest() {
    ws_.write("FD01", fd01("2", "30", "\"NORMAL\",132", "\"SMALL\",160"));
    // The record length is stored as given and not worked out from the fields, so it has to be
    // kept in step by hand: BIG has 15 * 5 = 75, CUST has 20 + 8 + 4 * 3 = 40.
    auto b = [](const std::string& name, const std::string& desc, int length) {
      return dictionary::encode(FileRecord{name, desc, 1, length, '\0', ""});
    };
    // The array flag follows from the element count: zero gives N, anything else Y. Of the calls
    // below, the one for CODE passes a count.
    auto c = [](const std::string& name, const std::string& file, const std::string& desc,
                const std::string& type, int width, int decimals = 0, char fill = '\0',
                int elements = 0) {
      FieldRecord f;
      f.name = name;
      f.file = file;
      f.description = desc;
      f.type = type;
      f.width = width;
      f.decimals = decimals;
      f.fill = fill;
      f.array = elements ? 'Y' : 'N';
      f.elements = elements;
      return dictionary::encode(f);
    };
    // Numbers 1 and 3 leave a gap, so the print must take the number from the record and not count
    // lines. The first record keeps the default duplicate flag, which the print shows as U.
    IndexRecord first, third;
    first.file = third.file = "CUST";
    first.number = 1;
    first.construction = "~NAME~";
    third.number = 3;
    third.construction = kLong;
    third.dupFlag = 'D';
    std::vector<std::string> k = {
        dictionary::encode(dictionary::SystemHeader{"Demo system", ""}),
        b("BIG", "Many fields", 75), b("CUST", "Customers", 40), b("EMPTY", "No fields", 0),
        b("TMPFLD", "Temporary Fields", 0),
        c("NAME", "CUST", "Name", "AN", 20), c("AMOUNT", "CUST", "Amount", "NU", 8, 2),
        c("CODE", "CUST", "Codes", "CA", 4, 0, '*', 3),
        dictionary::membershipKey("CUST", "NAME"), dictionary::membershipKey("CUST", "AMOUNT"),
        dictionary::membershipKey("CUST", "CODE"), dictionary::encode(first),
        dictionary::encode(third)};
    // The leading zero makes name order equal number order; without it F10 would come before F2,
    // and the page break after F12 would fall elsewhere.
    for (int i = 1; i <= 15; ++i) {
      const std::string name = std::string("F") + (i < 10 ? "0" : "") + std::to_string(i);
      k.push_back(c(name, "BIG", "Field " + name, "AN", 5));
      // A field needs two keys here, its definition and its membership in the file.
      k.push_back(dictionary::membershipKey("BIG", name));
    }
    writeSystem("DEMO", k);
  }

  // Runs the program in the same workspace with extra environment variables, which the fault test
  // uses to redirect the printer.
  RunResult runWith(const std::string& keys, const std::map<std::string, std::string>& env) const {
    return ws_.run(programPath("dictmt"), keys, env);
  }
  // A missing printer file gives an empty list, so the check that the output is not empty also
  // covers a print that never started.
  std::vector<std::string> printed() const {
    return ws_.exists("PRINTER.PRN") ? lines(ws_.read("PRINTER.PRN")) : std::vector<std::string>{};
  }
};

// Both key strings stop at the question for the destination; the test types P, S or R next.
const std::string kFilePrint = openSystem("DEMO") + "\"CUST\" <Enter> \"P\" <Enter> ";
const std::string kSystemPrint = "\"DEMO\" <Enter> \"P\" <Enter> ";

TEST_F(DictmtPrintTest, OneFileOnTheScreen) {
  // The first Return after the page accepts "Next page", the second accepts the default E and ends
  // the print.
  RunResult r = run(kFilePrint + "<snap> \"S\" <Enter> <snap> <Enter> <snap> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 4u);
  EXPECT_TRUE(shots[0].row(24).find("Print on Printer or Screen or Return (P/S/R)") != std::string::npos);
  const Screen& page = shots[1];
  // The parts fill the row: 13 + 23 + 8 + 31 + 5 = 80, with the company name starting in column
  // 37.
  EXPECT_EQ(page.row(1), "Date:24/12/26" + std::string(23, ' ') + "ACME LTD" + std::string(31, ' ') +
                             "Page ");
  EXPECT_EQ(page.row(2), "Time:12:00" + std::string(66, ' ') + "  1 ");
  EXPECT_EQ(page.text(3, 1, 52), std::string(29, ' ') + "SYSTEM DEFINITION PRINT");
  EXPECT_EQ(page.text(5, 1, 25), "System: DEMO Demo system ");
  EXPECT_EQ(page.text(6, 1, 40), "File  : CUST Customers    Type: 1 DBASE ");
  EXPECT_EQ(page.row(8), std::string(80, '-'));
  EXPECT_EQ(page.text(9, 1, 70), "Field Name      Description                 Type Wid Dcp   R.Just  Arr");
  EXPECT_EQ(page.row(10), std::string(80, '-'));
  // Field lines, column by column.
  // In field order, which is name order.
  EXPECT_EQ(page.row(11), "AMOUNT          Amount                       NU    8   2   Y       N          1 ");
  // The last column is the field's start in the record. AMOUNT takes 1 to 8, so CODE starts at 9;
  // its three elements of 4 take 12, so NAME starts at 21 and ends at 40, the record length.
  EXPECT_EQ(page.row(12), "CODE            Codes                        CA    4       N   *   Y    3     9 ");
  EXPECT_EQ(page.row(13), "NAME            Name                         AN   20       N       N         21 ");
  EXPECT_EQ(page.text(15, 1, 19), "Record length:   40");
  EXPECT_EQ(page.text(17, 1, 31), "Index Name   Index Construction");
  EXPECT_EQ(page.row(18), std::string(80, '-'));
  // The construction has columns 14 to 73 and the flag column 75. The 6 characters of ~NAME~
  // therefore need 54 blanks after them.
  EXPECT_EQ(page.text(19, 1, 75), "CUST1   .NTX ~NAME~" + std::string(54, ' ') + " U");
  EXPECT_EQ(page.text(20, 1, 75), "CUST3   .NTX " + kLong.substr(0, 60) + " D");
  EXPECT_EQ(page.text(21, 1, 43), std::string(13, ' ') + kLong.substr(60));
  // The end of the file needs three lines more than page 1 has.
  EXPECT_TRUE(page.row(24).find("Next page or End print (N/E)") != std::string::npos);
  const Screen& second = shots[2];
  EXPECT_EQ(second.text(2, 77, 3), "  2");
  EXPECT_EQ(second.text(6, 1, 12), "File  : CUST");
  // Page 1 has a rule on this row. Page 2 repeats the page heading but no table heading, as only
  // the end line is left to print.
  EXPECT_EQ(second.row(8), " " + std::string(79, ' '));
  EXPECT_EQ(second.text(9, 1, 18), "**End of file CUST");
  EXPECT_TRUE(second.row(24).find("Next file or End print (N/E)") != std::string::npos);
  EXPECT_EQ(second.text(24, 75, 1), "E");  // one file: "E" by default
  // Back at the file name on the main screen.
  EXPECT_TRUE(shots[3].row(3).find("SYSTEM-DATABASE-FIELD DEFINITION") != std::string::npos);
  EXPECT_TRUE(shots[3].row(24).find("Enter at least 1 character upto a maximum of 6") != std::string::npos);
  EXPECT_EQ(shots[3].text(9, 37, 9), "Customers");
}

TEST_F(DictmtPrintTest, TheWholeSystemOnTheScreenPageByPage) {
  // The first Return leads to page 2 of BIG, the second to the next file, CUST, and ESC leaves
  // from there.
  RunResult r = run(kSystemPrint + "\"S\" <Enter> <snap> <Enter> <snap> <Enter> <snap> <Esc> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 4u);
  // BIG: 12 fields on page 1, then a cleared screen with page 2.
  EXPECT_EQ(shots[0].text(6, 1, 11), "File  : BIG");
  // Fields start on row 11, so the twelfth is on row 22, the last before the prompt's area.
  EXPECT_EQ(shots[0].text(22, 1, 3), "F12");
  EXPECT_TRUE(shots[0].row(24).find("Next page or End print") != std::string::npos);
  const Screen& page2 = shots[1];
  EXPECT_EQ(page2.text(2, 77, 3), "  2");
  EXPECT_EQ(page2.row(9).substr(0, 10), "Field Name");
  EXPECT_EQ(page2.text(11, 1, 3), "F13");
  // The start position carries on across the page break: twelve fields of 5 come before F13, so it
  // starts at 12 * 5 + 1 = 61.
  EXPECT_EQ(page2.text(11, 74, 6), "    61");
  EXPECT_EQ(page2.text(13, 1, 3), "F15");
  EXPECT_EQ(page2.text(15, 1, 19), "Record length:   75");
  // Fails if rows of page 1 are left standing under page 2.
  EXPECT_FALSE(page2.contains("F12 "));
  EXPECT_TRUE(page2.contains("**End of file BIG"));
  EXPECT_TRUE(page2.row(24).find("Next file or End print (N/E)") != std::string::npos);
  EXPECT_EQ(page2.text(24, 75, 1), "N");  // the whole system: "N" by default
  EXPECT_EQ(shots[2].text(6, 1, 12), "File  : CUST");
  // ESC at "Next page" ends the print at the system-level prompt.
  EXPECT_TRUE(shots[3].row(24).find("Continue, Amend Description, Import, Print, Delete") != std::string::npos);
  EXPECT_EQ(shots[3].text(6, 37, 11), "Demo system");
}

TEST_F(DictmtPrintTest, AFileWithoutFields) {
  // A date of 10 characters: the second gap gives way, "Page" stays at 79.
  ws_.write("FD01", fd01("2", "30", "\"NORMAL\",132", "\"SMALL\",160", "24/12/2026"));
  RunResult r = run(openSystem("DEMO") + "\"EMPTY\" <Enter> \"P\" <Enter> \"S\" <Enter> <snap> <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_FALSE(shots.empty());
  const Screen& page = shots[0];
  // The date is two characters longer, so the second gap shrinks from 31 to 29 and the row is
  // still 80 wide.
  EXPECT_EQ(page.row(1), "Date:24/12/2026" + std::string(23, ' ') + "ACME LTD" + std::string(29, ' ') +
                             "Page ");
  EXPECT_EQ(page.text(2, 1, 5), "Time:");
  EXPECT_EQ(page.text(6, 1, 22), "File  : EMPTY No field");
  EXPECT_EQ(page.text(9, 1, 10), "Field Name");
  EXPECT_EQ(page.row(10), std::string(80, '-'));
  // With no field lines the record length moves up to row 12, one blank row below the rule. The
  // print must not stop or skip the file because it is empty.
  EXPECT_EQ(page.text(12, 1, 19), "Record length:    0");
  EXPECT_EQ(page.text(14, 1, 31), "Index Name   Index Construction");
  EXPECT_EQ(page.row(16), std::string(80, ' '));
  EXPECT_EQ(page.text(18, 1, 19), "**End of file EMPTY");
}

TEST_F(DictmtPrintTest, TheWholeSystemOnThePrinter) {
  RunResult r = run(kSystemPrint + "\"P\" <Enter> <snap> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  // Here at() throws if a snapshot is missing, which fails the test instead of reading past the
  // end.
  EXPECT_TRUE(shots.at(0).row(24).find("Align stationery. Press 'return' to continue") != std::string::npos);
  EXPECT_TRUE(shots.at(1).row(24).find("Continue, Amend Description, Import, Print, Delete") != std::string::npos);
  const auto out = printed();
  ASSERT_FALSE(out.empty());
  // A normal width of 132: its set-up text, and lines of at most 80.
  EXPECT_EQ(out[0], "NORMAL");
  for (const std::string& l : out) EXPECT_LE(l.size(), 80u) << l;
  // BIG, CUST, EMPTY and TMPFLD: files without fields are printed too.
  EXPECT_EQ(countOf(out, "**End of file "), 4);
  // A new file starts a new page; BIG's index table needs a second one.
  EXPECT_EQ(countOf(out, "SYSTEM DEFINITION PRINT"), 5);
  // Every page is 30 lines and 2 blank ones.
  std::vector<size_t> dates;
  // Finding "Date:" at position 0 marks the first line of a page, so the distance between two hits
  // is the full page with its gap.
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].rfind("Date:", 0) == 0) dates.push_back(i);
  ASSERT_EQ(dates.size(), 5u);
  for (size_t i = 1; i < dates.size(); ++i) EXPECT_EQ(dates[i] - dates[i - 1], 32u);
  // The 90-character construction on two lines, the second at column 14.
  size_t at = 0;
  while (at < out.size() && out[at].rfind("CUST3   .NTX", 0) != 0) ++at;
  // The search stops at the end of the list if nothing matches. This check covers that case and
  // also makes sure that a second line follows.
  ASSERT_LT(at + 1, out.size());
  EXPECT_EQ(out[at], "CUST3   .NTX " + kLong.substr(0, 60) + " D");
  EXPECT_EQ(out[at + 1], std::string(13, ' ') + kLong.substr(60));
  // The form feed closes the print.
  EXPECT_EQ(out.back(), "\x0c");
}

TEST_F(DictmtPrintTest, CompressedPrintTakesItsWidth) {
  // A normal width of 60 is too narrow for the 80 columns of the layout, so the compressed set-up
  // is expected, though its 40 is narrower still. No gap and 66 lines keep CUST on one page.
  ws_.write("FD01", fd01("0", "66", "\"NORMAL\",60", "\"SMALL\",40"));
  RunResult r = run(kFilePrint + "\"P\" <Enter> <Enter> <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto out = printed();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "SMALL");
  for (const std::string& l : out) EXPECT_LE(l.size(), 40u) << l;
  // An 80-character rule goes as two pieces of 40.
  EXPECT_EQ(countOf(out, std::string(40, '-')), 2 * 3);
  EXPECT_EQ(countOf(out, "Record length:   40"), 1);
}

TEST_F(DictmtPrintTest, TheInterruptKeyStopsAPrinterRun) {
  // The key after <ahead> is already waiting when the printer run begins, so the test does not
  // depend on timing.
  RunResult r = run(kSystemPrint + "\"P\" <Enter> <Enter> <ahead> <Tab> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(lastScreen(r).row(24).find("Continue, Amend Description, Import, Print, Delete") !=
              std::string::npos);
  const auto out = printed();
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.front(), "NORMAL");
  // A stopped run still closes with the form feed, so the next print starts on a fresh page.
  EXPECT_EQ(out.back(), "\x0c");
  // The run stopped before even the first file was finished.
  EXPECT_EQ(countOf(out, "**End of file "), 0);
  // Any other key typed ahead is dropped and the run goes on.
  ws_.write("PRINTER.PRN", "");
  r = run(kSystemPrint + "\"P\" <Enter> <Enter> <ahead> \"x\" <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(countOf(printed(), "**End of file "), 4);
}

TEST_F(DictmtPrintTest, APrinterFaultOffersRetryOrAbandon) {
  // The directory does not exist, so the printer output cannot be opened.
  const std::map<std::string, std::string> env = {{"ZMPRINTER", ws_.path("no/such/dir/PRN")}};
  // The two R answers mean different things: the first retries and meets the same fault, the
  // second, after the A, answers the destination question with Return.
  RunResult r = runWith(kSystemPrint + "\"P\" <Enter> <snap> \"R\" <Enter> \"A\" <Enter> <snap> "
                        "\"R\" <Enter> <snap>", env);
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 3u);
  EXPECT_TRUE(anyScreenShows(r, "Printer error"));
  EXPECT_TRUE(shots[0].row(24).find("Retry or Abandon print (R/A)") != std::string::npos);
  // Abandoned: the destination is asked again; "R" ends the print.
  EXPECT_TRUE(shots[1].row(24).find("Print on Printer or Screen or Return") != std::string::npos);
  EXPECT_TRUE(shots[2].row(24).find("Continue, Amend Description, Import, Print, Delete") != std::string::npos);
}

}  // namespace
}  // namespace zelmir::e2e
