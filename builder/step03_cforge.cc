// CFORGE, the processing code: run on a copy of the request that names the
// build's source file and starts the declarations block at 1000, with no
// section flag set (a fresh source has no section header yet). Its
// counters come back in the copy; the user's request is never written.
#include <nlohmann/json.hpp>

#include "builder/build_numbers.h"
#include "builder/process.h"
#include "builder/steps.h"
#include "cforge/request_json.h"

namespace zelmir::builder {

int runCforge(BuildContext& c, CforgeRun& run) {
  cforge::GenerationRequest request;
  nlohmann::json document;
  std::string message;
  if (!cforge::loadRequest(run.requestPath, request, document, message)) {
    c.faults.push_back(message);
    return 1;
  }
  const std::string copy = c.sourcePath + ".request.json";
  document["declarations_counter"] = kDeclarationsFirst;
  const CforgeOnCopy done = runCforgeOnCopy(run.cforge, document, run.requestPath, copy, c.sourcePath,
                                            c.sourcePath + ".cforge.txt", Capture::kOutputAndErrors);
  if (!done.error.empty()) {
    c.faults.push_back(done.error);
    return 3;
  }
  run.faults = done.faults;
  run.listing = done.listing;
  const int status = done.status;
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
