// MODDES: the program definition, started by the main menu.
#include "console/program_main.h"
#include "moddes/moddes.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("MODDES");
  return zelmir::console::runInteractiveProgram({"MODDES"}, argc, argv, [] { zelmir::moddes::runModdes(); });
}
