// Running the build's programs (CFORGE, LINESORT, the compiler) and the
// scratch directory a build works in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

// What of a program's output goes into the file runProgram names.
enum class Capture { kOutputAndErrors, kErrorsOnly };

// Runs program with args (no shell), standard input from /dev/null and
// standard output and error into outFile (kErrorsOnly: standard output
// stays this program's). Returns its exit status, or -1 when it did not run
// or ended by a signal. `directory`, when given, is its working directory.
int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
               const std::string& directory = "", Capture capture = Capture::kOutputAndErrors);

// runProgram with a time limit: a program still running after `seconds`
// is stopped, with every process it started (SIGKILL to its process group),
// and `timedOut` set; it returns -1 then.
int runProgramBounded(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
                      const std::string& directory, int seconds, bool& timedOut);

// CFORGE run on a copy of a request, as `zelmir generate` and the build run
// it: the user's request is never written.
struct CforgeOnCopy {
  int status = -1;      // CFORGE's exit status; -1 when it did not run
  int faults = 0;       // the faults its closing line counts
  std::string listing;  // the listing that line names
  std::string error;    // the copy could not be written (CFORGE did not run)
};

// Writes `document` to `copy`, naming `source` as the source file and with
// every section flag at 0 (no section of a fresh source has its header yet:
// flags an earlier run wrote back would leave every section without its
// PROCEDURE line), runs cforge on it with its errors into errFile, and
// prints CFORGE's lines but its closing fault line on standard error, with
// the request's own name in place of the copy's.
CforgeOnCopy runCforgeOnCopy(const std::string& cforge, nlohmann::json document, const std::string& requestPath,
                             const std::string& copy, const std::string& source, const std::string& errFile,
                             Capture capture);

// The whole content of a file ("" when it cannot be read).
std::string readWholeFile(const std::string& path);

}  // namespace zelmir::builder
