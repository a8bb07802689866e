// CFORGE, the processing code: run on a copy of the request that names the
// build's source file and starts the declarations block at 1000, with no
// section flag set (a fresh source has no section header yet). Its
// counters come back in the copy; the user's request is never written.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "builder/build_numbers.h"
#include "builder/process.h"
#include "builder/steps.h"
#include "cforge/request_json.h"

namespace zelmir::builder {

namespace {

// The number of faults in CFORGE's closing line ("cforge: 2 faults listed
// in PATH"), with the listing's path; 0 when there is no such line.
int listedFaults(const std::string& err, std::string& listing) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    int count = 0;
    char word[16] = {};
    int used = 0;
    if (std::sscanf(line.c_str(), "cforge: %d %15s listed in %n", &count, word, &used) == 2 && used > 0) {
      listing = line.substr(static_cast<size_t>(used));
      return count;
    }
  }
  return 0;
}

}  // namespace

int runCforge(BuildContext& c, CforgeRun& run) {
  cforge::GenerationRequest request;
  nlohmann::json document;
  std::string message;
  if (!cforge::loadRequest(run.requestPath, request, document, message)) {
    c.faults.push_back(message);
    return 1;
  }
  const std::string copy = c.sourcePath + ".request.json";
  document["source_file"] = c.sourcePath;
  document["declarations_counter"] = kDeclarationsFirst;
  if (document.contains("section_flags") && document["section_flags"].is_array())
    for (auto& flag : document["section_flags"]) flag = 0;
  {
    std::ofstream out(copy, std::ios::binary);
    out << document.dump(2) << '\n';
    if (!out) {
      c.faults.push_back("cannot write " + copy);
      return 3;
    }
  }
  const std::string errFile = c.sourcePath + ".cforge.txt";
  const int status = runProgram(run.cforge, {copy}, errFile);
  std::string err = readWholeFile(errFile);
  for (size_t at; (at = err.find(copy)) != std::string::npos;) err.replace(at, copy.size(), run.requestPath);
  run.faults = listedFaults(err, run.listing);
  // CFORGE's own lines, but its closing fault line, which the build says.
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!(run.faults > 0 && line.find(" listed in " + run.listing) != std::string::npos))
      std::fprintf(stderr, "%s\n", line.c_str());
  if (status == 1 || status == 2) return status;
  if (status != 0) {
    c.faults.push_back("cforge could not run (" + run.cforge + ")");
    return 3;
  }
  if (!cforge::loadRequest(copy, request, document, message)) {
    c.faults.push_back("cforge's request: " + message);
    return 3;
  }
  c.request = request;
  c.procedures = procedureNames(c.sourcePath);
  return 0;
}

}  // namespace zelmir::builder
