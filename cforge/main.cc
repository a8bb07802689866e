// cforge REQUEST.json [--keys FILE --screen FILE]: generates the processing
// code of one program into the source file the request names.
// cforge --translate REQUEST.json: translates the statements on standard
// input, one per line, in the request's context (a section statement, no
// current field) and prints what each one writes; status 1 when any
// statement gave an error.
//
// Exit status: 0 normal end (the request file is written back with the new
// generated size, section flags and declarations counter; when the listing
// holds faults one line on stderr says how many and where); 1 the request
// was refused (one line on stderr naming the faulty value or an unknown
// member, a source file that is one of the inputs, or a request another run
// holds; nothing written), and so is a run outside a workspace (no FD01); 2 abort end (Tab, or a run-time error or store fault after it
// was shown, such as a request file that cannot be written back; the fault
// goes to stderr as well); 3 a headless key script ran out while the
// program waited for a key.
//
// On a terminal CFORGE shows its progress and Tab aborts; with --keys it
// runs headless from the key script; with neither and no terminal it runs
// silently.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "cforge/generator.h"
#include "cforge/generator_screen.h"
#include "cforge/request_json.h"
#include "cforge/phases/reports_phase.h"
#include "cforge/run_checks.h"
#include "cforge/run_end.h"
#include "cforge/phases/key_fields.h"
#include "cforge/phases/list_prescan_phase.h"
#include "cforge/phases/lists_phase.h"
#include "cforge/phases/screens_phase.h"
#include "cforge/phases/sections_phase.h"
#include "cforge/source_sink.h"
#include "cforge/startup_files.h"
#include "cforge/translate/translate_tool.h"
#include "console/command_help.h"
#include "console/console.h"
#include "console/startup.h"
#include "console/workspace_files.h"
#include "console/zmcolor.h"
#include "orla/isam_report.h"

using namespace zelmir;
using namespace zelmir::cforge;

namespace {

// The request path among the arguments, and whether a key script is given.
bool scanArguments(int argc, char** argv, std::string& request, bool& keys, bool& translate) {
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--translate") {
      translate = true;
    } else if (arg == "--keys" || arg == "--screen") {
      if (arg == "--keys") keys = true;
      ++i;
    } else if (arg.rfind("--keys=", 0) == 0) {
      keys = true;
    } else if (arg.rfind("--screen=", 0) == 0) {
    } else {
      request = arg;
      ++positional;
    }
  }
  return positional == 1;
}

int generate(GenerationRequest& request, nlohmann::json& document, const std::string& path) {
  const StartupSettings settings = readStartupFiles();
  console::initColours(settings.foreground, settings.background);
  console::theConsole().screen().setCursorShape(console::CursorShape::Hidden);
  console::normalColours();

  SourceFile source(request.lineEnd);
  if (int err = source.open(request.sourceFile)) raiseFromErrno(err, __LINE__, request.sourceFile);
  ConsoleGeneratorScreen screen;
  // The phases built so far; the others are still empty hooks.
  PhaseHooks phases;
  phases.listPrescan = runListPrescan;  // list posting arguments, EXTERN zmpost
  phases.keyFields = collectKeyFields;
  phases.screens = runScreensPhase;      // read_, say_, lred_, lsay_ and the field procedures
  phases.lists = runListsPhase;          // list_, bls_, blp_
  phases.reports = runReportsPhase;    // report field and report loop procedures
  phases.sections = runSectionsPhase;  // statement sections with the colour settings
  int faults = 0;
  const RunEnd end = runGeneration(request, settings, source, screen, phases, &faults);
  source.flush();
  if (end == RunEnd::kAborted) return abortEnd();

  // The lines are in the source file by now: a request that cannot be
  // written back is a run-time error of the run (abort end), not a refusal.
  std::string message;
  if (!saveRequest(path, document, request, message))
    raiseFromErrno(errno ? errno : EIO, __LINE__, message);
  console::theConsole().present();
  if (faults > 0) {
    // The screen goes before the line, so that it stays readable.
    console::theConsole().setTerminal(nullptr);
    std::fprintf(stderr, "cforge: %d fault%s listed in %s\n", faults, faults == 1 ? "" : "s",
                 (settings.dataDirectory + request.programName + ".GEN").c_str());
  }
  return kExitNormal;
}

}  // namespace

constexpr zelmir::console::CommandUsage kUsage[] = {
    {"cforge REQUEST.json [--keys FILE --screen FILE]", "appends one program's processing code to its source file"},
    {"cforge --translate REQUEST.json < STATEMENTS", "shows what each statement typed on standard input writes"},
    {"cforge --help, cforge -h", "prints this list"},
};

int main(int argc, char** argv) {
  if (console::asksForHelp(argc, argv)) {
    console::printUsage(stdout, kUsage);
    return kExitNormal;
  }
  std::string path;
  bool keys = false, translate = false;
  if (!scanArguments(argc, argv, path, keys, translate) || (translate && keys)) {
    std::fprintf(stderr, "cforge: ");
    console::printUsage(stderr, kUsage);
    return kExitRefused;
  }
  // Outside a workspace (no FD01) nothing is read or written: one line says
  // so. A workspace missing TABLE.KYS or SCREEN.KYS is a run-time error of
  // the run, with its abort end.
  if (const std::string missing = console::missingWorkspaceFile({"FD01"});
      !missing.empty()) {
    std::fprintf(stderr, "cforge: %s\n", missing.c_str());
    return kExitRefused;
  }
  GenerationRequest request;
  nlohmann::json document;
  std::string message;
  if (!loadRequest(path, request, document, message)) {
    std::fprintf(stderr, "cforge: %s\n", message.c_str());
    return kExitRefused;
  }
  if (translate) {
    try {
      return translate::runTranslateTool(request, readStartupFiles(), std::cin, std::cout);
    } catch (const RuntimeError& error) {
      std::fprintf(stderr, "cforge: run-time error %d: %s\n", error.number(), error.what());
      return kExitAborted;
    }
  }
  RequestLock lock;
  if (!lock.take(path, message)) {
    std::fprintf(stderr, "cforge: %s\n", message.c_str());
    return kExitRefused;
  }
  // The lock is held: the request read now is the one this run writes back.
  if (!loadRequest(path, request, document, message)) {
    std::fprintf(stderr, "cforge: %s\n", message.c_str());
    return kExitRefused;
  }
  if (const std::string conflict = sourceFileConflict(path, request); !conflict.empty()) {
    std::fprintf(stderr, "cforge: %s: %s\n", path.c_str(), conflict.c_str());
    return kExitRefused;
  }
  if (keys || isatty(STDIN_FILENO)) {
    if (int status = console::startConsole(argc, argv)) return status;
  }
  // A store fault (the system file damaged ...) ends the run as an abort,
  // never through the main menu.
  orla::setIsamReportHandler([](int code) { throw StoreFault{code}; });
  int status;
  try {
    status = generate(request, document, path);
  } catch (const StoreFault& fault) {
    status = storeFaultEnd(fault.code);
  } catch (const RuntimeError& error) {
    status = runtimeErrorEnd(error);
  } catch (const std::bad_alloc&) {
    status = runtimeErrorEnd(RuntimeError(rterr::kOutOfMemory, __LINE__, "out of memory"));
  }
  console::endProgram(status);
}
