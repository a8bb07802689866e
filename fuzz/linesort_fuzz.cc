// LINESORT's input: indexed into lines and put in order; the order visits
// every line once.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "linesort/line_order.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  linesort::LineTable table;
  table.text.assign(fuzz::bytes(data, size));
  const size_t cut = table.text.find('\x1a');
  if (cut != std::string::npos) table.text.resize(cut);
  size_t badLine = 0;
  if (!linesort::indexLines(table, &badLine)) return 0;
  const std::vector<uint32_t> order = linesort::outputOrder(table);
  if (order.size() != table.size()) __builtin_trap();
  std::vector<bool> seen(table.size());
  for (uint32_t i : order) {
    if (i >= table.size() || seen[i]) __builtin_trap();
    seen[i] = true;
  }
  return 0;
}
