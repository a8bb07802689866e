// FD01: the configuration reader and the menu banner made from it.
#include "console/configuration.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("FD01", data, size);
  fuzz::readerRun([&] {
    const console::Configuration config = console::readConfiguration(path);
    console::banner(config);
    config.dialectLetter();
  });
  return 0;
}
