// MKDATA: the database files of a system made, or migrated into a changed
// structure, started by the main menu.
#include "console/program_main.h"
#include "mkdata/mkdata.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("MKDATA");
  zelmir::console::ProgramInfo info{"MKDATA"};
  info.usage = {{"mkdata [--keys FILE --screen FILE]",
                 "MKDATA, menu option I: a system's database files made or migrated, after showing what happens"},
                {"mkdata --help, mkdata -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] { zelmir::mkdata::runMkdata(); });
}
