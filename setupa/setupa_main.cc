// SETUPA: menu option A, the system configuration.
#include "console/program_main.h"
#include "setupa/setupa.h"

int main(int argc, char** argv) {
  return zelmir::console::runInteractiveProgram({"SETUPA"}, argc, argv, [] { zelmir::setupa::runSetupa(); });
}
