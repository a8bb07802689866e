// The printer and the steps every printout shares: its set-up with the
// printer-fault dialog, the stationery question, the "print in progress"
// line, the interrupt check, and a printed line on the screen.
//
// The printer is the file or device named by ZMPRINTER, else PRINTER.PRN in
// the current directory, opened for appending when the first line goes out.
// A printer that cannot be opened or written is a device fault: the printer
// raises RuntimeError 25, which the set-up turns into its own dialog and
// which anywhere else reaches the run-time error screen. A printer that
// cannot take data (a device that blocks, a pipe nobody reads) is waited
// for at most kPrinterWaitMs, then it is a device fault too: the program
// never hangs on it.
#pragma once

#include <string>
#include <string_view>

namespace zelmir::console {

// ZMPRINTER when it is set and not empty, else "PRINTER.PRN".
std::string printerPath();

// How long the printer may keep the program waiting, to open or to take a
// line, before it is a device fault.
constexpr int kPrinterWaitMs = 2000;

class Printer {
 public:
  Printer() = default;
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Sends text and CR LF. Throws RuntimeError 25 (device fault) when the
  // printer cannot be opened or the line cannot be written whole.
  void writeLine(std::string_view text);
  // Sends a form feed (byte 12); throws as writeLine does.
  void formFeed();
  // Closes the printer; the next line opens it again. Never throws.
  void close();

 private:
  void send(std::string_view bytes);

  int fd_ = -1;
};

struct PrinterSetup {
  bool abandoned = false;  // the user chose to abandon the print
  int width = 80;          // the line width of the printout
};

// The set-up of a printout, from the configuration: when the normal width is
// below 80 and a compressed width is set (not 0), the compressed set-up text
// goes to the printer as a line and its width is the line width; otherwise
// the normal ones. The printer itself never wraps (it is a file). With
// capAt80 a line width above 80 becomes 80.
// A printer fault (24, 25, 27, 57, 71, 72) shows "Printer error" and asks
// "Retry or Abandon print": R sends the set-up again, A or ESC abandons.
// Other run-time errors are not caught.
PrinterSetup setUpPrinter(Printer& printer, bool capAt80);

// Asks "Align stationery. Press 'return' to continue" on row 24 and waits for
// Return (true) or ESC (false); other keys are ignored.
bool askAlignStationery();

// "Print in progress. Press " + the key table's interrupt key name + " & I
// to interrupt print" on row 25, without waiting.
void showPrintInProgress();

// Takes every key already waiting; true when one of them had code 9 (the
// interrupt key held with I). The others are dropped.
bool interruptRequested();

// A printed line on the screen: the text at the cursor, then a new line
// (column 1 of the next row, the last row at most) unless the text ended
// exactly at a row's end.
void printToScreen(std::string_view text);

}  // namespace zelmir::console
