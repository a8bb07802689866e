// The lines of one screen, held until the screen is finished. The get and
// the say procedure grow side by side, the say procedure from its own first
// number on; only when the get procedure is done is it known whether the
// get procedure ran into the say procedure's numbers. Held lines keep the
// order they were written in; release() writes them on, the say
// procedure's lines renumbered to follow the get procedure's end when it
// must move, unchanged (byte for byte) when it need not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cforge/source_sink.h"

namespace zelmir::cforge {

class ScreenLines : public SourceSink {
 public:
  // Lines written from now on belong to the say procedure (`say` set) or
  // to anything else (the get procedure, the statement procedures).
  void setSay(bool say) { say_ = say; }

  void writeLine(std::string_view line) override { lines_.push_back({std::string(line), say_}); }

  // Writes every held line to `out` in the order written and forgets them.
  // With `sayStart` set (not negative), the say procedure's lines get the
  // numbers sayStart, sayStart + 1 ... in their order. A fault of `out` is
  // a run-time error, as for any write of a line.
  void release(SourceSink& out, double sayStart = -1);

  // The number of physical lines held for the say procedure.
  int sayLines() const;

 private:
  struct Line {
    std::string text;  // five digits and the text
    bool say;
  };
  std::vector<Line> lines_;
  bool say_ = false;
};

}  // namespace zelmir::cforge
