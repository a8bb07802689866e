#include "console/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/configuration.h"
#include "console/console_fixture.h"
#include "console/runtime_error.h"

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

// A console with the printer in a scratch directory and a configuration
// whose print settings each test chooses.
class PrinterTest : public testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    // The process number keeps test programs that run at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("zelmir_printer_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "PRINTER.PRN").string();
    // The printer appends, so a file left by an earlier run would show up in what printed()
    // returns.
    fs::remove(path_);
    ::setenv("ZMPRINTER", path_.c_str(), 1);
    // A full copy, because settings() changes the shared configuration in place.
    saved_ = configuration();
  }
  void TearDown() override {
    configuration() = saved_;
    ::unsetenv("ZMPRINTER");
    fs::remove_all(dir_);
    ConsoleFixture::TearDown();
  }
  void settings(const std::string& normal, long normalWidth, const std::string& compressed,
                long compressedWidth) {
    configuration().normalPrint = {normal, normalWidth};
    configuration().compressedPrint = {compressed, compressedWidth};
  }
  std::string printed() const {
    // Binary mode returns CR LF and the form feed unchanged. A file that does not exist gives an
    // empty string.
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::string path_;
  Configuration saved_;
};

// Needs no fixture: only the name is worked out and nothing is opened, so /dev/lp0 need not exist.
TEST(PrinterPath, NamedByTheEnvironmentElseInTheWorkspace) {
  ::setenv("ZMPRINTER", "/dev/lp0", 1);
  EXPECT_EQ(printerPath(), "/dev/lp0");
  ::setenv("ZMPRINTER", "", 1);
  EXPECT_EQ(printerPath(), "PRINTER.PRN");
  ::unsetenv("ZMPRINTER");
  EXPECT_EQ(printerPath(), "PRINTER.PRN");
}

TEST_F(PrinterTest, LinesAndFormFeedAreAppended) {
  // The temporary stream is closed at the end of this statement, so its text is in the file before
  // the printer opens it.
  std::ofstream(path_, std::ios::binary) << "earlier\r\n";
  Printer printer;
  printer.writeLine("one");
  printer.writeLine("");
  printer.formFeed();
  printer.close();
  // The empty line leaves a bare CR LF, and the form feed has no line end after it.
  EXPECT_EQ(printed(), "earlier\r\none\r\n\r\n\f");
}

TEST_F(PrinterTest, SetUpChoosesTheSettingAndTheWidth) {
  struct Case {
    long normal, compressed;
    bool capAt80;
    const char* sent;
    int width;
  };
  const Case cases[] = {
      {66, 132, false, "COMP", 132},  // normal below 80 with a compressed width: compressed
      {66, 132, true, "COMP", 80},    // ... cut to 80 where the print asks for it
      {66, 0, false, "NORM", 66},     // no compressed width: normal
      {80, 132, false, "NORM", 80},   // normal of 80 or more: normal
      {132, 0, true, "NORM", 80},
      {132, 0, false, "NORM", 132},
  };
  for (const Case& c : cases) {
    // Without this each case would find the set-up lines of the cases before it.
    fs::remove(path_);
    settings("NORM", c.normal, "COMP", c.compressed);
    Printer printer;
    const PrinterSetup setup = setUpPrinter(printer, c.capAt80);
    printer.close();
    EXPECT_FALSE(setup.abandoned);
    EXPECT_EQ(setup.width, c.width) << c.normal << " " << c.compressed << " " << c.capAt80;
    // Only the set-up text reaches the printer; the width goes back to the caller alone.
    EXPECT_EQ(printed(), std::string(c.sent) + "\r\n");
  }
}

TEST_F(PrinterTest, PrinterThatCannotBeOpenedAsksRetryOrAbandon) {
  settings("NORM", 80, "", 0);
  // Opening for append creates a missing file but not missing directories, so each attempt fails.
  const std::string missing = (dir_ / "no" / "such" / "PRINTER.PRN").string();
  ::setenv("ZMPRINTER", missing.c_str(), 1);
  // R sends the set-up to the same bad path, which fails again and brings the second question for
  // A to answer.
  script("<snap> \"R\" <Enter> <snap> \"A\" <Enter>");
  Printer printer;
  const PrinterSetup setup = setUpPrinter(printer, true);
  EXPECT_TRUE(setup.abandoned);
  const std::string& dump = terminal().dumpText();
  // Asked twice: once, retried, then abandoned.
  size_t first = dump.find("Retry or Abandon print (R/A) ");
  // The second search starts one character after the first match, so it can only be satisfied by
  // another question.
  ASSERT_NE(first, std::string::npos) << dump;
  EXPECT_NE(dump.find("Retry or Abandon print (R/A) ", first + 1), std::string::npos);
  EXPECT_NE(dump.find("Printer error"), std::string::npos);
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PrinterTest, RetryAfterThePrinterComesBackSendsTheSetUp) {
  settings("NORM", 80, "", 0);
  fs::create_directories(dir_ / "blocked");
  ::setenv("ZMPRINTER", (dir_ / "blocked").string().c_str(), 1);  // a directory: cannot open
  script("<Esc>");
  Printer printer;
  EXPECT_TRUE(setUpPrinter(printer, true).abandoned);  // ESC abandons
  ::setenv("ZMPRINTER", path_.c_str(), 1);
  script("<Enter>");  // the default answer R
  // The failed open left this same Printer closed, so it now opens the new path and the set-up
  // goes out at the first attempt.
  EXPECT_FALSE(setUpPrinter(printer, true).abandoned);
  printer.close();
  EXPECT_EQ(printed(), "NORM\r\n");
}

