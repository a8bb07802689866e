// The printout of a screen's statements, EDIT and then DISPLAY, field by
// field, on the printer or page by page on the screen.
#include <algorithm>
#include <cmath>

#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/delay.h"
#include "console/kbread.h"
#include "console/messages.h"
#include "console/printer.h"
#include "console/prt.h"
#include "console/screen_dump.h"
#include "console/zmcolor.h"
#include "dictionary/statement_keys.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

namespace {

constexpr int kScreenPageLength = 22;

// Prints one screen's statements in a single run. A null printer means the console. output counts
// lines, printField decides from that count when a page is full, and newPage resets it. Once
// abandoned_ is set it stays set, and run stops at the next field.
class ProcessingPrint {
 public:
  // The width is kept at 2 or more because printField advances by width_ - 1, and a step of 0
  // would never end its loop.
  ProcessingPrint(Stmted& s, Printer* printer, int width, int length)
      : s_(s), printer_(printer), width_(std::max(width, 2)), length_(length) {
    // The first field opens a page, on the printer as on the screen.
    lines_ = length_ + 1;
  }

  void run() {
    for (const int process : {kEdit, kDisplay}) {
      process_ = process;
      std::vector<FieldEntry> fields;
      buildFieldList(s_.directory + s_.screenName, process, fields);
      bool first = true;
      for (const FieldEntry& field : fields) {
        if (abandoned_) return;
        // DISPLAY starts on its own page even when the last EDIT page has room.
        printField(field, first && process == kDisplay);
        first = false;
      }
    }
    if (!abandoned_) output("**End of screen");
  }

  bool abandoned() const { return abandoned_; }

 private:
  void printField(const FieldEntry& field, bool firstOfDisplay) {
    const std::vector<std::string> statements =
        dictionary::readStatements(s_.process, field.number, process_);
    if (firstOfDisplay || lines_ > length_ - 4) {
      // There is nothing to ask or check before the first page.
      if (pages_ > 0) pageBreak();
      if (abandoned_) return;
      newPage();
    }
    // Tested after the page change, so a first DISPLAY field without statements still opens the
    // DISPLAY page for the fields behind it.
    if (statements.empty()) return;
    fieldHeading(field);
    // At width 80 a statement of 100 characters prints as two lines, holding 79 and 21 of them. An
    // empty statement ends the field, whatever follows it.
    for (const std::string& line : statements) {
      if (line.empty()) break;
      if (lines_ > length_) {
        pageBreak();
        if (abandoned_) return;
        newPage();
        fieldHeading(field);
      }
      // Every piece of a long line starts with a blank.
      for (size_t at = 0; at == 0 || at < line.size(); at += width_ - 1)
        output(" " + line.substr(at, width_ - 1));
    }
    output(" ");
  }

  void fieldHeading(const FieldEntry& field) {
    output("Field: " + field.displayName + "    " + field.description);
    output(" ");
    output(" STATMENTS");
    // An interrupt noticed here only sets the flag; the field's statements go on printing until
    // the next page break or the next field.
    if (printer_) interruptCheck();
  }

  void newPage() {
    if (printer_) {
      if (pages_ > 0)
        for (long i = 0; i < configuration().pageGap; ++i) printer_->writeLine("");
    } else {
      normalColours();
      clearScreen();
      theConsole().screen().setCursor(1, 1);
    }
    // Reset after the gap lines, which bypass output and so do not count, and before the page
    // heading, which does.
    lines_ = 0;
    ++pages_;
    const Configuration& config = configuration();
    const int w = width_;
    std::string date = "Date:" + config.workingDate;
    if (static_cast<int>(date.size()) < w - 5) date.resize(w - 5, ' ');
    output(date + "Page");
    std::string number = std::to_string(pages_);
    if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
    const std::string time = clockText(static_cast<int64_t>(std::floor(clockSeconds()))).substr(0, 5);
    output("Time:" + time + std::string(std::max(0, w - 14), ' ') + number);
    output(std::string(std::max(0, (w - 23) / 2), ' ') + "SCREEN PROCESSING PRINT");
    output(" ");
    output("System: " + s_.systemName + "   " + s_.systemDescription);
    output("Screen: " + s_.screenName + "   " + s_.screenDescription);
    output(" ");
    const std::string title = process_ == kEdit ? "E D I T" : "D I S P L A Y";
    const std::string blanks(std::max(0, (w - static_cast<int>(title.size())) / 2), ' ');
    output(blanks + title);
    output(blanks + std::string(title.size(), '='));
    output(" ");
  }

  // The user's chance to stop: a question on the screen, a look at the interrupt on the printer.
  // Callers must test abandoned_ before they open the next page.
  void pageBreak() {
    if (printer_) {
      interruptCheck();
      return;
    }
    if (ask("Next page or End print", "NNE", false).answer == 'E') abandoned_ = true;
  }

  void interruptCheck() {
    if (interruptRequested()) abandoned_ = true;
  }

  // One line of the printout, in pieces of the page width.
  void output(const std::string& text) {
    // The first pass does not look at the size, so an empty text still makes one line. Counting
    // pieces, not texts, keeps lines_ right for broken lines.
    for (size_t at = 0; at == 0 || at < text.size(); at += width_) {
      const std::string piece = text.substr(at, width_);
      if (printer_) printer_->writeLine(piece);
      else printToScreen(piece);
      ++lines_;
    }
  }

  Stmted& s_;
  // Not owned: printProcessing feeds and closes the printer after run.
  Printer* printer_;
  int width_;
  int length_;
  int process_ = kEdit;
  int lines_ = 0;
  int pages_ = 0;
  bool abandoned_ = false;
};

void waitForReturn(const std::string& question) {
  awaitMessageLines();
  clearMessageLines();
  // Sets the question flush with column 75. It may not be longer than that, as the unsigned
  // subtraction would wrap.
  PRT(kPromptRow, 1, std::string(75 - question.size(), ' ') + question);
  while (KBREAD() != Key::plain(kReturn)) {
  }
  clearMessageLines();
}

}  // namespace

// Needs s.process open. Each way out calls closeScreen, while giving up the printer setup or the
// alignment returns to the question with the files still open.
void printProcessing(Stmted& s) {
  for (;;) {
    const AskResult a = ask("Print on Printer, Screen or Return", " PSR", true);
    if (a.escape || a.answer == 'R') break;
    if (a.answer == 'S') {
      ProcessingPrint print(s, nullptr, 80, kScreenPageLength);
      print.run();
      closeScreen(s);
      waitForReturn("End of print. Press 'return' to continue");
      drawSelectionScreen();
      return;
    }
    Printer printer;
    const PrinterSetup setup = setUpPrinter(printer, false);
    if (setup.abandoned) continue;
    if (!askAlignStationery()) continue;
    showPrintInProgress();
    ProcessingPrint print(s, &printer, setup.width,
                          static_cast<int>(configuration().pageLength));
    print.run();
    closeScreen(s);
    // Also reached after an abandoned print, so the last sheet is fed out either way.
    printer.formFeed();
    printer.close();
    clearWindow(kPromptRow, 1, kPromptRow, 80);
    return;
  }
  closeScreen(s);
}

}  // namespace zelmir::stmted
