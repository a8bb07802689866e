// BUILDR: menu option H, the generate/compile program.
#include "buildr/buildr.h"
#include "console/program_main.h"
#include "orla/orla3.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("BUILDR");
  return zelmir::console::runInteractiveProgram({"BUILDR", {"FD01", "TABLE.KYS", "SCREEN.KYS"}}, argc, argv, [] {
    zelmir::buildr::runBuildr();
    zelmir::orla::OrlaCloseAll();
  });
}
