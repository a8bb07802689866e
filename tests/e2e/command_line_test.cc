// `--help`, `-h` and `zelmir help` on every program: the usage on standard
// output, one line a command with what it does, status 0, whether or not the
// directory is a workspace. A command word that is no command is named,
// with the nearest command when one is near.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

class CommandLineTest : public ::testing::Test {
 protected:
  // Runs `PROGRAM ARGS` in an empty directory (no workspace files), stdin
  // from /dev/null; stdout to out.txt, stderr to err.txt.
  int run(const std::string& program, const std::string& args) {
    std::filesystem::create_directories(ws_.path("empty"));
    const std::string cmd = "cd '" + ws_.path("empty") + "' && '" + programPath(program) + "' " + args +
                            " >../out.txt 2>../err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  Workspace ws_;
};

TEST_F(CommandLineTest, EveryProgramPrintsItsUsageOnStandardOutput) {
  struct Case {
    const char* program;
    const char* args;
    const char* aCommand;  // one usage line it must hold
  };
  const Case cases[] = {
      {"zelmir", "--help", "  zelmir build REQUEST.json [-o FILE] [--compile]"},
      {"zelmir", "-h", "  zelmir mkdata SYSTEM [FILE ...]"},
      {"zelmir", "help", "  zelmir check SYSTEM [--program NAME]"},
      {"zelmir", "build --help", "  zelmir build REQUEST.json [-o FILE] [--compile]"},
      {"zelmir", "mkdata -h", "  zelmir mkdata SYSTEM [FILE ...]"},
      {"dictmt", "--help", "  dictmt [--keys FILE --screen FILE]"},
      {"stmted", "-h", "  stmted [--keys FILE --screen FILE]"},
      {"laydes", "--help", "  laydes [--keys FILE --screen FILE]"},
      {"moddes", "-h", "  moddes [--keys FILE --screen FILE]"},
      {"setupa", "--help", "  setupa [--keys FILE --screen FILE]"},
      {"buildr", "-h", "  buildr [--keys FILE --screen FILE]"},
      {"mkdata", "--help", "  mkdata [--keys FILE --screen FILE]"},
      {"cforge", "--help", "  cforge --translate REQUEST.json < STATEMENTS"},
      {"linesort", "-h", "  linesort INPUT OUTPUT"},
      {"zmdefs", "--help", "  zmdefs --export DIR SYSTEM [--program NAME]"},
      {"orla", "-h", "  orla dump FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    EXPECT_EQ(run(c.program, c.args), 0);
    EXPECT_EQ(ws_.read("err.txt"), "");
    const std::string out = ws_.read("out.txt");
    ASSERT_EQ(out.rfind("usage:\n", 0), 0u) << out;
    EXPECT_NE(out.find(std::string("\n") + c.aCommand), std::string::npos) << out;
    // Every line after the first is a command with what it does beside it.
    std::istringstream lines(out.substr(7));
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_EQ(line.rfind(std::string("  ") + c.program, 0), 0u) << line;
      EXPECT_NE(line.find("  ", 2), std::string::npos) << "no description: " << line;
    }
    EXPECT_GE(count, 1);
    // A program's whole usage names the help itself; a command's is its own line.
    const bool whole = c.args[0] == '-' || std::string(c.args) == "help";
    EXPECT_EQ(out.find("prints this list") != std::string::npos, whole) << out;
    // A command's own lines are its usages alone.
    if (!whole) {
      const std::string command = std::string(c.args).substr(0, std::string(c.args).find(' '));
      std::istringstream own(out.substr(7));
      for (std::string line; std::getline(own, line);)
        EXPECT_EQ(line.rfind(std::string("  ") + c.program + " " + command + " ", 0), 0u) << line;
    }
  }
}

TEST_F(CommandLineTest, AnUnknownCommandIsNamedWithTheNearestCommand) {
  struct Case {
    const char* program;
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"zelmir", "biuld data/SHOPMAIN.json", "zelmir: unknown command 'biuld'; did you mean 'build'?\n"},
      {"zelmir", "mkdta SHOP", "zelmir: unknown command 'mkdta'; did you mean 'mkdata'?\n"},
      {"zelmir", "genrate x.json", "zelmir: unknown command 'genrate'; did you mean 'generate'?\n"},
      {"zelmir", "CHECK SHOP", "zelmir: unknown command 'CHECK'; did you mean 'check'?\n"},
      {"zelmir", "xyzzy", "zelmir: unknown command 'xyzzy'; zelmir --help lists the commands\n"},
      {"orla", "dupm FILE", "orla: unknown command 'dupm'; did you mean 'dump'?\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.args);
    EXPECT_NE(run(c.program, c.args), 0);
    EXPECT_EQ(ws_.read("err.txt"), c.message);
    EXPECT_EQ(ws_.read("out.txt"), "");
  }
  // An option the menu does not take still gets the usage, on stderr.
  EXPECT_EQ(run("zelmir", "--frobnicate"), 1);
  EXPECT_NE(ws_.read("err.txt").find("usage:\n"), std::string::npos);
}

}  // namespace
}  // namespace zelmir::e2e
