#include "builder/build.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "builder/date_room.h"
#include "builder/harbour_toolchain.h"
#include "cforge/output_guard.h"
#include "builder/process.h"
#include "builder/request_names.h"
#include "builder/steps.h"
#include "builder/references.h"
#include "cforge/request_json.h"
#include "cforge/startup_files.h"
#include "console/file_names.h"
#include "console/runtime_error.h"

namespace zelmir::builder {

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void sayFaults(const BuildContext& c) {
  for (const std::string& fault : c.faults) std::fprintf(stderr, "zelmir: %s\n", fault.c_str());
}

size_t lineCount(const std::string& text) {
  size_t lines = 0;
  for (char ch : text) lines += ch == '\n';
  return lines;
}

}  // namespace

int buildProgram(const BuildOptions& options, BuildTimes* times) {
  BuildTimes local;
  BuildTimes& t = times ? *times : local;
  const Clock::time_point start = Clock::now();
  BuildContext c;
  nlohmann::json document;
  std::string message;
  if (!cforge::loadRequest(options.request, c.request, document, message)) {
    std::fprintf(stderr, "zelmir: %s\n", message.c_str());
    return kRefused;
  }
  try {
    c.settings = cforge::readStartupFiles();
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zelmir: %s\n", e.what());
    return kRefused;
  }
  if (const std::string fault = requestNameFault(c.request, c.settings.dataDirectory); !fault.empty()) {
    std::fprintf(stderr, "zelmir: %s: %s; nothing written\n", options.request.c_str(), fault.c_str());
    return kRefused;
  }
  // A name in another case that the programs would open as an existing
  // file is that file.
  const std::string output =
      console::resolveFileName(options.output.empty() ? c.request.programName + ".PRG" : options.output);
  if (const std::string conflict = cforge::outputFileConflict(output, options.request, c.settings.dataDirectory);
      !conflict.empty()) {
    std::fprintf(stderr, "zelmir: %s; nothing written\n", conflict.c_str());
    return kRefused;
  }
  if (const std::string error = readProgramDefinitions(c.request, c.settings.dataDirectory, c.definitions);
      !error.empty()) {
    std::fprintf(stderr, "zelmir: %s; nothing written\n", error.c_str());
    return kRefused;
  }
  c.references = findReferences(c, options.request);
  ScratchDirectory scratch;
  if (!scratch.ok()) {
    std::fprintf(stderr, "zelmir: cannot make a scratch directory\n");
    return kRefused;
  }
  c.sourcePath = scratch.file("source.txt");
  CforgeRun run{options.cforge, options.request, 0, ""};
  const std::string sorted = scratch.file("sorted.txt");
  bool complete = true;
  try {
    std::ofstream(c.sourcePath, std::ios::binary).flush();
    writeProgramHead(c);
    writePublicSetup(c);
    if (const int status = runCforge(c, run); status != 0) {
      sayFaults(c);
      if (status == 1 || status == 2)
        std::fprintf(stderr, "zelmir: %s; no program written\n",
                     status == 1 ? "cforge refused the request" : "cforge ended the run (abort end)");
      return status == 2 ? kAborted : kRefused;
    }
    if (!writeEntrySequence(c)) {
      sayFaults(c);
      std::fprintf(stderr, "zelmir: no program written\n");
      return kRefused;
    }
    writeBatchLogic(c);
    writeScreenTexts(c);
    writeScreenFields(c);
    writeFieldHelp(c);
    writeFileProcedures(c);
    writeReportRunner(c);
    writeReportLines(c);
    writeMenuPrograms(c);
    t.generation = since(start);
    const Clock::time_point sorting = Clock::now();
    if (!sortLines(c, options.linesort, sorted) || !writeProgramFile(c, sorted, output, complete)) {
      sayFaults(c);
      std::fprintf(stderr, "zelmir: no program written\n");
      return kRefused;
    }
    t.sorting = since(sorting);
  } catch (const RuntimeError& e) {
    sayFaults(c);
    std::fprintf(stderr, "zelmir: %s; no program written\n", e.what());
    return kRefused;
  }

  std::ifstream written(output, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  std::printf("program: %s (%zu lines)\n", output.c_str(), lineCount(text));
  // How the program's dates show, so that a designer sees which field keeps
  // them from four-digit years.
  if (std::string cramped; datesHaveRoom(c, cramped))
    std::printf("dates: DD/MM/YYYY\n");
  else
    std::printf("dates: DD/MM/YY, years 1950 to 2049 (%s has no room for four-digit years)\n", cramped.c_str());
  if (!complete)
    c.faults.push_back(std::string("no run-time library text (runtime.lt") + (c.clipper() ? "C" : "F") +
                       ") in the data directory or the workspace: the program will not link");
  sayFaults(c);
  const bool faulty = run.faults > 0 || !c.faults.empty();
  if (run.faults > 0) std::printf("faults: %d, listed in %s\n", run.faults, run.listing.c_str());
  else std::printf("faults: %s\n", c.faults.empty() ? "none" : "see the messages above");
  std::fflush(stdout);
  if (!options.compile) return faulty ? kWrittenWithFaults : kBuilt;

  // Nothing compiled is a status of its own, so that a script can tell
  // (a program written with faults keeps its status 4).
  const HarbourToolchain toolchain = findHarbourToolchain();
  if (!toolchain.found()) {
    std::printf("no compiler was found (ZELMIR_HARBOUR or hbmk2 on PATH): the source is written\n");
    std::fprintf(stderr, "zelmir: %s not compiled: no compiler was found\n", output.c_str());
    return faulty ? kWrittenWithFaults : kNotCompiled;
  }
  if (!c.clipper()) {
    std::printf("the compiler found compiles Clipper programs; a FoxBASE program is compiled by FoxBASE\n");
    std::fprintf(stderr, "zelmir: %s not compiled: no FoxBASE compiler\n", output.c_str());
    return faulty ? kWrittenWithFaults : kNotCompiled;
  }
  std::string problem;
  const int seconds = compileTimeLimit(problem);
  if (!problem.empty()) std::fprintf(stderr, "zelmir: %s\n", problem.c_str());
  const Clock::time_point compiling = Clock::now();
  std::string executable;
  bool timedOut = false;
  const std::string messages = compileProgram(toolchain, output, executable, seconds, timedOut);
  t.compiling = since(compiling);
  if (timedOut) {
    std::fprintf(stderr,
                 "zelmir: the compiler did not end within %d seconds (ZELMIR_COMPILE_TIMEOUT) and was stopped; "
                 "no executable of %s\n",
                 seconds, output.c_str());
    return kCompileFailed;
  }
  if (!messages.empty()) {
    std::fprintf(stderr, "%s", messages.c_str());
    if (messages.back() != '\n') std::fprintf(stderr, "\n");
    std::fprintf(stderr, "zelmir: the compiler refused %s\n", output.c_str());
    return kCompileFailed;
  }
  std::printf("executable: %s\n", executable.c_str());
  return faulty ? kWrittenWithFaults : kBuilt;
}

}  // namespace zelmir::builder
