// TABLE.KYS: the key table reader, then every query the console makes of it.
#include "console/key_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("TABLE.KYS", data, size);
  fuzz::readerRun([&] {
    const console::KeyTable table = console::readKeyTable(path);
    for (int n = 1; n <= console::kKeyEntries; ++n) {
      table.matches(console::Key{}, n);
      table.allows('A', n);
      table.firstChar(n);
    }
    table.dayFirst();
    table.signBefore();
  });
  return 0;
}
