// orla: the ORLA store inspector, builder and request runner.
#include <iostream>
#include <string>
#include <vector>

#include "tools/orla_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return zelmir::orla::tool::main(args, std::cin, std::cout, std::cerr);
}
