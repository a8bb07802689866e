// DICTMT: systems, database files, fields and index keys of the data
// dictionary, started by the main menu.
#include "console/program_main.h"
#include "dictmt/dictmt.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("DICTMT");
  return zelmir::console::runInteractiveProgram({"DICTMT"}, argc, argv,
                                                [] { zelmir::dictmt::runDictmt(); });
}
