#include "tools/generate.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "builder/process.h"
#include "builder/request_names.h"
#include "cforge/output_guard.h"
#include "cforge/request_json.h"
#include "console/configuration.h"
#include "tools/request_lookup.h"

namespace zelmir::tools {

namespace {

size_t lineCount(const std::string& text) {
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

int generateProgram(const GenerateOptions& options) {
  std::string message;
  const std::string path = findRequest(options.request, message);
  if (path.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", message.c_str());
    return kGenerateRefused;
  }
  cforge::GenerationRequest request;
  nlohmann::json document;
  if (!cforge::loadRequest(path, request, document, message)) {
    std::fprintf(stderr, "zelmir: %s\n", message.c_str());
    return 1;
  }
  // The program is written over its output whole: an output that is the
  // request or a dictionary file is refused before anything is touched.
  const std::string output = options.output.empty() ? request.programName + ".PRG" : options.output;
  std::string dataDirectory;
  try {
    dataDirectory = console::readConfiguration("FD01").dataDirectory;
  } catch (const std::exception&) {
    std::fprintf(stderr, "zelmir: FD01 cannot be read; nothing written\n");
    return 1;
  }
  if (const std::string fault = builder::requestNameFault(request, dataDirectory); !fault.empty()) {
    std::fprintf(stderr, "zelmir: %s: %s; nothing written\n", path.c_str(), fault.c_str());
    return 1;
  }
  const std::string conflict = cforge::outputFileConflict(output, path, dataDirectory);
  if (!conflict.empty()) {
    std::fprintf(stderr, "zelmir: %s; nothing written\n", conflict.c_str());
    return 1;
  }
  builder::ScratchDirectory scratch;
  if (!scratch.ok()) {
    std::fprintf(stderr, "zelmir: cannot make a scratch directory\n");
    return 1;
  }
  // The copy names a fresh source file; CFORGE writes its counters back
  // into the copy, never into the request.
  const std::string copy = scratch.file("request.json");
  const std::string source = scratch.file("source.txt");
  const std::string errFile = scratch.file("stderr.txt");
  const builder::CforgeOnCopy run =
      builder::runCforgeOnCopy(options.cforge, document, path, copy, source, errFile, builder::Capture::kErrorsOnly);
  if (!run.error.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", run.error.c_str());
    return 1;
  }
  const int status = run.status, faults = run.faults;
  const std::string& listing = run.listing;
  if (status == 1 || status == 2) {
    std::fprintf(stderr, "zelmir: %s; no program written\n",
                 status == 1 ? "cforge refused the request" : "cforge ended the run (abort end)");
    return status;
  }
  if (status != 0) {
    std::fprintf(stderr, "zelmir: cforge could not run (%s)\n", options.cforge.c_str());
    return 1;
  }

  if (builder::runProgram(options.linesort, {source, output}, errFile, "", builder::Capture::kErrorsOnly) != 0) {
    std::fprintf(stderr, "%s", builder::readWholeFile(errFile).c_str());
    std::fprintf(stderr, "zelmir: linesort could not write %s\n", output.c_str());
    return 1;
  }
  std::printf("program: %s (%zu lines)\n", output.c_str(), lineCount(builder::readWholeFile(output)));
  if (faults == 0) std::printf("faults: none\n");
  else std::printf("faults: %d, listed in %s\n", faults, listing.c_str());
  return faults == 0 ? kGenerateWritten : kGenerateWrittenWithFaults;
}

}  // namespace zelmir::tools
