#include "console/program_main.h"

#include <cctype>
#include <cstdio>
#include <new>

#include "console/configuration.h"
#include "console/console.h"
#include "console/error_report.h"
#include "console/key_dialogs.h"
#include "console/key_table.h"
#include "console/main_menu.h"
#include "console/runtime_error.h"
#include "console/startup.h"
#include "console/workspace_files.h"
#include "console/zmcolor.h"

namespace zelmir::console {

namespace {

void ringThreeTimes() {
  for (int i = 0; i < 3; ++i) theConsole().terminal().bell();
}

}  // namespace

void standardStartUp() {
  // The colours are read from the configuration, so it has to be loaded first.
  loadConfiguration();
  initColours(configuration().foreground, configuration().background);
  loadKeyTable();
  installKeyDialogs();
}

int runInteractiveProgram(const ProgramInfo& info, int argc, char** argv,
                          const std::function<void()>& work) {
  if (!info.usage.empty() && asksForHelp(argc, argv)) {
    printUsage(stdout, info.usage);
    return 0;
  }
  if (const std::string missing = missingWorkspaceFile(info.workspaceFiles); !missing.empty()) {
    std::string program = info.name;
    for (char& c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "%s: %s\n", program.c_str(), missing.c_str());
    return 1;
  }
  if (int status = startConsole(argc, argv); status != 0) return status;
  installMainMenu(info.name);
  bool workDone = false;
  for (;;) {
    try {
      if (!workDone) {
        workDone = true;  // after an error, the program goes on in its menu
        standardStartUp();
        work();
      }
      showMainMenu(info.name);
    } catch (const RuntimeError& e) {
      ringThreeTimes();
      ERROR(e.location(), e.number(), info.name, e.file());
    } catch (const std::bad_alloc&) {
      ringThreeTimes();
      ERROR(0, rterr::kOutOfMemory, info.name);
    }
  }
}

}  // namespace zelmir::console
