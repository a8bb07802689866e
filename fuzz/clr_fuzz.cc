// <system>.CLR: the 48 colour numbers.
#include "dictionary/colour_file.h"
#include "fuzz/fuzz_support.h"

// The reader takes a path, so the input goes through a scratch file; the table read from it is
// discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("S.CLR", data, size);
  fuzz::readerRun([&] {
    dictionary::ColourTable table{};
    dictionary::readColourFile(path, table);
  });
  return 0;
}
