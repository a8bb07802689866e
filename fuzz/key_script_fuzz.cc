// The key-script language: any text parses or is refused with a message; a
// parsed script written out again parses to the same items; the reader a run
// uses gives the same items or the same fault, also when it starts again at
// a position it gave (as after a hand-over).
#include "console/key_script.h"
#include "fuzz/fuzz_support.h"

namespace {

zelmir::console::KeyScript readAll(zelmir::console::KeyScriptReader& reader) {
  zelmir::console::KeyScript items;
  while (const zelmir::console::ScriptItem* item = reader.peek()) {
    items.push_back(*item);
    reader.pop();
  }
  return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir::console;
  const std::string_view text = zelmir::fuzz::bytes(data, size);
  KeyScript items;
  std::string error;
  const bool parsed = parseKeyScript(text, items, error);
  if (!parsed && error.empty()) __builtin_trap();

  KeyScriptReader reader(text, {});
  const KeyScript read = readAll(reader);
  if (reader.error() != (parsed ? "" : error)) __builtin_trap();
  if (parsed && read != items) __builtin_trap();

  KeyScriptReader half(text, {});
  for (size_t i = 0; i < read.size() / 2; ++i) half.pop();
  KeyScriptReader resumed(text, half.position());
  if (readAll(resumed) != KeyScript(read.begin() + static_cast<std::ptrdiff_t>(read.size() / 2), read.end()) ||
      resumed.error() != reader.error())
    __builtin_trap();
  if (!parsed) return 0;

  KeyScript again;
  if (!parseKeyScript(formatKeyScript(items), again, error) || again != items) __builtin_trap();
  return 0;
}
