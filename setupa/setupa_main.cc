// SETUPA: menu option A, the system configuration.
#include "console/program_main.h"
#include "setupa/setupa.h"

int main(int argc, char** argv) {
  zelmir::console::ProgramInfo info{"SETUPA"};
  info.usage = {{"setupa [--keys FILE --screen FILE]",
                 "SETUPA, menu option A: the configuration FD01 as a form, each value checked as it is typed"},
                {"setupa --help, setupa -h", "prints this list"}};
  return zelmir::console::runInteractiveProgram(info, argc, argv, [] { zelmir::setupa::runSetupa(); });
}
