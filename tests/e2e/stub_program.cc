// A stand-in for one of the suite's programs in whole-program tests: it
// runs in the standard frame, shows "STUB PROGRAM" with the number of times
// it has been started, and waits for ESC, then goes to the main menu.
// STUB_ERROR=N makes it raise run-time error N at location 1234 instead.
#include <cstdlib>
#include <string>

#include "console/kbread.h"
#include "console/key.h"
#include "console/program_main.h"
#include "console/prt.h"
#include "console/runtime_error.h"
#include "console/zmcolor.h"

int main(int argc, char** argv) {
  const char* name = std::getenv("STUB_NAME");
  return zelmir::console::runInteractiveProgram({name ? name : "DICTMT"}, argc, argv, [] {
    using namespace zelmir::console;
    normalColours();
    clearScreen();
    PRT(5, 10, "STUB PROGRAM");
    if (const char* error = std::getenv("STUB_ERROR"))
      throw zelmir::RuntimeError(std::atoi(error), 1234);
    while (KBREAD(0, 0) != Key::plain(kEsc)) {
    }
  });
}
