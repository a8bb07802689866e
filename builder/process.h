// Running the build's programs (CFORGE, LINESORT, the compiler) and the
// scratch directory a build works in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelmir::builder {

// A scratch directory of the run, removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  bool ok() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Runs program with args (no shell), standard input from /dev/null and
// standard output and error into outFile. Returns its exit status, or -1
// when it did not run or ended by a signal. `directory`, when given, is its
// working directory.
int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
               const std::string& directory = "");

// The whole content of a file ("" when it cannot be read).
std::string readWholeFile(const std::string& path);

}  // namespace zelmir::builder
