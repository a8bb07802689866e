#include "linesort/line_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>
#include <utility>

#include "linesort/parallel.h"

namespace zelmir::linesort {

namespace {

constexpr size_t kBytesPerWorker = 1 << 20;  // below this a thread costs more than it saves
constexpr size_t kRunsPerWorker = 64;
constexpr size_t kLinesPerPlacer = 1 << 16;
constexpr int kMaxDigitBits = 11;  // 2048 buckets per radix pass stay in cache

// The sort keys in use, numbered densely: at each of the five positions the
// byte values that occur there are numbered in order, and a key's code is the
// mixed-radix number made of its five numbers. Codes order as sortKey does
// and take only the bits the keys in use call for: 17 for five digits, none
// when every key is the same.
class KeyCode {
 public:
  using Seen = std::array<std::array<bool, 256>, kKeyLength>;

  // The key's bytes as sortKey sees them: zero from a zero byte on.
  template <typename Visit>
  static void forEachKeyByte(const char* line, const Visit& visit) {
    bool ended = false;
    for (size_t p = 0; p < kKeyLength; ++p) {
      unsigned char byte = ended ? 0 : static_cast<unsigned char>(line[p]);
      ended = byte == 0;
      visit(p, byte);
    }
  }
  static void note(const char* line, Seen& seen) {
    forEachKeyByte(line, [&seen](size_t p, unsigned char byte) { seen[p][byte] = true; });
  }

  template <typename SeenRange>
  explicit KeyCode(const SeenRange& seens) {
    for (size_t p = 0; p < kKeyLength; ++p) {
      uint32_t next = 0;
      for (size_t v = 0; v < 256; ++v) {
        rank_[p][v] = next;
        for (const Seen& seen : seens) {
          if (seen[p][v]) {
            ++next;
            break;
          }
        }
      }
      radix_[p] = std::max<uint32_t>(next, 1);
      count_ *= radix_[p];
    }
  }

  uint64_t encode(const char* line) const {
    uint64_t code = 0;
    forEachKeyByte(line, [&](size_t p, unsigned char byte) { code = code * radix_[p] + rank_[p][byte]; });
    return code;
  }
  int bits() const { return std::bit_width(count_ - 1); }

