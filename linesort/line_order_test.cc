#include "linesort/line_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace zelmir::linesort {
namespace {

LineTable tableOf(const std::vector<std::string>& lines) {
  LineTable table;
  for (const auto& l : lines) table.text += l + "\n";
  size_t bad = 0;
  EXPECT_TRUE(indexLines(table, &bad)) << "line " << bad;
  return table;
}

// The output order as the utility has always defined it, written the plain
// way: one copy per line, runs of 200 from the end, the exchange sort, and a
// merge that scans every run for every line.
std::vector<std::string> referenceSort(const std::vector<std::string>& input) {
  std::vector<std::string> lines = input;
  const size_t n = lines.size();
  struct Run { size_t next, left; };
  std::vector<Run> runs;
  for (size_t end = n; end > 0;) {
    size_t begin = end >= kRunLength ? end - kRunLength : 0;
    runs.push_back({begin, end - begin});
    end = begin;
  }
  auto key = [](const std::string& s) { return s.substr(0, 5); };
  for (const Run& r : runs)
    for (size_t a = r.next; a + 1 < r.next + r.left; ++a)
      for (size_t b = a + 1; b < r.next + r.left; ++b)
        if (key(lines[a]) > key(lines[b])) std::swap(lines[a], lines[b]);
  if (runs.size() <= 1) return lines;
  std::vector<std::string> out;
  for (size_t k = 0; k < n; ++k) {
    size_t cand = runs.size();
    for (size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].left == 0) continue;
      if (cand == runs.size() || key(lines[runs[r].next]) < key(lines[runs[cand].next])) cand = r;
    }
    out.push_back(lines[runs[cand].next]);
    ++runs[cand].next;
    --runs[cand].left;
  }
  return out;
}

std::vector<std::string> ordered(const std::vector<std::string>& lines) {
  LineTable table = tableOf(lines);
  std::vector<std::string> out;
  for (uint32_t i : outputOrder(table)) out.push_back(lines[i]);
  return out;
}

std::string numbered(int key, const std::string& text) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%05d", key);
  return buf + text;
}

TEST(SortKeyTest, OrdersAsTextOfUnsignedBytes) {
  struct Case { std::string a, b; bool less; };
  const Case cases[] = {
      {"00001x", "00002a", true},
      {"00002a", "00001x", false},
      {"0000Az", "0000Ba", true},
      {std::string("0000\x7f"), std::string("0000\x80"), true},   // high bytes sort after
      {std::string("0000\xff"), std::string("0000\x01"), false},
      {std::string("00\0zz", 5), std::string("00\0aa", 5), false},  // a zero byte ends the key
      {std::string("00\0zz", 5), std::string("00\x01" "aa"), true},
      {"12345abc", "12345xyz", false},                              // only five characters count
  };
  for (const auto& c : cases)
    EXPECT_EQ(sortKey(c.a.data()) < sortKey(c.b.data()), c.less) << c.a << " vs " << c.b;
}

TEST(ExchangeSortTest, EqualKeysMoveAsTheExchangesDictate) {
  // [2a 2b 1]: a=0 meets 1 at b=2 and swaps with it, so 2a ends behind 2b.
  uint64_t entries[] = {2 << kPositionBits | 0, 2 << kPositionBits | 1, 1 << kPositionBits | 2};
  exchangeSort(entries, 3);
  std::vector<uint64_t> positions;
  for (uint64_t e : entries) positions.push_back(e & kPositionMask);
  EXPECT_EQ(positions, (std::vector<uint64_t>{2, 1, 0}));
}

TEST(OutputOrderTest, TwoHundredLinesAreOneRunInSortedOrder) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back(numbered(199 - i, "line"));
  auto out = ordered(lines);
  ASSERT_EQ(out.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(out[i], numbered(i, "line"));
}

TEST(OutputOrderTest, TwoHundredAndOneLinesMergeTwoRuns) {
  // The first line forms run 1 by itself; key 100 lands among run 0's keys.
  std::vector<std::string> lines = {numbered(100, "first")};
  for (int i = 0; i < 200; ++i) lines.push_back(numbered(i * 2 + 1, "x"));
  auto out = ordered(lines);
  EXPECT_EQ(out, referenceSort(lines));
  EXPECT_EQ(out[50], numbered(100, "first"));
}

