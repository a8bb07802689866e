/*
 * Resolves program file paths: one function reads the running executable's path from the /proc
 * link, the other lower-cases a name and leaves the search to LocateProgramFile.
 */
#include "console/program_files.h"

#include <unistd.h>

#include <cctype>
#include <vector>

#include "console/file_ops.h"

namespace zelmir::console {

std::string runningProgramPath() {
  std::vector<char> buf(4096);
  // readlink adds no terminating NUL, so the returned length bounds the string; a failure gives an
  // empty path.
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), static_cast<size_t>(n)) : std::string();
}

std::string locateProgram(const std::string& program) {
  std::string name;
  for (char c : program) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.find('/') != std::string::npos) return "";
  return LocateProgramFile(name);
}

}  // namespace zelmir::console
