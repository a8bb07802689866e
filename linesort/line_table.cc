#include "linesort/line_table.h"

#include <algorithm>

namespace zelmir::linesort {

bool indexLines(LineTable& table, size_t* badLine) {
  const std::string& text = table.text;
  table.starts.clear();
  // Count first, so the index is allocated once at its exact size.
  table.starts.reserve(std::count(text.begin(), text.end(), '\n') + 2);
  for (size_t pos = 0; pos < text.size();) {
    table.starts.push_back(pos);
    LineSpan span = lineSpanAt(text.data(), text.size(), pos);
    if (span.content < kKeyLength) {
      if (badLine) *badLine = table.starts.size();
      return false;
    }
    pos = span.end;
  }
  table.starts.push_back(text.size());
  return true;
}

}  // namespace zelmir::linesort