TEST(OutputOrderTest, EqualKeysInDifferentRunsPutTheLaterLineFirst) {
  std::vector<std::string> lines = {numbered(7, "early")};
  for (int i = 0; i < 199; ++i) lines.push_back(numbered(9, "filler"));
  lines.push_back(numbered(7, "late"));  // run 0 holds the last 200 lines
  auto out = ordered(lines);
  EXPECT_EQ(out[0], numbered(7, "late"));
  EXPECT_EQ(out[1], numbered(7, "early"));
}

TEST(OutputOrderTest, MatchesTheReferenceOnRandomInputsWithManyTies) {
  std::mt19937 rng(1234);
  for (size_t n : {0u, 1u, 2u, 199u, 200u, 201u, 399u, 400u, 401u, 1000u, 30000u}) {
    std::uniform_int_distribution<int> keyOf(0, n > 1000 ? 500 : 20);
    std::vector<std::string> lines;
    for (size_t i = 0; i < n; ++i) lines.push_back(numbered(keyOf(rng), std::to_string(i)));
    EXPECT_EQ(ordered(lines), referenceSort(lines)) << "n=" << n;
  }
}

TEST(IndexLinesTest, KeepsLineEndsAndRefusesShortLines) {
  LineTable t;
  t.text = "00002b\r\n00001a\nlast1";
  size_t bad = 0;
  ASSERT_TRUE(indexLines(t, &bad));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(std::string(t.line(0), t.lineLength(0)), "00002b\r\n");
  EXPECT_EQ(std::string(t.line(1), t.lineLength(1)), "00001a\n");
  EXPECT_EQ(std::string(t.line(2), t.lineLength(2)), "last1");

  struct Case { std::string text; size_t badLine; };
  const Case refused[] = {{"00001a\n1234\n", 2}, {"1234\r\n", 1}, {"\n", 1}, {"00001\nabc", 2}};
  for (const auto& c : refused) {
    LineTable r;
    r.text = c.text;
    EXPECT_FALSE(indexLines(r, &bad)) << c.text;
    EXPECT_EQ(bad, c.badLine) << c.text;
  }
}

// referenceSort on keys alone, so that it is quick enough for a million
// lines: the same runs, the same exchanges and the same merge that scans
// every run for every line (an exhausted run's next key counts as larger
// than any key). Returns the input positions in output order.
std::vector<uint32_t> referenceOrderOfKeys(const std::vector<uint64_t>& keys) {
  const size_t n = keys.size();
  std::vector<uint32_t> lines(n);
  for (size_t i = 0; i < n; ++i) lines[i] = static_cast<uint32_t>(i);
  struct Run { size_t next, end; };
  std::vector<Run> runs;
  for (size_t end = n; end > 0;) {
    size_t begin = end >= kRunLength ? end - kRunLength : 0;
    runs.push_back({begin, end});
    end = begin;
  }
  for (const Run& r : runs)
    for (size_t a = r.next; a + 1 < r.end; ++a)
      for (size_t b = a + 1; b < r.end; ++b)
        if (keys[lines[a]] > keys[lines[b]]) std::swap(lines[a], lines[b]);
  if (runs.size() <= 1) return lines;
  constexpr uint64_t kExhausted = ~uint64_t{0};
  std::vector<uint64_t> next(runs.size());
  for (size_t r = 0; r < runs.size(); ++r) next[r] = keys[lines[runs[r].next]];
  std::vector<uint32_t> out;
  out.reserve(n);
  const uint64_t* heads = next.data();  // plain indexing keeps unoptimised builds quick
  const size_t runCount = runs.size();
  for (size_t k = 0; k < n; ++k) {
    size_t cand = 0;
    for (size_t r = 1; r < runCount; ++r)
      if (heads[r] < heads[cand]) cand = r;
    out.push_back(lines[runs[cand].next]);
    ++runs[cand].next;
    next[cand] = runs[cand].next < runs[cand].end ? keys[lines[runs[cand].next]] : kExhausted;
  }
  return out;
}

