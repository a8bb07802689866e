// LAYDES: the screen designer, started by the main menu.
#include "console/program_main.h"
#include "laydes/laydes.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("LAYDES");
  return zelmir::console::runInteractiveProgram({"LAYDES"}, argc, argv, [] { zelmir::laydes::runLaydes(); });
}
