// `orla load`: a key file in the tool's text form, loaded into a new ORLA
// file; what loaded dumps without fault.
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "orla/service.h"
#include "tools/orla_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::scratchDirectory() + "LOADED";
  std::filesystem::remove(path);
  std::istringstream in{std::string(fuzz::bytes(data, size))};
  std::ostringstream out, err;
  fuzz::readerRun([&] {
    if (orla::tool::load(path, in, err) == 0 && orla::tool::dump(path, out, err) != 0) __builtin_trap();
  });
  orla::closeAllChannels();
  std::filesystem::remove(path);
  return 0;
}
