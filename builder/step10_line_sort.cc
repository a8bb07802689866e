// LINESORT puts the lines in number order. Before it runs, every number
// must stand once: a number written twice means a block outgrew the room
// the numbering map gives it, and the sorted program would mix two
// procedures.
#include <fstream>
#include <map>

#include "builder/process.h"
#include "builder/steps.h"

namespace zelmir::builder {

bool sortLines(BuildContext& c, const std::string& linesort, const std::string& sortedPath) {
  std::map<std::string, int> seen;
  {
    std::ifstream in(c.sourcePath, std::ios::binary);
    for (std::string line; std::getline(in, line);)
      if (line.size() >= 5) ++seen[line.substr(0, 5)];
  }
  int twice = 0;
  for (const auto& [number, count] : seen) {
    if (count < 2) continue;
    if (++twice <= 3) c.faults.push_back("line number " + number + " is written " + std::to_string(count) +
                                         " times: a block outgrew its numbers");
  }
  if (twice > 0) return false;
  const std::string out = sortedPath + ".linesort.txt";
  if (runProgram(linesort, {c.sourcePath, sortedPath}, out) != 0) {
    c.faults.push_back("linesort could not sort the lines (" + linesort + ")");
    return false;
  }
  return true;
}

}  // namespace zelmir::builder
