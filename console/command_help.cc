#include "console/command_help.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace zelmir::console {

bool asksForHelp(int argc, char** argv) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  return first == "--help" || first == "-h";
}

void printUsage(std::FILE* out, std::span<const CommandUsage> commands) {
  size_t width = 0;
  for (const CommandUsage& c : commands) width = std::max(width, c.usage.size());
  std::fprintf(out, "usage:\n");
  for (const CommandUsage& c : commands)
    std::fprintf(out, "  %-*.*s  %.*s\n", static_cast<int>(width), static_cast<int>(c.usage.size()), c.usage.data(),
                 static_cast<int>(c.what.size()), c.what.data());
}

namespace {

// Letters typed wrong, left out, added, or two swapped (each counts one),
// without regard to case.
size_t typingDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  for (size_t i = 1; i <= n; ++i)
    for (size_t j = 1; j <= m; ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[n][m];
}

}  // namespace

std::string nearestCommand(std::string_view word, std::span<const std::string_view> commands) {
  std::string best;
  size_t bestDistance = 0;
  for (std::string_view command : commands) {
    const size_t distance = typingDistance(word, command);
    // Near enough: at most a third of the command's letters, and at least one.
    const size_t allowed = std::max<size_t>(1, command.size() / 3);
    if (distance <= allowed && (best.empty() || distance < bestDistance)) {
      best = std::string(command);
      bestDistance = distance;
    }
  }
  return best;
}

void sayUnknownCommand(std::string_view program, std::string_view word, std::span<const std::string_view> commands) {
  const std::string nearest = nearestCommand(word, commands);
  const std::string p(program), w(word);
  if (!nearest.empty())
    std::fprintf(stderr, "%s: unknown command '%s'; did you mean '%s'?\n", p.c_str(), w.c_str(), nearest.c_str());
  else
    std::fprintf(stderr, "%s: unknown command '%s'; %s --help lists the commands\n", p.c_str(), w.c_str(), p.c_str());
}

}  // namespace zelmir::console
