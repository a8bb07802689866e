/*
 * Shows the fatal error report and ends the program. The report is first built as a list of lines
 * from the request block and the stored program name, then drawn row by row with long lines taking
 * several rows. Closing starts only after a key press, so the text stays readable until then.
 */
#include "orla/orla_fatal.h"

#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/kbread.h"
#include "console/message_blocks.h"
#include "console/prt.h"
#include "console/startup.h"
#include "console/video_buffer.h"
#include "console/zmcolor.h"
#include "orla/orla3.h"

namespace zelmir::orla {
namespace {

constexpr int kOrlaTextBlock = 5;

// A function-local static is built on first use, so the name can be set even while other static
// objects are still being constructed.
std::string& programName() {
  static std::string name;
  return name;
}

// A number as the report prints it: a blank (or the minus sign) in the sign
// position and one trailing blank.
std::string number(int n) {
  // The value is widened before it is negated, because the lowest int has no positive int
  // counterpart. 5 becomes " 5 " and -5 becomes "-5 ".
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -static_cast<long>(n) : n) + " ";
}

}  // namespace

void setOrlaProgramName(const std::string& name) { programName() = name; }
const std::string& orlaProgramName() { return programName(); }

std::string orlaFatalText(int code) {
  if (code < 1 || code > 26) return "";
  return console::messageLine(kOrlaTextBlock, code);
}

std::vector<std::string> orlaFatalLines(int code) {
  const OrlaRequest& r = orla3Block();
  return {
      "THE FOLLOWING FATAL ORLA ERROR HAS OCCURRED IN PROGRAM " + programName() + " : -",
      "",
      orlaFatalText(code),
      "",
      "Filename       : " + r.fileName,
      "Duplicate flag : " + std::string(1, r.dupFlag),
      "Key in         : " + std::string(r.keyIn.data(), r.keyIn.size()),
      "Key out        : " + std::string(r.keyOut.data(), r.keyOut.size()),
      "Channel no.    : " + number(r.channel),
      "Key length     : " + number(r.keyLength),
      "Function code  : " + number(r.functionCode),
      "Data record in : " + number(r.recordIn),
      "Data record out: " + number(r.recordOut),
      "Error code     : " + number(r.errorCode),
      "Compiled flag  : " + number(0),
      "",
      "Please make a note of the above, and then press a key",
      "to allow the program to make a controlled shutdown",
  };
}

void OrlaFatal(int code) {
  console::setColours(7, 0);
  console::normalColours();
  console::clearScreen();
  auto& con = console::theConsole();
  if (con.hasTerminal()) con.terminal().bell();
  int row = 1;
  for (const std::string& line : orlaFatalLines(code)) {
    if (row > console::kRows) break;
    console::PRT(row, 1, line);
    // A line longer than the screen runs on, as printing did.
    row += line.empty() ? 1 : static_cast<int>((line.size() + console::kCols - 1) / console::kCols);
  }
  // The loop can leave row below the last screen line, so it is clamped before the cursor moves
  // there.
  console::theConsole().screen().setCursor(std::min(row, console::kRows), 1);
  console::KBREAD();
  console::closeEverything();
  OrlaCloseAll();
  console::endProgram(1);
}

}  // namespace zelmir::orla
