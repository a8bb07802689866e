#include "tools/generate.h"

#include "tools/request_lookup.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "cforge/request_json.h"

namespace zelmir::tools {

namespace fs = std::filesystem;

namespace {

// A scratch directory of the run, removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelmir-generate-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  bool ok() const { return !path_.empty(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Runs program with args, standard input from /dev/null and standard error
// into errFile. Returns its exit status (-1 when it did not run or ended by
// a signal).
int runProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& errFile) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || err < 0) ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number of faults in CFORGE's closing line ("cforge: 2 faults listed
// in PATH"), with the listing's path; 0 when there is no such line.
int listedFaults(const std::string& err, std::string& listing) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    int count = 0;
    char word[16] = {};
    int used = 0;
    if (std::sscanf(line.c_str(), "cforge: %d %15s listed in %n", &count, word, &used) == 2 &&
        used > 0) {
      listing = line.substr(static_cast<size_t>(used));
      return count;
    }
  }
  return 0;
}

size_t lineCount(const std::string& text) {
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

}  // namespace

int generateProgram(const GenerateOptions& options) {
  std::string message;
  const std::string path = findRequest(options.request, message);
  if (path.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", message.c_str());
    return kGenerateRefused;
  }
  cforge::GenerationRequest request;
  nlohmann::json document;
  if (!cforge::loadRequest(path, request, document, message)) {
    std::fprintf(stderr, "zelmir: %s\n", message.c_str());
    return 1;
  }
  ScratchDirectory scratch;
  if (!scratch.ok()) {
    std::fprintf(stderr, "zelmir: cannot make a scratch directory\n");
    return 1;
  }
  // The copy names a fresh source file; CFORGE writes its counters back
  // into the copy, never into the request.
  const std::string copy = scratch.file("request.json");
  const std::string source = scratch.file("source.txt");
  document["source_file"] = source;
  // No section of a fresh source has its header yet: flags an earlier run
  // wrote back into the request (cforge run by hand) would leave every
  // section without its PROCEDURE line.
  if (document.contains("section_flags") && document["section_flags"].is_array())
    for (auto& flag : document["section_flags"]) flag = 0;
  {
    std::ofstream out(copy, std::ios::binary);
    out << document.dump(2) << '\n';
    if (!out) {
      std::fprintf(stderr, "zelmir: cannot write %s\n", copy.c_str());
      return 1;
    }
  }
  const std::string errFile = scratch.file("stderr.txt");
  const int status = runProgram(options.cforge, {copy}, errFile);
  std::string err = slurp(errFile);
  // The request's own name, not the copy's, in CFORGE's messages.
  for (size_t at; (at = err.find(copy)) != std::string::npos;) err.replace(at, copy.size(), path);
  std::string listing;
  const int faults = listedFaults(err, listing);
  // Everything but the closing fault line, which is said below.
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!(faults > 0 && line.find(" listed in " + listing) != std::string::npos))
      std::fprintf(stderr, "%s\n", line.c_str());
  if (status == 1 || status == 2) {
    std::fprintf(stderr, "zelmir: %s; no program written\n",
                 status == 1 ? "cforge refused the request" : "cforge ended the run (abort end)");
    return status;
  }
  if (status != 0) {
    std::fprintf(stderr, "zelmir: cforge could not run (%s)\n", options.cforge.c_str());
    return 1;
  }

  const std::string output = options.output.empty() ? request.programName + ".PRG" : options.output;
  if (runProgram(options.linesort, {source, output}, errFile) != 0) {
    std::fprintf(stderr, "%s", slurp(errFile).c_str());
    std::fprintf(stderr, "zelmir: linesort could not write %s\n", output.c_str());
    return 1;
  }
  std::printf("program: %s (%zu lines)\n", output.c_str(), lineCount(slurp(output)));
  if (faults == 0) std::printf("faults: none\n");
  else std::printf("faults: %d, listed in %s\n", faults, listing.c_str());
  return faults == 0 ? kGenerateWritten : kGenerateWrittenWithFaults;
}

}  // namespace zelmir::tools
