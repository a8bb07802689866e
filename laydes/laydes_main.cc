// LAYDES: the screen designer, started by the main menu.
#include "console/program_main.h"
#include "laydes/laydes.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("LAYDES");
  zelmir::console::ProgramInfo info{"LAYDES"};
  info.usage = {{"laydes [--keys FILE --screen FILE]",
                 "LAYDES, menu option C: a screen drawn on the canvas, saved as zmdefs writes a drawn layout"},
                {"laydes --help, laydes -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] { zelmir::laydes::runLaydes(); });
}
