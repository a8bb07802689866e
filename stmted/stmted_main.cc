// STMTED: the processing statements of a screen's fields, started by the
// main menu.
#include "console/program_main.h"
#include "orla/orla_fatal.h"
#include "stmted/stmted.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("STMTED");
  zelmir::console::ProgramInfo info{"STMTED"};
  info.usage = {{"stmted [--keys FILE --screen FILE]",
                 "STMTED, menu option D: the processing statements of a screen's fields, checked as typed"},
                {"stmted --help, stmted -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] { zelmir::stmted::runStmted(); });
}
