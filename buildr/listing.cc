#include "buildr/listing.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/file_names.h"
#include "console/delay.h"
#include "console/messages.h"
#include "console/printer.h"
#include "console/runtime_error.h"
#include "console/screen_dump.h"
#include "console/zmcolor.h"

namespace zelmir::buildr {

using namespace console;

namespace {

constexpr int kScreenLines = 20;
constexpr int kHeaderLines = 4;
constexpr QuestionClock kClock{2, 72};

void addIndented(std::vector<std::string>& lines, const std::string& text, const std::string& indent) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(indent + line);
  }
}

class ListingPrint {
 public:
  ListingPrint(const std::string& system, Printer* printer, int width)
      : system_(system), printer_(printer), width_(width) {
    const Configuration& config = configuration();
    perPage_ = printer_ ? static_cast<int>(config.pageLength) : kScreenLines + kHeaderLines;
    perPage_ = std::max(perPage_, kHeaderLines + 4);
    gap_ = printer_ ? static_cast<int>(std::max(0L, config.pageGap)) : 0;
  }

  void print(const std::vector<std::string>& lines) {
    header();
    for (const std::string& text : lines) {
      if (lines_ >= perPage_) {
        if (!endPage()) return;
        header();
      }
      line(text);
      if (stop_) return;
    }
    if (!printer_) endPage();
  }

 private:
  void line(const std::string& text) {
    if (printer_ && interruptRequested()) stop_ = true;
    if (stop_) return;
    const std::string piece = text.substr(0, static_cast<size_t>(width_));
    if (printer_) printer_->writeLine(piece);
    else printToScreen(piece);
    ++lines_;
  }

  void header() {
    if (!printer_) {
      clearScreen();
      theConsole().screen().setCursor(1, 1);
    }
    lines_ = 0;
    const Configuration& config = configuration();
    const std::string left = "Date:" + config.workingDate + "  GENERATION LISTING  System: " + system_;
    const std::string page = "Page " + std::to_string(page_++);
    line(left + std::string(static_cast<size_t>(std::max(1, 79 - static_cast<int>(left.size() + page.size()))), ' ') +
         page);
    line("Time:" + clockText(static_cast<int64_t>(clockSeconds())).substr(0, 5) + "  " + config.title);
    line(std::string(79, '-'));
    line("");
  }

  // The end of a page: on the screen the question, on the printer the
  // page's blank lines. False when the listing ends here.
  bool endPage() {
    if (printer_) {
      while (lines_ < perPage_ + gap_ && !stop_) line("");
      return !stop_;
    }
    const AskResult a = ask("Next page or End listing", "NNE", true, {}, kClock);
    return !(a.escape || a.answer == 'E');
  }

  std::string system_;
  Printer* printer_;
  int width_;
  int perPage_ = kScreenLines;
  int gap_ = 0;
  int lines_ = 0;
  int page_ = 1;
  bool stop_ = false;
};

}  // namespace

std::vector<std::string> listingLines(const std::string& system, const builder::SystemBuildReport& report,
                                      const std::string& dataDirectory) {
  std::vector<std::string> lines;
  for (const builder::ProgramResult& r : report.programs) {
    lines.push_back(builder::resultLine(r));
    addIndented(lines, r.messages, "    ");
    if (r.status == builder::ProgramStatus::kFaults) {
      const std::string gen = resolveFileName(dataDirectory + r.program + ".GEN");
      std::ifstream in(gen, std::ios::binary);
      if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        lines.push_back("    " + gen + ":");
        addIndented(lines, text.str(), "      ");
      }
    }
  }
  lines.push_back("");
  lines.push_back(builder::summaryLine(system, report));
  return lines;
}

void showListing(const std::string& system, const std::vector<std::string>& lines) {
  for (;;) {
    const AskResult a = ask("Listing on Printer or Screen or Return", " PSR", true, {}, kClock);
    if (a.escape || a.answer == 'R') return;
    if (a.answer == 'S') {
      ListingPrint(system, nullptr, 80).print(lines);
      return;
    }
    Printer printer;
    const PrinterSetup setup = setUpPrinter(printer, false);
    if (setup.abandoned) continue;
    if (!askAlignStationery()) continue;
    showPrintInProgress();
    try {
      ListingPrint(system, &printer, setup.width).print(lines);
      printer.formFeed();
    } catch (const RuntimeError&) {
      printer.close();
      throw;
    }
    printer.close();
    clearMessageLines();
    return;
  }
}

}  // namespace zelmir::buildr
