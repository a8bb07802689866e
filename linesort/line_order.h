// The order LINESORT writes lines in. Runs of 200 lines are built from the
// end of the input towards its start (run 0 holds the last 200 lines, only
// the run at the start may be shorter); each run is sorted in place by the
// exchange sort below, which is not stable and whose exact result for equal
// keys is part of the output order; the runs are then merged, the
// lower-numbered run winning equal keys (the run nearer the end of the input).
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

// An entry of a run: the sort key in the high 40 bits, the line's position
// within its run in the low 8 (a run holds at most 200 lines).
constexpr int kPositionBits = 8;
constexpr uint64_t kPositionMask = (1u << kPositionBits) - 1;

// Sorts entries[0, count) by key in place: for each position a from the first
// to the last but one, and each later position b, exchange a and b when the
// key at a is greater. Equal keys are never exchanged.
// REQUIRES: count <= kRunLength.
void exchangeSort(uint64_t* entries, size_t count);

// Calls visit with each line index of table, in output order.
void forEachInOrder(const LineTable& table, const std::function<void(uint32_t)>& visit);

// The line indexes of table in output order.
std::vector<uint32_t> outputOrder(const LineTable& table);

}  // namespace zelmir::linesort
