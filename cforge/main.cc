// cforge REQUEST.json [--keys FILE --screen FILE]: generates the processing
// code of one program into the source file the request names.
// cforge --translate REQUEST.json: translates the statements on standard
// input, one per line, in the request's context (a section statement, no
// current field) and prints what each one writes; status 1 when any
// statement gave an error.
//
// Exit status: 0 normal end (the request file is written back with the new
// generated size, section flags and declarations counter); 1 the request
// was refused (one line on stderr naming the faulty value; nothing written);
// 2 abort end (Tab, or a run-time error after it was shown, such as a
// request file that cannot be written back); 3 a headless
// key script ran out while the program waited for a key.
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
#include "cforge/reports_phase.h"
#include "cforge/run_end.h"
#include "cforge/sections_phase.h"
#include "cforge/source_sink.h"
#include "cforge/startup_files.h"
#include "cforge/translate/translate_tool.h"
#include "console/console.h"
#include "console/startup.h"
#include "console/zmcolor.h"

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
  phases.reports = runReportsPhase;    // report field and report loop procedures
  phases.sections = runSectionsPhase;  // statement sections with the colour settings
  const RunEnd end = runGeneration(request, settings, source, screen, phases);
  source.flush();
  if (end == RunEnd::kAborted) return abortEnd();

  // The lines are in the source file by now: a request that cannot be
  // written back is a run-time error of the run (abort end), not a refusal.
  std::string message;
  if (!saveRequest(path, document, request, message))
    raiseFromErrno(errno ? errno : EIO, __LINE__, message);
  console::theConsole().present();
  return kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  bool keys = false, translate = false;
  if (!scanArguments(argc, argv, path, keys, translate) || (translate && keys)) {
    std::fprintf(stderr,
                 "cforge: usage: cforge REQUEST.json [--keys FILE --screen FILE]\n"
                 "       cforge --translate REQUEST.json < STATEMENTS\n");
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
  if (keys || isatty(STDIN_FILENO)) {
    if (int status = console::startConsole(argc, argv)) return status;
  }
  int status;
  try {
    status = generate(request, document, path);
  } catch (const RuntimeError& error) {
    status = runtimeErrorEnd(error);
  } catch (const std::bad_alloc&) {
    status = runtimeErrorEnd(RuntimeError(rterr::kOutOfMemory, __LINE__, "out of memory"));
  }
  console::endProgram(status);
}
