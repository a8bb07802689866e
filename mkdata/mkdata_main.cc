// MKDATA: the database files of a system made, or migrated into a changed
// structure, started by the main menu.
#include "console/program_main.h"
#include "mkdata/mkdata.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("MKDATA");
  return zelmir::console::runInteractiveProgram({"MKDATA"}, argc, argv, [] { zelmir::mkdata::runMkdata(); });
}