TEST_F(PrinterTest, AFaultAfterTheSetUpIsARuntimeError) {
  ::setenv("ZMPRINTER", "/dev/full", 1);
  Printer printer;
  try {
    // On Linux /dev/full opens normally but refuses written data. The short text first sits in the
    // stream's buffer, so it is the flush in send() that makes the fault appear at this line.
    printer.writeLine("line");
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), rterr::kDeviceFault);
    // The message must carry the path, so that the user can tell which printer failed.
    EXPECT_NE(std::string(e.what()).find("/dev/full"), std::string::npos);
  }
}

TEST_F(PrinterTest, InterruptSeesOnlyKeysTypedAheadAndTakesThemAll) {
  script("<ahead> \"x\" <ahead> <Tab> \"y\"");
  EXPECT_TRUE(interruptRequested());   // x dropped, Tab (code 9) seen
  EXPECT_FALSE(interruptRequested());  // y is typed only when asked
  script("<ahead> \"x\"");
  EXPECT_FALSE(interruptRequested());
  // The answer was false, yet x is gone: polling uses up ordinary keys too.
  EXPECT_FALSE(terminal().keyWaiting());
}

TEST_F(PrinterTest, AlignStationeryWaitsForReturnOrEscape) {
  // x comes first to show that the wait goes on past a key that is neither Return nor ESC.
  script("\"x\" <snap> <Enter>");
  EXPECT_TRUE(askAlignStationery());
  EXPECT_NE(terminal().dumpText().find("Align stationery. Press 'return' to continue"),
            std::string::npos);
  script("<Esc>");
  EXPECT_FALSE(askAlignStationery());
}

TEST_F(PrinterTest, PrintInProgressNamesTheInterruptKey) {
  // A name set here proves that the text takes it from the key table.
  keyTable().printInterruptKey = "ALT";
  showPrintInProgress();
  EXPECT_EQ(trimmed(row(kMessageRow)), "Print in progress. Press ALT & I to interrupt print");
}

TEST_F(PrinterTest, ScreenLinesGoDownOneRowEach) {
  theConsole().screen().setCursor(3, 1);
  printToScreen("abc");
  // One space is enough to move the cursor off column 1, which is what triggers the new line: row
  // 3 to 4 for "abc", then 4 to 5.
  printToScreen(" ");
  EXPECT_EQ(theConsole().screen().cursorRow(), 5);
  EXPECT_EQ(theConsole().screen().cursorCol(), 1);
  printToScreen(std::string(80, 'x'));  // fills row 5 and ends at column 1 of row 6
  // The cursor is already in column 1 after 80 characters, so no further new line is added;
  // otherwise this would be row 7.
  EXPECT_EQ(theConsole().screen().cursorRow(), 6);
  EXPECT_EQ(row(3, 1, 3), "abc");
  theConsole().screen().setCursor(kRows, 1);
  printToScreen("last");
  EXPECT_EQ(theConsole().screen().cursorRow(), kRows);  // nothing scrolls
}

// A printer that cannot take data at once never holds the program: a pipe
// nobody reads gives the printer dialog at set-up (where open() used to
// wait for a reader for ever), a full one and one whose reader went away a
// device fault at the line.
TEST_F(PrinterTest, APipeNobodyReadsGivesThePrinterDialog) {
  settings("NORM", 80, "", 0);
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::setenv("ZMPRINTER", fifo.c_str(), 1);
  script("<snap> \"A\" <Enter>");
  Printer printer;
  EXPECT_TRUE(setUpPrinter(printer, true).abandoned);
  EXPECT_NE(terminal().dumpText().find("Printer error"), std::string::npos);
}

TEST_F(PrinterTest, APipeThatTakesNothingMoreOrLostItsReaderIsADeviceFault) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::setenv("ZMPRINTER", fifo.c_str(), 1);
  const auto faultOf = [](Printer& printer, const std::string& line) {
    try {
      printer.writeLine(line);
    } catch (const RuntimeError& e) {
      return e.number();
    }
    return 0;
  };
  {
    // A reader that reads nothing: the pipe fills, then the printer waits
    // its bounded while and gives up.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Printer printer;
    const std::string line(4096, 'x');
    int fault = 0;
    for (int lines = 0; fault == 0 && lines < 1000; ++lines) fault = faultOf(printer, line);
    EXPECT_EQ(fault, rterr::kDeviceFault);
    ::close(reader);
  }
  {
    // The reader goes away after the first line.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Printer printer;
    EXPECT_EQ(faultOf(printer, "one"), 0);
    char got[8] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    ::close(reader);
    EXPECT_EQ(faultOf(printer, "two"), rterr::kDeviceFault);
  }
}

}  // namespace
}  // namespace zelmir::console
