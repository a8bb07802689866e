// xbase_blocks FILE...: checks the block balance of xBase source files;
// prints each fault and exits 1 when one is found, 2 when a file cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>

#include "xbase_blocks.h"

int main(int argc, char** argv) {
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& fault : zelmir::xbase::checkBlocks(text.str())) {
      std::cout << argv[i] << ": " << fault << "\n";
      status = 1;
    }
  }
  return status;
}
