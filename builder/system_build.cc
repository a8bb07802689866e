#include "builder/system_build.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <sstream>
#include <thread>

#include "builder/build_stamp.h"
#include "builder/harbour_toolchain.h"
#include "builder/process.h"
#include "cforge/request_json.h"
#include "console/configuration.h"
#include "console/file_hold.h"
#include "console/file_names.h"
#include "console/runtime_error.h"
#include "zmdefs/system_inventory.h"

extern char** environ;

namespace zelmir::builder {

namespace {

std::string join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The value after "key: " on the first line that starts with it.
std::string lineValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return "";
}

// The first line of the build's messages that says why it failed.
std::string firstComplaint(const std::string& text) {
  std::istringstream lines(text);
  std::string line, first;
  while (std::getline(lines, line)) {
    if (line.rfind("zelmir: ", 0) == 0) return line.substr(8);
    if (first.empty() && !line.empty()) first = line;
  }
  return first;
}

ProgramStatus statusOfExit(int exit) {
  switch (exit) {
    case 0: return ProgramStatus::kBuilt;
    case 6: return ProgramStatus::kBuilt;  // written whole, no compiler for it (the line says which)
    case 4: return ProgramStatus::kFaults;
    case 5: return ProgramStatus::kCompileFailed;
    case 2: return ProgramStatus::kAborted;
    default: return ProgramStatus::kRefused;
  }
}

// What the line of a program that ran says, from what its build printed.
std::string detailOf(ProgramStatus status, int exit, const std::string& output) {
  std::string program = lineValue(output, "program: ");
  switch (status) {
    case ProgramStatus::kBuilt: {
      const std::string executable = lineValue(output, "executable: ");
      if (!executable.empty()) return program + ", executable " + executable;
      if (output.find("no compiler was found") != std::string::npos) return program + ", no compiler found";
      if (output.find("compiled by FoxBASE") != std::string::npos) return program + ", FoxBASE source";
      return program;
    }
    case ProgramStatus::kFaults: {
      const std::string faults = lineValue(output, "faults: ");
      return program + (faults.empty() ? "" : ", faults: " + faults);
    }
    case ProgramStatus::kCompileFailed: return program + ", the compiler refused it";
    default: {
      const std::string why = firstComplaint(output);
      if (exit < 0 && why.empty()) return "the build did not run";
      return why;
    }
  }
}

// One program's build as it waits and runs.
struct Job {
  SystemProgram program;
  cforge::GenerationRequest request;
  std::string output;      // <program>.PRG in the workspace
  std::string executable;  // beside it, named after its stem
  std::string stampPath;
  BuildStamp before;       // the inputs as they were when the build began
  std::string capture;     // where its lines go
  pid_t pid = -1;
};

// Starts `zelmir build REQUEST --compile` with its lines into job.capture.
bool startBuild(const std::string& zelmir, Job& job) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<std::string> args = {zelmir, "build", job.program.request, "--compile"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = posix_spawn(&job.pid, zelmir.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0;
}

}  // namespace

const char* statusWord(ProgramStatus status) {
  switch (status) {
    case ProgramStatus::kBuilt: return "built";
    case ProgramStatus::kUpToDate: return "up to date";
    case ProgramStatus::kFaults: return "faults";
    case ProgramStatus::kCompileFailed: return "compiler refused";
    case ProgramStatus::kAborted: return "aborted";
    case ProgramStatus::kRefused: return "refused";
  }
  return "refused";
}

int exitStatusOf(ProgramStatus status) {
  switch (status) {
    case ProgramStatus::kBuilt:
    case ProgramStatus::kUpToDate: return 0;
    case ProgramStatus::kFaults: return 4;
    case ProgramStatus::kCompileFailed: return 5;
    case ProgramStatus::kAborted: return 2;
    case ProgramStatus::kRefused: return 1;
  }
  return 1;
}

int worseExitStatus(int a, int b) {
  auto rank = [](int status) {
    switch (status) {
      case 0: return 0;
      case 4: return 1;
      case 5: return 2;
      case 2: return 3;
      default: return 4;
    }
  };
  return rank(a) >= rank(b) ? a : b;
}

std::string resultLine(const ProgramResult& result) {
  char text[64];
  std::snprintf(text, sizeof text, "%-10s %-17s", result.program.c_str(), statusWord(result.status));
  std::string line = text;
  if (result.detail.empty()) line.erase(line.find_last_not_of(' ') + 1);
  else line += result.detail;
  return line;
}

std::string summaryLine(const std::string& system, const SystemBuildReport& report) {
  const size_t total = report.programs.size();
  std::map<ProgramStatus, size_t> counts;
  for (const ProgramResult& r : report.programs) ++counts[r.status];
  const std::string programs = std::to_string(total) + (total == 1 ? " program" : " programs");
  if (counts[ProgramStatus::kUpToDate] == total) return system + ": " + programs + " up to date, nothing built";
  std::string line = system + ": " + programs + ":";
  bool first = true;
  for (ProgramStatus status : {ProgramStatus::kBuilt, ProgramStatus::kUpToDate, ProgramStatus::kFaults,
                               ProgramStatus::kCompileFailed, ProgramStatus::kAborted, ProgramStatus::kRefused}) {
    if (counts[status] == 0) continue;
    line += std::string(first ? " " : ", ") + std::to_string(counts[status]) + " " + statusWord(status);
    first = false;
  }
  return line;
}

std::vector<SystemProgram> systemPrograms(const std::string& dataDirectory, const std::string& system,
                                          std::string& message) {
  std::vector<SystemProgram> programs;
  message.clear();
  for (const tools::ProgramRequest& r : tools::programRequests(dataDirectory.empty() ? "." : dataDirectory, system, ""))
    programs.push_back({r.request.programName, join(dataDirectory, r.file)});
  if (programs.empty()) {
    const bool known = !tools::systemFileStem(dataDirectory.empty() ? "." : dataDirectory, system).empty();
    message = known ? system + ": the system has no program (no generation request in " +
                          (dataDirectory.empty() ? std::string(".") : dataDirectory) + " names it)"
                    : system + ": no such system in " + (dataDirectory.empty() ? std::string(".") : dataDirectory) +
                          " (and no generation request names it)";
  }
  return programs;
}

SystemBuildReport buildSystem(const SystemBuildOptions& options,
                              const std::function<void(size_t index, const std::string& program)>& started,
                              const std::function<void(const ProgramResult&)>& done) {
  SystemBuildReport report;
  std::string dataDirectory;
  try {
    dataDirectory = console::readConfiguration("FD01").dataDirectory;
  } catch (const RuntimeError& e) {
    report.refusal = std::string("FD01: ") + e.what();
    report.exitStatus = 1;
    return report;
  }
  std::vector<SystemProgram> programs = systemPrograms(dataDirectory, options.system, report.refusal);
  if (!options.program.empty()) {
    std::erase_if(programs, [&](const SystemProgram& p) { return !console::sameNameIgnoringCase(p.name, options.program); });
    if (programs.empty() && report.refusal.empty())
      report.refusal = options.program + ": no program of that name in the system " + options.system;
  }
  if (programs.empty()) {
    report.exitStatus = 1;
    return report;
  }
  // The system is held while its programs are built: a DICTMT session
  // changing it, or a second build of it, is told instead of meeting the
  // build half way.
  console::FileHold hold;
  const std::string stem = tools::systemFileStem(dataDirectory.empty() ? "." : dataDirectory, options.system);
  if (!stem.empty() && !hold.take(join(dataDirectory, stem + ".ZM"))) {
    report.refusal = join(dataDirectory, stem + ".ZM") +
                     " is in use by another program (a DICTMT session or another build): nothing built";
    report.exitStatus = 1;
    return report;
  }
  ScratchDirectory scratch;
  if (!scratch.ok()) {
    report.refusal = "cannot make a scratch directory";
    report.exitStatus = 1;
    return report;
  }

  // What every program's build shares: the directories' files, the
  // build's programs and the compiler.
  InputScan scan{dataDirectory, directoryFiles(dataDirectory), directoryFiles(".")};
  DigestCache digests;
  std::map<std::string, std::string> tools;
  for (const std::string& tool : {options.zelmir, options.cforge, options.linesort})
    if (!tool.empty()) tools[tool] = fileSignature(tool);
  const HarbourToolchain toolchain = findHarbourToolchain();
  if (toolchain.found()) tools[toolchain.hbmk2] = fileSignature(toolchain.hbmk2);
  else tools["(no compiler)"] = "none";

  report.programs.resize(programs.size());
  std::vector<Job> jobs(programs.size());
  std::vector<size_t> waiting;
  for (size_t i = 0; i < programs.size(); ++i) {
    Job& job = jobs[i];
    job.program = programs[i];
    ProgramResult& result = report.programs[i];
    result.index = i;
    result.program = programs[i].name;
    result.request = programs[i].request;
    nlohmann::json document;
    std::string why;
    if (!cforge::loadRequest(job.program.request, job.request, document, why)) {
      result.status = ProgramStatus::kRefused;
      result.detail = why;
      if (done) done(result);
      continue;
    }
    job.output = console::resolveFileName(job.request.programName + ".PRG");
    job.executable = job.output.substr(0, job.output.rfind('.'));
    job.stampPath = job.executable + ".stamp";
    for (const std::string& input : buildInputs(job.program.request, job.request, scan))
      job.before.inputs[input] = digests.digest(input);
    job.before.tools = tools;
    BuildStamp now = job.before, stored;
    now.outputs = {{job.output, fileSignature(job.output)}, {job.executable, fileSignature(job.executable)}};
    if (readStamp(job.stampPath, stored) && stored == now) {
      result.status = ProgramStatus::kUpToDate;
      if (done) done(result);
      continue;
    }
    job.capture = scratch.file(std::to_string(i) + ".out");
    waiting.push_back(i);
  }

  // As many builds at once as asked; each result as its build ends.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t limit = static_cast<size_t>(options.jobs > 0 ? options.jobs : static_cast<int>(cores));
  std::map<pid_t, size_t> running;
  size_t next = 0;
  auto finish = [&](size_t i, int exit) {
    Job& job = jobs[i];
    ProgramResult& result = report.programs[i];
    const std::string output = readWholeFile(job.capture);
    result.status = statusOfExit(exit);
    result.detail = detailOf(result.status, exit, output);
    if (result.status == ProgramStatus::kBuilt) {
      // Files the build made (a processing file CFORGE creates) are taken
      // as they are now; the others as they were when it began, so that a
      // change made while it ran is built next time.
      BuildStamp stamp = job.before;
      DigestCache after;
      InputScan rescan{dataDirectory, directoryFiles(dataDirectory), directoryFiles(".")};
      for (const std::string& input : buildInputs(job.program.request, job.request, rescan))
        if (!stamp.inputs.count(input)) stamp.inputs[input] = after.digest(input);
      stamp.outputs = {{job.output, fileSignature(job.output)}, {job.executable, fileSignature(job.executable)}};
      if (!writeStamp(job.stampPath, stamp)) result.detail += " (its stamp could not be written)";
      result.messages = output;
    } else {
      result.messages = output;
      std::error_code ec;
      std::filesystem::remove(job.stampPath, ec);
    }
    if (done) done(result);
  };
  while (next < waiting.size() || !running.empty()) {
    while (next < waiting.size() && running.size() < limit) {
      const size_t i = waiting[next++];
      if (started) started(i, jobs[i].program.name);
      if (startBuild(options.zelmir, jobs[i])) running[jobs[i].pid] = i;
      else finish(i, -1);
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      // No child left to wait for: what is still counted as running ended unseen.
      for (const auto& [lost, i] : running) finish(i, -1);
      running.clear();
      continue;
    }
    const auto found = running.find(pid);
    if (found == running.end()) continue;
    const size_t i = found->second;
    running.erase(found);
    finish(i, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  for (const ProgramResult& r : report.programs) report.exitStatus = worseExitStatus(report.exitStatus, exitStatusOf(r.status));
  return report;
}

int runSystemBuild(const SystemBuildOptions& options) {
  // The lines come in the system's order, each as soon as it and those
  // before it are done.
  std::map<size_t, std::string> ready;
  size_t printed = 0;
  auto flush = [&] {
    for (auto it = ready.find(printed); it != ready.end(); it = ready.find(++printed)) std::fputs(it->second.c_str(), stdout);
    std::fflush(stdout);
  };
  auto done = [&](const ProgramResult& result) {
    std::string text = resultLine(result) + "\n";
    // A program built cleanly is its line; the others show what their build said.
    std::istringstream lines(result.status == ProgramStatus::kBuilt ? "" : result.messages);
    for (std::string line; std::getline(lines, line);) text += "    " + line + "\n";
    ready[result.index] = text;
    flush();
  };
  const SystemBuildReport report = buildSystem(options, {}, done);
  if (!report.refusal.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", report.refusal.c_str());
    return report.exitStatus;
  }
  std::printf("%s\n", summaryLine(options.system, report).c_str());
  return report.exitStatus;
}

}  // namespace zelmir::builder
