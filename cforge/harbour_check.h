// Tests only: the syntax check of a generated program by a Clipper-compatible
// compiler, found as a user's install would be: the setting ZELMIR_HARBOUR
// names a toolchain directory (bin/hbmk2, bin/harbour), else hbmk2 or
// harbour on PATH. Without a toolchain the tests that need one skip and say
// so.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zelmir::cforge::testing {

// The path of the harbour compiler, or empty when there is no toolchain.
inline std::string findHarbourCompiler() {
  namespace fs = std::filesystem;
  auto executable = [](const fs::path& p) { return ::access(p.c_str(), X_OK) == 0 && fs::is_regular_file(p); };
  if (const char* home = std::getenv("ZELMIR_HARBOUR"); home && *home) {
    const fs::path compiler = fs::path(home) / "bin" / "harbour";
    return executable(compiler) ? compiler.string() : std::string();
  }
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    if (executable(fs::path(dir) / "harbour")) return (fs::path(dir) / "harbour").string();
    // hbmk2 alone on PATH (a link into a toolchain): the compiler beside it.
    std::error_code error;
    const fs::path hbmk2 = fs::canonical(fs::path(dir) / "hbmk2", error);
    if (!error && executable(hbmk2.parent_path() / "harbour")) return (hbmk2.parent_path() / "harbour").string();
  }
  return "";
}

// Checks the syntax of `lines` (a sorted program) with `compiler`, warnings
// counted as errors. Returns empty when it passes, else the compiler's
// output.
inline std::string harbourSyntaxFault(const std::string& compiler, const std::filesystem::path& dir,
                                      const std::vector<std::string>& lines) {
  const std::filesystem::path source = dir / "CHECK.prg";
  {
    std::ofstream out(source, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }
  const std::filesystem::path output = dir / "harbour.txt";
  const std::string cmd = "cd '" + dir.string() + "' && '" + compiler + "' CHECK.prg -s -m -q0 -es2 >'" +
                          output.string() + "' 2>&1";
  const int status = std::system(cmd.c_str());
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  std::ifstream in(output, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  return text.empty() ? "harbour failed with status " + std::to_string(status) : text;
}

}  // namespace zelmir::cforge::testing
