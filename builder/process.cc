#include "builder/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zelmir::builder {

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelmir-build-XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
               const std::string& directory, Capture capture) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    if (capture == Capture::kOutputAndErrors) ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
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

int runProgramBounded(const std::string& program, const std::vector<std::string>& args, const std::string& outFile,
                      const std::string& directory, int seconds, bool& timedOut) {
  timedOut = false;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // A group of its own, so that the compiler's own children stop with it.
    ::setpgid(0, 0);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0) ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);  // either side may set it first
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      timedOut = true;
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return -1;
    }
    ::usleep(20000);
  }
  // What the program left running in its group goes with it.
  ::kill(-pid, SIGKILL);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// The number of faults in CFORGE's closing line ("cforge: 2 faults listed
// in PATH"), with the listing's path; 0 when there is no such line.
int listedFaults(const std::string& err, std::string& listing) {
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    int count = 0;
    char word[16] = {};
    int used = 0;
    if (std::sscanf(line.c_str(), "cforge: %d %15s listed in %n", &count, word, &used) == 2 && used > 0) {
      listing = line.substr(static_cast<size_t>(used));
      return count;
    }
  }
  return 0;
}

}  // namespace

CforgeOnCopy runCforgeOnCopy(const std::string& cforge, nlohmann::json document, const std::string& requestPath,
                             const std::string& copy, const std::string& source, const std::string& errFile,
                             Capture capture) {
  CforgeOnCopy run;
  document["source_file"] = source;
  if (document.contains("section_flags") && document["section_flags"].is_array())
    for (auto& flag : document["section_flags"]) flag = 0;
  {
    std::ofstream out(copy, std::ios::binary);
    out << document.dump(2) << '\n';
    if (!out) {
      run.error = "cannot write " + copy;
      return run;
    }
  }
  run.status = runProgram(cforge, {copy}, errFile, "", capture);
  std::string err = readWholeFile(errFile);
  for (size_t at; (at = err.find(copy)) != std::string::npos;) err.replace(at, copy.size(), requestPath);
  run.faults = listedFaults(err, run.listing);
  // The closing fault line is said by the caller.
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);)
    if (!(run.faults > 0 && line.find(" listed in " + run.listing) != std::string::npos))
      std::fprintf(stderr, "%s\n", line.c_str());
  return run;
}

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace zelmir::builder
