// The lines of LINESORT's input: where each starts and ends. A line keeps its
// end of line (LF or CR LF) so that it is written with it.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelmir::linesort {

// Every line must hold at least this many characters before its end of line:
// they are its sort key and are dropped on output.
constexpr size_t kKeyLength = 5;

// The line that starts at text[pos]: end is just past its LF (size when it
// has none), content the number of characters before its end of line.
struct LineSpan {
  size_t end;
  size_t content;
};

// REQUIRES: pos < size.
inline LineSpan lineSpanAt(const char* text, size_t size, size_t pos) {
  const void* nl = std::memchr(text + pos, '\n', size - pos);
  if (!nl) return {size, size - pos};
  size_t end = static_cast<size_t>(static_cast<const char*>(nl) - text) + 1;
  size_t content = end - 1 - pos;
  if (content > 0 && text[end - 2] == '\r') --content;
  return {end, content};
}

// A vector whose new elements are left unset rather than zeroed: for
// arrays of millions of entries, each written before it is read.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
};
template <typename T>
using BigArray = std::vector<T, UninitializedAllocator<T>>;

// The offsets in the text where lines start, in the order they are written.
using LineStarts = BigArray<uint64_t>;

// A text split into lines, for callers that want line numbers.
struct LineTable {
  std::string text;              // the input up to the first byte 26
  std::vector<uint64_t> starts;  // start of each line in text; plus one entry at the end

  size_t size() const { return starts.empty() ? 0 : starts.size() - 1; }
  const char* line(size_t i) const { return text.data() + starts[i]; }
  size_t lineLength(size_t i) const { return starts[i + 1] - starts[i]; }  // with its end of line
};

// Splits table.text into lines. Returns false with *badLine (counted from 1)
// set when a line is shorter than the key; table.starts is then incomplete.
bool indexLines(LineTable& table, size_t* badLine);

}  // namespace zelmir::linesort
