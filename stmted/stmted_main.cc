// STMTED: the processing statements of a screen's fields, started by the
// main menu.
#include "console/program_main.h"
#include "orla/orla_fatal.h"
#include "stmted/stmted.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("STMTED");
  return zelmir::console::runInteractiveProgram({"STMTED"}, argc, argv,
                                                [] { zelmir::stmted::runStmted(); });
}
