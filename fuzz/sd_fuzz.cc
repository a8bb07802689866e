// <screen>.SD: the screen layout reader.
#include "dictionary/screen_layout.h"
#include "fuzz/fuzz_support.h"

// Reads the input as a layout from a scratch file and traps when an accepted one has too many
// fields.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  const std::string path = fuzz::writeScratch("S.SD", data, size);
  fuzz::readerRun([&] {
    dictionary::ScreenLayout layout;
    // Exactly kMaxScreenFields passes; a refused layout is not counted.
    if (dictionary::readScreenLayout(path, layout) == dictionary::LayoutReadStatus::kOk &&
        layout.fields.size() > static_cast<size_t>(dictionary::kMaxScreenFields))
      __builtin_trap();
  });
  return 0;
}
