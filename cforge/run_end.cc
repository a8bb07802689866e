#include "cforge/run_end.h"

#include <cstdio>
#include <string>

#include "console/ask.h"
#include "console/console.h"
#include "console/error_report.h"
#include "console/file_names.h"
#include "console/messages.h"
#include "orla/isam_report.h"

namespace zelmir::cforge {

int abortEnd() {
  console::closeEverything();
  // Names are matched without regard to case: "QXF.$$$" is the same file.
  // Every spelling goes (a failure to delete is ignored).
  for (int tries = 0; tries < 8 && console::fileExists("qxf.$$$"); ++tries)
    std::remove(console::resolveFileName("qxf.$$$").c_str());
  return kExitAborted;
}

namespace {

// The fault's line goes to stderr once the screen is given back, so that the
// build's log holds it whether or not a terminal showed it.
void tellTheBuild(const std::string& line) {
  console::theConsole().setTerminal(nullptr);
  std::fprintf(stderr, "cforge: %s\n", line.c_str());
}

}  // namespace

int runtimeErrorEnd(const RuntimeError& error) {
  console::Console& c = console::theConsole();
  if (c.hasTerminal()) {
    for (int i = 0; i < 3; ++i) c.terminal().bell();
    console::ERROR(error.location(), error.number(), "CFORGE", error.file());
  }
  tellTheBuild("run-time error " + std::to_string(error.number()) + " (" +
               console::errorText(error.number()) + ") at " + std::to_string(error.location()) +
               (error.what()[0] ? std::string(": ") + error.what() : std::string()));
  return abortEnd();
}

int storeFaultEnd(int code) {
  const std::string line = orla::isamErrorLineInProgram(code, "CFORGE");
  if (console::theConsole().hasTerminal()) {
    console::showMessages(orla::isamErrorLine(code), "SEEK ADVICE BEFORE PROCEEDING");
    console::ask("Press E to end program", "EE", false);
  }
  tellTheBuild(line + " (error " + std::to_string(code) + ")");
  return abortEnd();
}

}  // namespace zelmir::cforge
