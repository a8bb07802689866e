// SCREEN.KYS: the command sign and field delimiter as CFORGE reads them.
#include "cforge/startup_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("SCREEN.KYS", data, size);
  fuzz::readerRun([&] {
    cforge::StartupSettings settings;
    cforge::readScreenKeys(path, settings);
    // A sign or delimiter that was read is never the empty character.
    if (settings.commandSign == '\0' || settings.fieldDelimiter == '\0') __builtin_trap();
  });
  return 0;
}
