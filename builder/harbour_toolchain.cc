#include "builder/harbour_toolchain.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// The platform module linked beside every program. DOS gave every file
// name in upper case and found a file whatever the case of its name; the
// suite and its users write CUST.DBF, its memo CUST.DBT and the indexes
// CUST1.NTX so. Harbour's run-time on Linux would look for the memo file of
// CUST.DBF as CUST.dbt; with the file names set to upper case the program
// opens and creates the files under the names DOS would have given them.
// Only the name is converted, never the directories of a path.
constexpr const char* kPlatformModule =
    "* Platform module of a built program: file names in upper case, as DOS\r\n"
    "* gave them (CUST.DBF, its memo CUST.DBT, the index CUST1.NTX).\r\n"
    "#include \"set.ch\"\r\n"
    "INIT PROCEDURE zm_dos_names\r\n"
    "   Set( _SET_FILECASE, \"UPPER\" )\r\n"
    "RETURN\r\n";

bool writeText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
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

int compileTimeLimit(std::string& problem) {
  problem.clear();
  const char* setting = std::getenv("ZELMIR_COMPILE_TIMEOUT");
  if (!setting || !*setting) return kDefaultCompileSeconds;
  char* end = nullptr;
  errno = 0;
  const long seconds = std::strtol(setting, &end, 10);
  if (errno != 0 || *end != '\0' || seconds <= 0 || seconds > 86400) {
    problem = std::string("ZELMIR_COMPILE_TIMEOUT=") + setting + " is no number of seconds from 1 to 86400; " +
              std::to_string(kDefaultCompileSeconds) + " taken";
    return kDefaultCompileSeconds;
  }
  return static_cast<int>(seconds);
}

std::string compileProgram(const HarbourToolchain& toolchain, const std::string& source,
                           std::string& executableOut, int seconds, bool& timedOut) {
  timedOut = false;
  if (!toolchain.found()) return "no compiler was found";
  const fs::path src = fs::absolute(source);
  const fs::path dir = src.parent_path();
  executableOut = (dir / src.stem()).string();
  ScratchDirectory scratch;
  const std::string module = scratch.file("zmdosnam.prg");
  if (!scratch.ok() || !writeText(module, kPlatformModule)) return "the platform module could not be written";
  const std::string log = scratch.file("hbmk2.txt");
  // hbmk2 works in the source's directory: its work files go there and are
  // removed again. The program comes first: its first procedure is the
  // entry.
  const int status = runProgramBounded(toolchain.hbmk2,
                                       {src.filename().string(), module, "-m", "-q0", "-o" + executableOut}, log,
                                       dir.string(), seconds, timedOut);
  if (timedOut) return "the compiler did not end within " + std::to_string(seconds) + " seconds";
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
