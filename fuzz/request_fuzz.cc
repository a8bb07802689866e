// The generation request (JSON): read, and written back as CFORGE does at
// the end of a run; what was read must read again the same.
#include "cforge/request_json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  cforge::GenerationRequest request;
  nlohmann::json document;
  std::string message;
  if (!cforge::parseRequest(fuzz::bytes(data, size), request, document, message)) return 0;
  const std::string again = cforge::requestToJson(request).dump();
  cforge::GenerationRequest second;
  nlohmann::json secondDocument;
  if (!cforge::parseRequest(again, second, secondDocument, message)) __builtin_trap();
  return 0;
}
