// <program>.P<n>: the statements of one program section.
#include "dictionary/statement_file.h"
#include "fuzz/fuzz_support.h"

// Hands the input to the statement reader through a scratch file; the lines are dropped, their
// content unchecked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("PROG.P1", data, size);
  fuzz::readerRun([&] {
    std::vector<std::string> lines;
    dictionary::readStatementFile(path, lines);
  });
  return 0;
}
