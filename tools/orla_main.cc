// orla: the ORLA store inspector, builder and request runner.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_help.h"
#include "tools/orla_tool.h"

namespace {

constexpr zelmir::console::CommandUsage kUsage[] = {
    {"orla dump FILE", "prints the keys of an ORLA file, one a line"},
    {"orla load FILE < DUMP", "builds an ORLA file from a dump"},
    {"orla run < REQUESTS", "runs ORLA requests from standard input and prints their results"},
    {"orla --help, orla -h", "prints this list"},
};

}  // namespace

int main(int argc, char** argv) {
  if (zelmir::console::asksForHelp(argc, argv)) {
    zelmir::console::printUsage(stdout, kUsage);
    return 0;
  }
  if (argc > 1 && argv[1][0] != '-') {
    const std::string_view word = argv[1];
    if (word != "dump" && word != "load" && word != "run") {
      const std::string_view names[] = {"dump", "load", "run"};
      zelmir::console::sayUnknownCommand("orla", word, names);
      return 2;
    }
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return zelmir::orla::tool::main(args, std::cin, std::cout, std::cerr);
}
