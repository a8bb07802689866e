// <report>.RD: the report definition reader (header, slot tables, fields).
#include "dictionary/report_definition_file.h"
#include "fuzz/fuzz_support.h"

// Reads the input back from a scratch file and, when that succeeds, encodes the header and each
// field.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("R.RD", data, size);
  fuzz::readerRun([&] {
    dictionary::ReportDefinition def;
    if (dictionary::readReportDefinition(path, def)) {
      // The encoded results are dropped; the encoders just have to run.
      dictionary::encode(def.header);
      for (const auto& f : def.fields) dictionary::encode(f);
    }
  });
  return 0;
}
