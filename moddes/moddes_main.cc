// MODDES: the program definition, started by the main menu.
#include "console/program_main.h"
#include "moddes/moddes.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("MODDES");
  zelmir::console::ProgramInfo info{"MODDES"};
  info.usage = {{"moddes [--keys FILE --screen FILE]",
                 "MODDES, menu option G: a program's definition on a form, saved as zmdefs writes a program"},
                {"moddes --help, moddes -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] { zelmir::moddes::runModdes(); });
}
