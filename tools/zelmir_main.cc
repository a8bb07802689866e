// zelmir: the launcher. Without arguments it shows the main menu in the
// current directory (a workspace); `zelmir init DIR [--force] [--date DD/MM/YYYY]` creates a
// workspace; `zelmir generate REQUEST.json [-o FILE]` generates a program;
// `zelmir build REQUEST.json [-o FILE] [--compile]` builds a whole program,
// `zelmir build SYSTEM [-j N]` every program of a system that changed;
// `zelmir check SYSTEM [--program NAME]` checks every stored statement of a
// system; `zelmir mkdata SYSTEM [FILE ...] [--replace] [--migrate
// [--allow-loss]] [--directory DIR]` makes its database files.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "builder/build.h"
#include "builder/system_build.h"
#include "console/command_help.h"
#include "console/file_names.h"
#include "console/main_menu.h"
#include "console/program_files.h"
#include "console/program_main.h"
#include "console/workspace_files.h"
#include "tools/generate.h"
#include "tools/mkdata.h"
#include "tools/request_lookup.h"
#include "tools/system_check.h"
#include "tools/workspace.h"

namespace {

// Local date as dd/mm/yyyy: ten characters and the closing zero, which fit the 16 bytes.
std::string today() {
  std::time_t now = std::time(nullptr);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d/%m/%Y", std::localtime(&now));
  return buf;
}

int init(int argc, char** argv) {
  zelmir::tools::InitOptions options;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--force") options.force = true;
    else if (arg == "--date" && i + 1 < argc && options.today.empty()) options.today = argv[++i];
    else if (arg != "--date" && options.directory.empty()) options.directory = arg;
    else {
      std::fprintf(stderr, "zelmir: usage: zelmir init DIR [--force] [--date DD/MM/YYYY]\n");
      return 1;
    }
  }
  if (options.directory.empty()) {
    std::fprintf(stderr, "zelmir: usage: zelmir init DIR [--force] [--date DD/MM/YYYY]\n");
    return 1;
  }
  if (options.today.empty()) options.today = today();
  else if (!zelmir::tools::isWorkingDate(options.today)) {
    std::fprintf(stderr, "zelmir: %s: the working date is written DD/MM/YYYY\n", options.today.c_str());
    return 1;
  }
  options.installDirectories = zelmir::tools::installDirectories();
  std::string error = zelmir::tools::initWorkspace(options);
  if (!error.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", error.c_str());
    return 1;
  }
  std::printf("workspace ready: %s\n", options.directory.c_str());
  return 0;
}

// Checks the arguments, then the workspace files, then the two helper programs, and only then
// starts generating; the result of generateProgram becomes the exit code.
int generate(int argc, char** argv) {
  zelmir::tools::GenerateOptions options;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // A second -o, an -o at the very end or a second request reaches the last branch. That branch
    // clears the request and ends the loop, so the single usage message below serves all these
    // cases.
    if (arg == "-o" && i + 1 < argc && options.output.empty()) options.output = argv[++i];
    else if (arg != "-o" && options.request.empty()) options.request = arg;
    else options.request.clear(), i = argc;
  }
  if (options.request.empty()) {
    std::fprintf(stderr, "zelmir: usage: zelmir generate REQUEST.json [-o FILE]\n");
    return 1;
  }
  const std::string missing = zelmir::console::missingWorkspaceFile({"FD01", "TABLE.KYS", "SCREEN.KYS"});
  if (!missing.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", missing.c_str());
    return 1;
  }
  // Each pair ties a program name to the option that receives its path, so one loop body fills
  // both and reports whichever is missing.
  for (auto [program, path] : {std::pair{"cforge", &options.cforge}, std::pair{"linesort", &options.linesort}}) {
    *path = zelmir::console::locateProgram(program);
    if (path->empty()) {
      std::fprintf(stderr, "zelmir: %s not found (looked here, in ZMRUN and beside zelmir)\n", program);
      return 1;
    }
  }
  return zelmir::tools::generateProgram(options);
}

// A system's name (letters and digits, no path, no extension) stands for
// every program of the system.
bool isSystemName(const std::string& arg) {
  if (arg.empty() || arg.size() > 8) return false;
  for (char ch : arg)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

// `zelmir build SYSTEM [-j N]`: every program of the system that changed.
int buildSystem(int argc, char** argv) {
  zelmir::builder::SystemBuildOptions options;
  bool bad = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string jobs;
    if (arg == "-j" && i + 1 < argc) jobs = argv[++i];
    else if (arg.rfind("-j", 0) == 0 && arg.size() > 2) jobs = arg.substr(2);
    else if (arg == "--compile") continue;  // a system's programs are compiled where a compiler is found
    else if (options.system.empty() && isSystemName(arg)) { options.system = arg; continue; }
    else { bad = true; break; }
    char* end = nullptr;
    const long n = std::strtol(jobs.c_str(), &end, 10);
    if (jobs.empty() || *end != '\0' || n < 1 || n > 256) bad = true;
    else options.jobs = static_cast<int>(n);
  }
  if (bad || options.system.empty()) {
    std::fprintf(stderr, "zelmir: usage: zelmir build SYSTEM [-j N]   (every program of the system)\n");
    return 1;
  }
  const std::string missing = zelmir::console::missingWorkspaceFile({"FD01", "TABLE.KYS", "SCREEN.KYS"});
  if (!missing.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", missing.c_str());
    return 1;
  }
  options.zelmir = zelmir::console::runningProgramPath();
  for (auto [program, path] : {std::pair{"cforge", &options.cforge}, std::pair{"linesort", &options.linesort}}) {
    *path = zelmir::console::locateProgram(program);
    if (path->empty()) {
      std::fprintf(stderr, "zelmir: %s not found (looked here, in ZMRUN and beside zelmir)\n", program);
      return 1;
    }
  }
  return zelmir::builder::runSystemBuild(options);
}

