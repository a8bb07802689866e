// <screen>.FD: 73-byte field definition records, read by record number (the
// first input byte picks it) and decoded from any bytes.
#include "dictionary/field_definition_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  if (size == 0) return 0;
  const int number = static_cast<int8_t>(data[0]);
  const std::string path = fuzz::writeScratch("S.FD", data + 1, size - 1);
  dictionary::decodeFieldDefinition(fuzz::bytes(data + 1, size - 1));
  fuzz::readerRun([&] {
    dictionary::FieldDefinition d;
    if (dictionary::readFieldDefinition(path, number, d) == dictionary::FieldReadStatus::kOk)
      dictionary::encode(d);
  });
  return 0;
}
