#include "cforge/member_names.h"

#include <algorithm>

namespace zelmir::cforge {

namespace {

size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string nearestName(const std::string& name, const std::vector<std::string>& known) {
  std::string best;
  size_t bestDistance = 3;
  for (const std::string& k : known) {
    const size_t d = editDistance(name, k);
    if (d < bestDistance && d * 2 < std::max(name.size(), k.size())) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

std::string unknownMember(const std::string& name, const std::vector<std::string>& known) {
  const std::string near = nearestName(name, known);
  return near.empty() ? "unknown member" : "unknown member; did you mean " + near + "?";
}

}  // namespace zelmir::cforge
