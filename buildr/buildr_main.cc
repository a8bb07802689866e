// BUILDR: menu option H, the generate/compile program.
#include "buildr/buildr.h"
#include "console/program_main.h"
#include "orla/orla3.h"
#include "orla/orla_fatal.h"

int main(int argc, char** argv) {
  zelmir::orla::setOrlaProgramName("BUILDR");
  zelmir::console::ProgramInfo info{"BUILDR", {"FD01", "TABLE.KYS", "SCREEN.KYS"}};
  info.usage = {{"buildr [--keys FILE --screen FILE]",
                 "BUILDR, menu option H: a system's programs built and compiled, the listing, the program run"},
                {"buildr --help, buildr -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] {
    zelmir::buildr::runBuildr();
    zelmir::orla::OrlaCloseAll();
  });
}
