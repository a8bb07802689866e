/*
 * Appends print output to a file or device that is opened when the first bytes are sent and stays
 * open between lines until close() or a failed write. Lines and form feeds share one path through
 * send(), where a failed open or write becomes a RuntimeError. setUpPrinter() catches such faults
 * and repeats its question until the set-up text goes out or the user gives up; the later lines of
 * a printout go out with no such loop around them. The remaining functions work on the console
 * alone and never touch a Printer.
 */
#include "console/printer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/runtime_error.h"
#include "console/video_buffer.h"

namespace zelmir::console {
namespace {

constexpr int kFormFeed = 12;
constexpr int kInterruptCode = 9;

// The error number is passed in because building the text, or closing the file before the call,
// may overwrite errno.
[[noreturn]] void printerFault(const std::string& what, int err) {
  throw RuntimeError(rterr::kDeviceFault, __LINE__,
                     what + " " + printerPath() + ": " + std::strerror(err));
}

bool isPrinterFault(int number) {
  switch (number) {
    case 24: case 25: case 27: case 57: case 71: case 72: return true;
    default: return false;
  }
}

}  // namespace

std::string printerPath() {
  const char* named = std::getenv("ZMPRINTER");
  return named && *named ? named : "PRINTER.PRN";
}

Printer::~Printer() { close(); }

void Printer::close() {
  // Setting out_ to null makes a repeated close, the destructor's included, do nothing.
  if (out_) std::fclose(out_);
  out_ = nullptr;
}

void Printer::send(std::string_view bytes) {
  if (!out_) {
    // The path is looked up at each open, so a changed ZMPRINTER counts only after a close. Binary
    // mode keeps CR LF as sent, and "e" keeps child programs from inheriting the file.
    out_ = std::fopen(printerPath().c_str(), "abe");
    if (!out_) printerFault("cannot open printer", errno);
  }
  // Each line goes out at once, as it would on a printer port, so that a
  // fault shows at the line that met it.
  if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size() || std::fflush(out_) != 0) {
    // Saved first, since fclose may set errno itself.
    const int err = errno;
    close();
    printerFault("cannot write printer", err);
  }
}

void Printer::writeLine(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  send(line);
}

void Printer::formFeed() { send(std::string(1, static_cast<char>(kFormFeed))); }

PrinterSetup setUpPrinter(Printer& printer, bool capAt80) {
  const Configuration& config = configuration();
  const bool compressed = config.normalPrint.width < 80 && config.compressedPrint.width != 0;
  const PrinterSetting& setting = compressed ? config.compressedPrint : config.normalPrint;
  // The cap comes before the clamp: 132 with capAt80 gives 80, 300 without it gives 255, and 0
  // gives 1 either way.
  long width = setting.width;
  if (capAt80) width = std::min(width, 80L);
  // A width the configuration gives as 0 or less would print nothing.
  width = std::clamp(width, 1L, 255L);
  for (;;) {
    try {
      printer.writeLine(setting.setup);
      return PrinterSetup{false, static_cast<int>(width)};
    } catch (const RuntimeError& e) {
      if (!isPrinterFault(e.number())) throw;
      printer.close();
      showMessages("", "Printer error");
      const AskResult r = ask("Retry or Abandon print", "RRA", true);
      if (r.escape || r.answer == 'A') return PrinterSetup{true, static_cast<int>(width)};
    }
  }
}

bool askAlignStationery() {
  awaitMessageLines();
  clearMessageLines();
  const std::string question = "Align stationery. Press 'return' to continue";
  // The text is 44 characters long, so 31 spaces go before it and it ends in column 75.
  PRT(kPromptRow, 1, std::string(75 - question.size(), ' ') + question);
  for (;;) {
    const Key key = KBREAD();
    if (key == Key::plain(kReturn)) break;
    if (key == Key::plain(kEsc)) {
      clearMessageLines();
      return false;
    }
  }
  clearMessageLines();
  return true;
}

void showPrintInProgress() {
  // noWait leaves keys typed ahead in the queue, which a plain message would discard.
  showMessages("", "Print in progress. Press " + keyTable().printInterruptKey +
                       " & I to interrupt print",
               MessageOptions{.noWait = true});
}

bool interruptRequested() {
  Console& console = theConsole();
  if (!console.hasTerminal()) return false;
  Terminal& terminal = console.terminal();
  bool interrupt = false;
  Key key;
  while (terminal.keyWaiting()) {
    if (terminal.readKey(key, 0) != ReadStatus::kKey) break;
    if (key == Key::plain(kInterruptCode)) interrupt = true;
  }
  return interrupt;
}

void printToScreen(std::string_view text) {
  PRT(text);
  VideoBuffer& screen = theConsole().screen();
  // On row 25 the minimum of 26 and 25 keeps the cursor on that row, so the next line overwrites
  // this one.
  if (screen.cursorCol() != 1) screen.setCursor(std::min(screen.cursorRow() + 1, kRows), 1);
}

}  // namespace zelmir::console
