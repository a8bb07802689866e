#include "builder/harbour_toolchain.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "builder/process.h"

namespace zelmir::builder {

namespace fs = std::filesystem;

namespace {

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path); }

std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    const std::string candidate = dir + "/" + name;
    if (executable(candidate)) return candidate;
  }
  return "";
}

}  // namespace

HarbourToolchain findHarbourToolchain() {
  HarbourToolchain t;
  const char* setting = std::getenv("ZELMIR_HARBOUR");
  if (setting && *setting) {
    const std::string bin = std::string(setting) + "/bin/";
    if (executable(bin + "hbmk2")) t.hbmk2 = bin + "hbmk2";
    if (executable(bin + "harbour")) t.harbour = bin + "harbour";
    return t;
  }
  t.hbmk2 = onPath("hbmk2");
  t.harbour = onPath("harbour");
  if (t.harbour.empty() && !t.hbmk2.empty()) {
    const std::string beside = fs::path(t.hbmk2).parent_path() / "harbour";
    if (executable(beside)) t.harbour = beside;
  }
  return t;
}

std::string compileProgram(const HarbourToolchain& toolchain, const std::string& source,
                           std::string& executableOut) {
  if (!toolchain.found()) return "no compiler was found";
  const fs::path src = fs::absolute(source);
  const fs::path dir = src.parent_path();
  executableOut = (dir / src.stem()).string();
  ScratchDirectory scratch;
  const std::string log = scratch.ok() ? scratch.file("hbmk2.txt") : executableOut + ".log";
  // hbmk2 works in the source's directory: its work files go there and are
  // removed again.
  const int status = runProgram(toolchain.hbmk2, {src.filename().string(), "-m", "-q0", "-o" + executableOut}, log,
                                dir.string());
  if (status == 0 && executable(executableOut)) return "";
  std::string messages = readWholeFile(log);
  if (messages.empty()) messages = "hbmk2 ended with status " + std::to_string(status);
  return messages;
}

std::string checkSyntax(const HarbourToolchain& toolchain, const std::string& source) {
  if (toolchain.harbour.empty()) return "no compiler was found";
  ScratchDirectory scratch;
  if (!scratch.ok()) return "no scratch directory";
  const std::string log = scratch.file("harbour.txt");
  // -s writes nothing; the scratch directory takes whatever it would.
  const int status = runProgram(toolchain.harbour, {fs::absolute(source).string(), "-s", "-m", "-q0", "-es2"}, log,
                                scratch.file(""));
  if (status == 0) return "";
  std::string messages = readWholeFile(log);
  return messages.empty() ? "harbour ended with status " + std::to_string(status) : messages;
}

}  // namespace zelmir::builder
