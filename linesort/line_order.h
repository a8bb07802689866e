// The order LINESORT writes lines in. Runs of 200 lines are built from the
// end of the input towards its start (run 0 holds the last 200 lines, only
// the run at the start may be shorter); each run is sorted in place by the
// exchange sort below, which is not stable and whose exact result for equal
// keys is part of the output order; the runs are then merged, the
// lower-numbered run winning equal keys (the run nearer the end of the input).
//
// That merge is the same as one stable sort by key of the sorted runs laid
// end to end in run order, which is how the order is computed, in time
// linear in the number of lines: the runs are laid out so as the lines are
// read, each is sorted by the exchange sort where its result can show (a run
// with a key twice that is not in order already), then one radix sort by key
// runs over all lines.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "linesort/line_table.h"

namespace zelmir::linesort {

constexpr size_t kRunLength = 200;

// The first five characters of a line as one number that orders as the
// characters compare as text: unsigned bytes, and a comparison that stops at
// a zero byte (the bytes after it do not count).
uint64_t sortKey(const char* line);

// An entry for exchangeSort: the sort key in the high bits, the line's
// position within its run in the low 8 (a run holds at most 200 lines).
constexpr int kPositionBits = 8;
constexpr uint64_t kPositionMask = (1u << kPositionBits) - 1;

// Sorts entries[0, count) by key in place: for each position a from the first
// to the last but one, and each later position b, exchange a and b when the
// key at a is greater. Equal keys are never exchanged.
// REQUIRES: count <= kRunLength.
void exchangeSort(uint64_t* entries, size_t count);

// How a line is held while it is sorted. kAuto takes one 64-bit word per line
// whenever key and position fit in it, two words otherwise (inputs of many
// gigabytes with many distinct keys); kWide always takes two.
enum class EntryLayout { kAuto, kWide };

// Puts the lines of text[0, size) in output order. On success starts holds
// the offset in text of each line's start, in output order, and true is
// returned. Returns false with *badLine (counted from 1) set to the first
// line with fewer than five characters before its end of line; starts is
// then empty. textDone, when given, is called once text has been read for
// the last time before starts is complete (the caller may drop it from
// memory until it writes the lines).
bool orderLines(const char* text, size_t size, LineStarts& starts, size_t* badLine,
                EntryLayout layout = EntryLayout::kAuto,
                const std::function<void()>& textDone = {});

// The line indexes of table in output order.
// REQUIRES: indexLines(table) succeeded.
std::vector<uint32_t> outputOrder(const LineTable& table, EntryLayout layout = EntryLayout::kAuto);

}  // namespace zelmir::linesort
