/*
 * Chooses and installs the console's terminal, and later passes it on or gives it up. startConsole
 * strips its options from argv, then builds either a headless terminal from a key script or an
 * ncurses one, and records the choice in a shared run state. replaceProgram uses that state and
 * the headless terminal's position to build the next program's arguments and an environment
 * marker, which startConsole there reads back. The ending functions all go through endProgram and
 * differ only in status.
 */
#include "console/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/key_script.h"
#include "console/ncurses_terminal.h"
#include "console/terminate_signal.h"

namespace zelmir::console {

namespace {

constexpr const char* kHandOverVariable = "ZELMIR_HANDOVER";

// Set once startConsole succeeds and read again at a hand-over.
struct RunState {
  bool headless = false;
  std::string keysFile;  // absolute: the next program reads on in the same file
  std::string screenFile;
};
RunState& runState() {
  static RunState state;
  return state;
}

std::string programName(char** argv) {
  std::string name = argv && argv[0] ? argv[0] : "program";
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Takes "--NAME VALUE" and "--NAME=VALUE" out of argv. Returns false when
// the value is missing.
bool takeOption(int& argc, char** argv, const std::string& name, std::string& value) {
  // Only the first occurrence is removed. An absent option also returns true and leaves value as
  // it was, so callers tell by the empty string.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    int used = 0;
    if (arg == name) {
      if (i + 1 >= argc) return false;
      value = argv[i + 1];
      used = 2;
    } else if (arg.rfind(name + "=", 0) == 0) {
      value = arg.substr(name.size() + 1);
      used = 1;
    } else {
      continue;
    }
    // The copy runs up to argv[argc], so the terminating null pointer moves down too and argv
    // stays valid for later parsing.
    for (int j = i; j + used <= argc; ++j) argv[j] = argv[j + used];
    argc -= used;
    return true;
  }
  return true;
}

int refuse(const std::string& program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
  return 2;
}

// Null both when no terminal is set yet and when the terminal is a real one, so callers need only
// one test.
HeadlessTerminal* headlessTerminal() {
  Console& console = theConsole();
  return console.hasTerminal() ? dynamic_cast<HeadlessTerminal*>(&console.terminal()) : nullptr;
}

}  // namespace

int startConsole(int& argc, char** argv) {
  const std::string program = programName(argv);
  std::string keys, screen;
  if (!takeOption(argc, argv, "--keys", keys)) return refuse(program, "--keys needs a file name");
  if (!takeOption(argc, argv, "--screen", screen))
    return refuse(program, "--screen needs a file name");
  installTerminateHandlers();
  Console& console = theConsole();

  if (!keys.empty()) {
    HeadlessTerminal::Options options;
    options.dumpPath = screen;
    options.discardDump = screen.empty();
    ScriptPosition from;
    bool handedOver = false;
    if (const char* handOver = std::getenv(kHandOverVariable)) {
      std::istringstream fields(handOver);
      long long clockMs = 0, waitLeftMs = -1;
      int screens = 0;
      // The order must match the one in which handOverArguments writes the marker. A marker with
      // any field unreadable counts as no hand-over, and the position is reset because some fields
      // may already be filled.
      if (fields >> clockMs >> screens >> from.offset >> from.taken >> from.line >> waitLeftMs) {
        handedOver = true;
        options.appendDump = true;
        options.firstScreen = screens;
        options.clockMs = clockMs;
        options.waitLeftMs = waitLeftMs;
      } else {
        from = ScriptPosition{};
      }
      // Removed as soon as it is read, so that programs started from here do not inherit an old
      // position.
      unsetenv(kHandOverVariable);
    }
    std::string_view text;
    std::shared_ptr<const void> owner;
    std::string error;
    if (!mapKeyScript(keys, text, owner, error)) return refuse(program, error);
    // The first program checks the whole script; the ones it hands over to
    // read on from the position, parsing only what they use.
    if (!handedOver) {
      // This trial reader walks the script from the start and is then discarded; the terminal gets
      // its own reader, so no key is used up. An error late in the script is thus found before the
      // first key is played.
      KeyScriptReader check(text, {});
      while (check.peek()) check.pop();
      if (!check.error().empty()) return refuse(program, keys + ": " + check.error());
    }
    auto terminal = std::make_unique<HeadlessTerminal>(KeyScriptReader(text, from, std::move(owner)),
                                                       console.screen(), options);
    // The terminal is installed only once it reports success, so a refused start leaves the
    // console without one.
    if (!terminal->ok()) return refuse(program, terminal->error());
    console.setTerminal(std::move(terminal));
    std::error_code ec;
    // Resolved now, so a later change of directory does not break the path passed on; if that
    // fails, the name is kept as given.
    const std::filesystem::path absolute = std::filesystem::absolute(keys, ec);
    runState() = RunState{true, ec ? keys : absolute.string(), screen};
    return 0;
  }
  if (!screen.empty()) return refuse(program, "--screen needs --keys");
  // Standard input is tested before ncurses is opened, so redirected input gets a plain message.
  if (!isatty(STDIN_FILENO))
    return refuse(program, "standard input is not a terminal; give --keys FILE to run from a key script");
  std::string error;
  auto terminal = NcursesTerminal::open(console.screen(), error);
  if (!terminal) return refuse(program, error);
  console.setTerminal(std::move(terminal));
  runState() = RunState{false, "", ""};
  return 0;
}

bool headlessRun() { return runState().headless; }

std::vector<std::string> handOverArguments() {
  HeadlessTerminal* headless = headlessTerminal();
  if (!headless) return {};
  const ScriptPosition at = headless->scriptPosition();
  // Six numbers separated by blanks: clock, next screen number, byte offset, items taken, line and
  // remaining wait.
  const std::string marker = std::to_string(headless->clockMs()) + " " +
                             std::to_string(headless->nextScreenNumber()) + " " +
                             std::to_string(at.offset) + " " + std::to_string(at.taken) + " " +
                             std::to_string(at.line) + " " + std::to_string(headless->waitLeftMs());
  setenv(kHandOverVariable, marker.c_str(), 1);
  std::vector<std::string> args{"--keys", runState().keysFile};
  if (!runState().screenFile.empty()) {
    args.push_back("--screen");
    args.push_back(runState().screenFile);
  }
  return args;
}

int replaceProgram(const std::string& path, const std::vector<std::string>& args) {
  // Checked before the hand-over is prepared, so this return leaves neither the environment nor
  // the terminal changed.
  if (access(path.c_str(), X_OK) != 0) return errno;
  std::vector<std::string> all{path};
  all.insert(all.end(), args.begin(), args.end());
  // The call also sets the environment variable, which execv passes on because it uses the current
  // environment.
  for (auto& a : handOverArguments()) all.push_back(std::move(a));
  std::vector<char*> argv;
  // These pointers refer to the strings in all, which must not grow or change until execv has run.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  Console& console = theConsole();
  // The terminal is released before execv, since on success no later line of this program runs.
  if (console.hasTerminal()) console.terminal().suspend({});
  execv(path.c_str(), argv.data());
  // Saved at once, because the clean-up calls that follow may overwrite errno.
  int err = errno;
  // Not started: this program goes on with the script it still holds.
  unsetenv(kHandOverVariable);
  if (console.hasTerminal()) console.terminal().resume();
  return err;
}

void endProgram(int status) {
  // std::exit does not destroy the local objects of the calling functions, so files and terminal
  // are dealt with explicitly before it.
  closeEverything();
  theConsole().setTerminal(nullptr);
  std::exit(status);
}

void endScriptRun() { endProgram(3); }

// SIGTERM is 15 on Linux and gives 143, the convention shells use for a process ended by a signal.
void endTerminated() { endProgram(128 + terminateSignal()); }

// Neither ending returns, so code after this call runs only for a key or a timeout.
void actOnReadStatus(ReadStatus status) {
  if (status == ReadStatus::kScriptEnd) endScriptRun();
  if (status == ReadStatus::kTerminate) endTerminated();
}

}  // namespace zelmir::console