 private:
  std::array<std::array<uint32_t, 256>, kKeyLength> rank_{};
  std::array<uint64_t, kKeyLength> radix_{};
  uint64_t count_ = 1;
};

// A line while it is sorted: its key code and the offset of its start, in
// one word where both fit ...
struct PackedLayout {
  using Entry = uint64_t;
  int shift;  // bits of the offset
  Entry make(uint64_t key, uint64_t start) const { return key << shift | start; }
  uint64_t key(Entry e) const { return e >> shift; }
  uint64_t start(Entry e) const { return e & ((uint64_t{1} << shift) - 1); }
};

// ... and in two where they do not.
struct WideEntry {
  uint64_t key, start;
};
struct WideLayout {
  using Entry = WideEntry;
  Entry make(uint64_t key, uint64_t start) const { return {key, start}; }
  uint64_t key(Entry e) const { return e.key; }
  uint64_t start(Entry e) const { return e.start; }
};

// Run r covers lines [begin(r), end(r)); run 0 ends at the last line.
struct Runs {
  size_t lines;
  size_t count() const { return (lines + kRunLength - 1) / kRunLength; }
  size_t end(size_t r) const { return lines - r * kRunLength; }
  size_t begin(size_t r) const { return lines > (r + 1) * kRunLength ? lines - (r + 1) * kRunLength : 0; }
  // Where line i is held when the runs lie end to end in run order (run r
  // from r * kRunLength on), each in input order.
  size_t slot(size_t i) const {
    const size_t r = (lines - 1 - i) / kRunLength;
    return r * kRunLength + (i - begin(r));
  }
};

template <typename Entry, typename KeyOf>
void exchangeSortBy(Entry* entries, size_t count, const KeyOf& keyOf) {
  for (size_t a = 0; a + 1 < count; ++a) {
    // The entry at a is held aside while the later entries are scanned: each
    // one with a strictly smaller key trades places with it.
    Entry held = entries[a];
    uint64_t heldKey = keyOf(held);
    for (size_t b = a + 1; b < count; ++b) {
      uint64_t key = keyOf(entries[b]);
      if (key < heldKey) {
        std::swap(held, entries[b]);
        heldKey = key;
      }
    }
    entries[a] = held;
  }
}

// True when two of the keys[0, count) are equal.
template <typename Layout>
bool anyKeyTwice(const typename Layout::Entry* run, size_t count, const Layout& layout) {
  constexpr size_t kSlots = 512;  // more than twice a run: probe chains stay short
  std::array<uint64_t, kSlots> slots{};  // key + 1; 0: empty
  for (size_t i = 0; i < count; ++i) {
    const uint64_t key = layout.key(run[i]);
    for (size_t s = (key * 0x9E3779B97F4A7C15u) >> 55;; s = (s + 1) % kSlots) {
      if (slots[s] == 0) {
        slots[s] = key + 1;
        break;
      }
      if (slots[s] == key + 1) return true;
    }
  }
  return false;
}

// Puts a run in the exchange sort's order as far as the output can tell:
// the radix sort that follows orders lines of different keys, so only the
// order of equal keys within a run counts. A run in order already or without
// a key twice is left as it is.
template <typename Layout>
void sortRun(typename Layout::Entry* run, size_t count, const Layout& layout) {
  using Entry = typename Layout::Entry;
  auto keyOf = [&layout](const Entry& e) { return layout.key(e); };
  auto less = [&](const Entry& a, const Entry& b) { return keyOf(a) < keyOf(b); };
  if (std::is_sorted(run, run + count, less) || !anyKeyTwice(run, count, layout)) return;
  exchangeSortBy(run, count, keyOf);
}

// A part of the input scanned by one worker; it begins and ends at a line start.
struct Chunk {
  size_t from = 0, to = 0;
  size_t lines = 0;
  size_t badLine = 0;  // counted from 1 within the chunk; 0: none
  KeyCode::Seen seen{};
};

size_t lineStartFrom(const char* text, size_t size, size_t pos) {
  if (pos == 0 || pos >= size) return std::min(pos, size);
  if (text[pos - 1] == '\n') return pos;
  const void* nl = std::memchr(text + pos, '\n', size - pos);
  return nl ? static_cast<size_t>(static_cast<const char*>(nl) - text) + 1 : size;
}

template <typename Layout>
void orderWith(const Layout& layout, const KeyCode& code, const char* text,
               const std::vector<Chunk>& chunks, size_t lines, LineStarts& starts,
               const std::function<void()>& textDone) {
  using Entry = typename Layout::Entry;
  // The runs lie end to end in run order (the order the merge prefers them
  // in), each sorted in its place.
  const Runs runs{lines};
  BigArray<Entry> entries(lines);
  inParallel(chunks.size(), [&](size_t w) {
    size_t i = 0;
    for (size_t c = 0; c < w; ++c) i += chunks[c].lines;
    for (size_t pos = chunks[w].from; pos < chunks[w].to; ++i) {
      entries[runs.slot(i)] = layout.make(code.encode(text + pos), pos);
      pos = lineSpanAt(text, chunks[w].to, pos).end;
    }
  });
  if (textDone) textDone();

  const size_t runCount = runs.count();
  const size_t sorters = workersFor(runCount, kRunsPerWorker);
  inParallel(sorters, [&](size_t w) {
    for (size_t r = shareStart(runCount, w, sorters); r < shareStart(runCount, w + 1, sorters); ++r)
      sortRun(&entries[r * kRunLength], runs.end(r) - runs.begin(r), layout);
  });

  // A stable radix sort by key code, least significant digit first, then
  // gives the merge's order. Each worker takes a part of the entries and
  // places them after those of the parts before it. When every key is the
  // same there is nothing to do.
  const int bits = code.bits();
  const int passes = (bits + kMaxDigitBits - 1) / kMaxDigitBits;
  const int digitBits = passes ? (bits + passes - 1) / passes : 0;
  const size_t buckets = size_t{1} << digitBits;
  const size_t placers = workersFor(lines, kLinesPerPlacer);
  std::vector<size_t> next(placers * buckets);
  BigArray<Entry> other(passes ? lines : 0);
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = pass * digitBits;
    auto digit = [&](const Entry& e) { return static_cast<size_t>(layout.key(e) >> shift) & (buckets - 1); };
    auto partOf = [&](size_t w) {
      return std::pair(shareStart(lines, w, placers), shareStart(lines, w + 1, placers));
    };
    std::fill(next.begin(), next.end(), 0);
    inParallel(placers, [&](size_t w) {
      size_t* counts = &next[w * buckets];
      auto [from, to] = partOf(w);
      for (size_t i = from; i < to; ++i) ++counts[digit(entries[i])];
    });
    size_t at = 0;
    for (size_t b = 0; b < buckets; ++b)
      for (size_t w = 0; w < placers; ++w) at += std::exchange(next[w * buckets + b], at);
    inParallel(placers, [&](size_t w) {
      size_t* place = &next[w * buckets];
      auto [from, to] = partOf(w);
      for (size_t i = from; i < to; ++i) other[place[digit(entries[i])]++] = entries[i];
    });
    entries.swap(other);
  }
  other = {};

