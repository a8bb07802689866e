#include "cforge/phases/screen_lines.h"

#include <algorithm>

#include "cforge/line_writer.h"

namespace zelmir::cforge {

void ScreenLines::release(SourceSink& out, double sayStart) {
  double number = sayStart;
  for (Line& line : lines_) {
    if (line.say && sayStart >= 0) {
      line.text.replace(0, std::min<size_t>(5, line.text.size()), fiveDigits(number));
      number += 1;
    }
    out.writeLine(line.text);
  }
  lines_.clear();
}

int ScreenLines::sayLines() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const Line& l) { return l.say; }));
}

}  // namespace zelmir::cforge
