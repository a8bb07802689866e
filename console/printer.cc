#include "console/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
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

// write() that gives EPIPE for a pipe whose reader went away, without the
// signal that would end the program.
ssize_t writeWithoutSigpipe(int fd, const char* bytes, size_t size) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, &old);
  const ssize_t n = ::write(fd, bytes, size);
  const int err = errno;
  if (n < 0 && err == EPIPE) {
    const timespec none{0, 0};
    sigtimedwait(&pipe, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = err;
  return n;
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
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void Printer::send(std::string_view bytes) {
  // The printer is opened without waiting (a device or a pipe would hold
  // open() until it is ready), and every wait after that is bounded by the
  // same deadline, measured on the machine's own clock.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kPrinterWaitMs);
  const auto remainingMs = [&] {
    return static_cast<int>(std::max<Clock::rep>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
  };
  while (fd_ < 0) {
    fd_ = ::open(printerPath().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd_ >= 0) break;
    const int err = errno;
    // A pipe nobody reads yet (ENXIO), or a device busy for the moment.
    if ((err != ENXIO && err != EAGAIN && err != EINTR) || remainingMs() == 0)
      printerFault("cannot open printer", err);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(50, remainingMs())));
  }
  // Each line goes out at once, as it would on a printer port, so that a
  // fault shows at the line that met it.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = writeWithoutSigpipe(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    const int err = n < 0 ? errno : EIO;
    if (err == EINTR) continue;
    if (err == EAGAIN || err == EWOULDBLOCK) {
      pollfd ready{fd_, POLLOUT, 0};
      const int wait = remainingMs();
      if (wait > 0 && ::poll(&ready, 1, wait) > 0 && (ready.revents & POLLOUT)) continue;
      close();
      printerFault("printer does not take data:", ETIMEDOUT);
    }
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
