// <menu>.QXF: the master program's menu reader.
#include "dictionary/menu_file.h"
#include "fuzz/fuzz_support.h"

// Passes the input through a scratch file to the reader, then puts each item read to
// menuItemWritable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("M.QXF", data, size);
  fuzz::readerRun([&] {
    dictionary::MenuFile menu;
    dictionary::readMenuFile(path, menu);
    std::string reason;
    // Runs whatever the read reported; without entries nothing is checked.
    for (const auto& e : menu.entries)
      for (const auto& item : e.items) dictionary::menuItemWritable(item, reason);
  });
  return 0;
}
