// DICTMT: systems, database files, fields and index keys of the data
// dictionary, started by the main menu.
#include "console/program_main.h"
#include "dictmt/dictmt.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("DICTMT");
  zelmir::console::ProgramInfo info{"DICTMT"};
  info.usage = {{"dictmt [--keys FILE --screen FILE]",
                 "DICTMT, menu option B: systems, their database files, fields and index keys"},
                {"dictmt --help, dictmt -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] { zelmir::dictmt::runDictmt(); });
}