struct KeyedLines {
  LineTable table;
  std::vector<uint64_t> keys;
};

// count lines "KKKKK<i>" with keys drawn by keyOf.
template <typename KeyOf>
KeyedLines keyedLines(size_t count, const KeyOf& keyOf) {
  KeyedLines k;
  k.table.text.reserve(count * 13);
  for (size_t i = 0; i < count; ++i) {
    std::string line = numbered(keyOf(i), std::to_string(i));
    k.keys.push_back(sortKey(line.data()));
    k.table.text += line + "\n";
  }
  size_t bad = 0;
  EXPECT_TRUE(indexLines(k.table, &bad)) << "line " << bad;
  return k;
}

TEST(OutputOrderTest, MatchesTheReferenceOnAMillionLinesWithFewDistinctKeys) {
  std::mt19937 rng(99);
  struct Case {
    const char* name;
    std::function<int(size_t)> keyOf;
  };
  std::uniform_int_distribution<int> fourKeys(0, 3), fiftyKeys(100, 149);
  const Case cases[] = {
      {"four keys at random", [&](size_t) { return fourKeys(rng) * 10; }},
      // Generated code: ascending blocks of numbers that repeat, with a few strays.
      {"repeating ascending blocks",
       [&](size_t i) { return i % 997 == 0 ? fiftyKeys(rng) : static_cast<int>(i / 3 % 500); }},
      {"every key equal", [](size_t) { return 7; }},
  };
  for (const Case& c : cases) {
    KeyedLines k = keyedLines(1000000, c.keyOf);
    EXPECT_EQ(outputOrder(k.table), referenceOrderOfKeys(k.keys)) << c.name;
  }
}

TEST(OutputOrderTest, BothEntryLayoutsGiveTheSameOrder) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> keyOf(0, 40);
  KeyedLines k = keyedLines(300000, [&](size_t) { return keyOf(rng); });
  auto packed = outputOrder(k.table);
  EXPECT_EQ(packed, outputOrder(k.table, EntryLayout::kWide));
  EXPECT_EQ(packed, referenceOrderOfKeys(k.keys));
}

TEST(OutputOrderTest, KeysOfAnyBytesOrderAsText) {
  // Zero bytes, high bytes, CR and blanks in the key: the order of each
  // position's byte values must survive however the keys are coded.
  std::mt19937 rng(77);
  const std::string alphabet("\0\x01\r \x7f\x80\xfe\xff" "09Az", 12);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::vector<std::string> lines;
  std::vector<uint64_t> keys;
  for (size_t i = 0; i < 5000; ++i) {
    std::string key;
    for (size_t p = 0; p < kKeyLength; ++p) key += alphabet[pick(rng)];
    lines.push_back(key + std::to_string(i));
    keys.push_back(sortKey(key.data()));
  }
  EXPECT_EQ(outputOrder(tableOf(lines)), referenceOrderOfKeys(keys));
}

TEST(OrderLinesTest, ReportsTheFirstShortLineWhereverItLies) {
  // Several megabytes, so that the text is scanned in several parts; a
  // second short line further on does not count.
  std::string text;
  for (int i = 0; i < 400000; ++i) text += "00001 line\n";
  text.insert(349999 * 11, "0\n");
  struct Case { size_t line; std::string shortLine; };
  const Case cases[] = {{1, "1234\n"}, {200000, "\r\n"}, {349999, "0001\r\n"}, {400002, "12"}};
  for (const auto& c : cases) {
    std::string t = text;
    t.insert(c.line > 350000 ? t.size() : (c.line - 1) * 11, c.shortLine);
    LineStarts starts = {1, 2};
    size_t bad = 0;
    EXPECT_FALSE(orderLines(t.data(), t.size(), starts, &bad)) << c.line;
    EXPECT_EQ(bad, std::min(c.line, size_t{350000})) << c.line;
    EXPECT_TRUE(starts.empty());
  }
}

}  // namespace
}  // namespace zelmir::linesort
