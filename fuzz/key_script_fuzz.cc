// The key-script language: any text parses or is refused with a message,
// and a parsed script written out again parses to the same items.
#include "console/key_script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  console::KeyScript items;
  std::string error;
  if (!console::parseKeyScript(fuzz::bytes(data, size), items, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  console::KeyScript again;
  if (!console::parseKeyScript(console::formatKeyScript(items), again, error) || again != items)
    __builtin_trap();
  return 0;
}
