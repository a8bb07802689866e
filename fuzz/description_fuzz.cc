// The zmdefs description (JSON): parsed and read into the definitions.
#include "fuzz/fuzz_support.h"
#include "zmdefs/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const nlohmann::json document = nlohmann::json::parse(fuzz::bytes(data, size), nullptr, false);
  if (document.is_discarded()) return 0;
  tools::Description description;
  std::string message;
  fuzz::readerRun([&] { tools::readDescription(document, description, message); });
  return 0;
}