  if constexpr (std::is_same_v<Entry, uint64_t>) {
    inParallel(placers, [&](size_t w) {
      for (size_t i = shareStart(lines, w, placers); i < shareStart(lines, w + 1, placers); ++i)
        entries[i] = layout.start(entries[i]);
    });
    starts = std::move(entries);
  } else {
    starts.resize(lines);
    for (size_t i = 0; i < lines; ++i) starts[i] = layout.start(entries[i]);
  }
}

}  // namespace

uint64_t sortKey(const char* line) {
  uint64_t key = 0;
  bool ended = false;
  for (size_t i = 0; i < kKeyLength; ++i) {
    auto byte = static_cast<unsigned char>(line[i]);
    if (byte == 0) ended = true;
    key = (key << 8) | (ended ? 0u : byte);
  }
  return key;
}

void exchangeSort(uint64_t* entries, size_t count) {
  exchangeSortBy(entries, count, [](uint64_t e) { return e >> kPositionBits; });
}

bool orderLines(const char* text, size_t size, LineStarts& starts, size_t* badLine,
                EntryLayout layout, const std::function<void()>& textDone) {
  starts.clear();
  // Split the text at line starts, one part per worker; each counts its
  // lines, checks their length and notes the key bytes in use.
  std::vector<Chunk> chunks(workersFor(size, kBytesPerWorker));
  for (size_t w = 0, from = 0; w < chunks.size(); ++w) {
    chunks[w].from = from;
    chunks[w].to = w + 1 == chunks.size()
                       ? size
                       : lineStartFrom(text, size, std::max(from, shareStart(size, w + 1, chunks.size())));
    from = chunks[w].to;
  }
  inParallel(chunks.size(), [&](size_t w) {
    Chunk& c = chunks[w];
    for (size_t pos = c.from; pos < c.to;) {
      LineSpan span = lineSpanAt(text, c.to, pos);
      ++c.lines;
      if (span.content < kKeyLength) {
        c.badLine = c.lines;
        return;
      }
      KeyCode::note(text + pos, c.seen);
      pos = span.end;
    }
  });
  size_t lines = 0;
  for (const Chunk& c : chunks) {
    if (c.badLine) {
      if (badLine) *badLine = lines + c.badLine;
      return false;
    }
    lines += c.lines;
  }
  std::vector<KeyCode::Seen> seens;
  for (const Chunk& c : chunks) seens.push_back(c.seen);
  const KeyCode code(seens);

  const int offsetBits = std::bit_width(size);
  if (layout == EntryLayout::kAuto && offsetBits < 64 && code.bits() + offsetBits <= 64)
    orderWith(PackedLayout{offsetBits}, code, text, chunks, lines, starts, textDone);
  else
    orderWith(WideLayout{}, code, text, chunks, lines, starts, textDone);
  return true;
}

std::vector<uint32_t> outputOrder(const LineTable& table, EntryLayout layout) {
  LineStarts starts;
  size_t badLine = 0;
  orderLines(table.text.data(), table.text.size(), starts, &badLine, layout);
  std::vector<uint32_t> order;
  order.reserve(starts.size());
  for (uint64_t start : starts) {
    auto at = std::lower_bound(table.starts.begin(), table.starts.end(), start);
    order.push_back(static_cast<uint32_t>(at - table.starts.begin()));
  }
  return order;
}

}  // namespace zelmir::linesort
