#include "cforge/run_end.h"

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/error_report.h"
#include "console/file_names.h"

namespace zelmir::cforge {

int abortEnd() {
  console::closeEverything();
  // Names are matched without regard to case: "QXF.$$$" is the same file.
  // Every spelling goes (a failure to delete is ignored).
  for (int tries = 0; tries < 8 && console::fileExists("qxf.$$$"); ++tries)
    std::remove(console::resolveFileName("qxf.$$$").c_str());
  return kExitAborted;
}

int runtimeErrorEnd(const RuntimeError& error) {
  console::Console& c = console::theConsole();
  if (c.hasTerminal()) {
    for (int i = 0; i < 3; ++i) c.terminal().bell();
    console::ERROR(error.location(), error.number(), "CFORGE");
  } else {
    std::fprintf(stderr, "cforge: run-time error %d (%s) at %d%s%s\n", error.number(),
                 console::errorText(error.number()).c_str(), error.location(),
                 error.what()[0] ? ": " : "", error.what());
  }
  return abortEnd();
}

}  // namespace zelmir::cforge
