#include "linesort/line_order.h"

#include <algorithm>
#include <queue>
#include <thread>
#include <utility>

namespace zelmir::linesort {

namespace {
constexpr size_t kMaxWorkers = 8;
constexpr size_t kRunsPerWorker = 64;  // below this a thread costs more than it saves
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
  for (size_t a = 0; a + 1 < count; ++a) {
    // The entry at a is held aside while the later entries are scanned: each
    // one with a strictly smaller key trades places with it.
    uint64_t held = entries[a];
    for (size_t b = a + 1; b < count; ++b) {
      if (entries[b] < (held & ~kPositionMask)) std::swap(held, entries[b]);
    }
    entries[a] = held;
  }
}

void forEachInOrder(const LineTable& table, const std::function<void(uint32_t)>& visit) {
  const size_t n = table.size();
  // Run r covers [begin(r), end(r)) of the table; run 0 ends at n.
  const size_t runs = (n + kRunLength - 1) / kRunLength;
  auto runEnd = [n](size_t r) { return n - r * kRunLength; };
  auto runBegin = [n](size_t r) { return n > (r + 1) * kRunLength ? n - (r + 1) * kRunLength : 0; };

  // Each entry is the line's key above its position within its run.
  std::vector<uint64_t> entries(n);
  auto sortRuns = [&](size_t first, size_t last) {
    for (size_t r = first; r < last; ++r) {
      const size_t begin = runBegin(r);
      for (size_t i = begin; i < runEnd(r); ++i)
        entries[i] = sortKey(table.line(i)) << kPositionBits | (i - begin);
      exchangeSort(&entries[begin], runEnd(r) - begin);
    }
  };
  // The runs are independent: large inputs sort them on several cores.
  const size_t workers =
      std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers,
                        runs / kRunsPerWorker + 1});
  if (workers <= 1) {
    sortRuns(0, runs);
  } else {
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
      threads.emplace_back(sortRuns, runs * w / workers, runs * (w + 1) / workers);
    for (auto& t : threads) t.join();
  }
  auto lineOf = [&](size_t r, size_t i) {
    return static_cast<uint32_t>(runBegin(r) + (entries[i] & kPositionMask));
  };

  if (runs == 1) {
    for (size_t i = 0; i < n; ++i) visit(lineOf(0, i));
    return;
  }
  // Merge on (key, run number): the smallest key wins, the lower run on ties.
  using Head = std::pair<uint64_t, size_t>;  // key, run
  std::priority_queue<Head, std::vector<Head>, std::greater<Head>> heads;
  std::vector<size_t> next(runs);
  for (size_t r = 0; r < runs; ++r) {
    next[r] = runBegin(r);
    heads.emplace(entries[next[r]] >> kPositionBits, r);
  }
  while (!heads.empty()) {
    size_t r = heads.top().second;
    heads.pop();
    visit(lineOf(r, next[r]));
    if (++next[r] < runEnd(r)) heads.emplace(entries[next[r]] >> kPositionBits, r);
  }
}

std::vector<uint32_t> outputOrder(const LineTable& table) {
  std::vector<uint32_t> order;
  order.reserve(table.size());
  forEachInOrder(table, [&order](uint32_t line) { order.push_back(line); });
  return order;
}

}  // namespace zelmir::linesort
