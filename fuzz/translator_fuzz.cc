// The statement translator on random statements, a line each, in both
// dialects, with a few fields defined (one an array) and a data directory
// that holds one statement library.
#include <sstream>

#include "cforge/translate/translate_tool.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  using cforge::translate::DictionaryField;
  static const bool libraryWritten = [] {
    std::ofstream(fuzz::scratchDirectory() + "ADDR.ltC", std::ios::binary)
        << "  ? ~NAME~\r\n  #LIB(ADDR)\r\n  REPLACE ~CITY~ WITH ~NAME~\r\n";
    return true;
  }();
  (void)libraryWritten;
  if (size == 0) return 0;
  cforge::GenerationRequest request;
  request.systemName = "SHOP";
  request.programName = "CUSTED";
  cforge::StartupSettings settings;
  settings.dataDirectory = fuzz::scratchDirectory();
  settings.dialect = data[0] & 1 ? "C" : "F";
  settings.commandSign = '#';
  settings.fieldDelimiter = '~';
  const cforge::translate::FieldFinder finder =
      [](std::string_view name) -> std::optional<DictionaryField> {
    if (name == "NAME" || name == "CITY") return DictionaryField{std::string(name), false};
    if (name == "TOTALS") return DictionaryField{std::string(name), true};
    return std::nullopt;
  };
  std::istringstream in(std::string(fuzz::bytes(data + 1, size - 1)));
  std::ostringstream out;
  fuzz::readerRun([&] { cforge::translate::runTranslateTool(request, settings, finder, in, out); });
  return 0;
}