int build(int argc, char** argv) {
  // A file of that name in the workspace is a request all the same.
  if (argc > 2 && isSystemName(argv[2]) && !zelmir::console::fileExists(argv[2])) return buildSystem(argc, argv);
  zelmir::builder::BuildOptions options;
  bool bad = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" && i + 1 < argc && options.output.empty()) options.output = argv[++i];
    else if (arg == "--compile") options.compile = true;
    else if (arg != "-o" && arg.rfind("--", 0) != 0 && options.request.empty()) options.request = arg;
    else bad = true;
  }
  if (bad || options.request.empty()) {
    std::fprintf(stderr, "zelmir: usage: zelmir build REQUEST.json [-o FILE] [--compile]\n");
    return 1;
  }
  const std::string missing = zelmir::console::missingWorkspaceFile({"FD01", "TABLE.KYS", "SCREEN.KYS"});
  if (!missing.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", missing.c_str());
    return 1;
  }
  std::string message;
  options.request = zelmir::tools::findRequest(options.request, message);
  if (options.request.empty()) {
    std::fprintf(stderr, "zelmir: %s\n", message.c_str());
    return 1;
  }
  for (auto [program, path] : {std::pair{"cforge", &options.cforge}, std::pair{"linesort", &options.linesort}}) {
    *path = zelmir::console::locateProgram(program);
    if (path->empty()) {
      std::fprintf(stderr, "zelmir: %s not found (looked here, in ZMRUN and beside zelmir)\n", program);
      return 1;
    }
  }
  return zelmir::builder::buildProgram(options);
}

int check(int argc, char** argv) { return zelmir::tools::runCheck(std::vector<std::string>(argv + 2, argv + argc)); }
int mkdata(int argc, char** argv) { return zelmir::tools::runMkdata(std::vector<std::string>(argv + 2, argv + argc)); }

// Only the headless options may stand beside the menu's own start.
bool onlyConsoleOptions(int argc, char** argv) {
  // Each option is followed by its file.
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg != "--keys" && arg != "--screen") return false;
  }
  return true;
}

// The launcher's commands: a line each, as `zelmir --help` lists them.
struct Command {
  std::string_view name;
  zelmir::console::CommandUsage usage;
  int (*run)(int argc, char** argv);
};
constexpr Command kCommands[] = {
    {"init", {"zelmir init DIR [--force] [--date DD/MM/YYYY]", "creates a workspace in DIR"}, init},
    {"generate", {"zelmir generate REQUEST.json [-o FILE]", "generates one program's processing code"}, generate},
    {"build", {"zelmir build REQUEST.json [-o FILE] [--compile]", "builds one whole program (and compiles it)"}, build},
    {"build", {"zelmir build SYSTEM [-j N]", "builds (and compiles) every program of a system that changed"}, build},
    {"check", {"zelmir check SYSTEM [--program NAME]", "checks a system's definitions and stored statements"}, check},
    {"mkdata",
     {"zelmir mkdata SYSTEM [FILE ...] [--replace] [--migrate [--allow-loss]] [--directory DIR]",
      "makes a system's database files, or migrates them to the dictionary's structure"},
     mkdata},
};

void printLauncherUsage(std::FILE* out) {
  std::vector<zelmir::console::CommandUsage> lines = {
      {"zelmir [--keys FILE --screen FILE]", "shows the main menu of the suite in this workspace"}};
  for (const Command& c : kCommands) lines.push_back(c.usage);
  lines.push_back({"zelmir help, zelmir --help, zelmir -h", "prints this list"});
  zelmir::console::printUsage(out, lines);
}

}  // namespace

int main(int argc, char** argv) {
  if (zelmir::console::asksForHelp(argc, argv) || (argc > 1 && std::string_view(argv[1]) == "help")) {
    printLauncherUsage(stdout);
    return 0;
  }
  if (argc > 1) {
    for (const Command& c : kCommands) {
      if (c.name != argv[1]) continue;
      // `zelmir build --help`: the command's own lines.
      if (zelmir::console::asksForHelp(argc - 1, argv + 1)) {
        std::vector<zelmir::console::CommandUsage> lines;
        for (const Command& same : kCommands)
          if (same.name == c.name) lines.push_back(same.usage);
        zelmir::console::printUsage(stdout, lines);
        return 0;
      }
      return c.run(argc, argv);
    }
  }
  // A word that stands where a command would (past the headless options)
  // and is none is named.
  int word = 1;
  while (word + 1 < argc && (std::string_view(argv[word]) == "--keys" || std::string_view(argv[word]) == "--screen"))
    word += 2;
  if (word < argc && argv[word][0] != '-') {
    std::vector<std::string_view> names = {"help"};
    for (const Command& c : kCommands) names.push_back(c.name);
    zelmir::console::sayUnknownCommand("zelmir", argv[word], names);
    return 1;
  }
  if (!onlyConsoleOptions(argc, argv)) {
    std::fprintf(stderr, "zelmir: the main menu takes only --keys FILE and --screen FILE\n");
    printLauncherUsage(stderr);
    return 1;
  }
  // The launcher's own work is the main menu itself.
  return zelmir::console::runInteractiveProgram({"ZELMIR"}, argc, argv, [] {});
}
