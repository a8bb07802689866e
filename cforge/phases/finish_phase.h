// The finish phase: the procedure "finish" every generated program ends in
// (statements before and after the files are closed, the files closed) and,
// in the master program, the dispatcher that runs the program chosen from
// the system's menu. Written in the finish numbering block from 80000 on.
#pragma once

#include <string>
#include <vector>

#include "cforge/generation_context.h"

namespace zelmir::cforge {

// The program names of the menu file's entries, in file order, as the
// dispatcher needs them.
struct MenuPrograms {
  bool found = false;  // false: the menu file could not be read (already reported)
  std::vector<std::string> programs;
};

// Writes the finish procedure; `menu` is used only for the master program.
// A master program whose menu could not be read gets a dispatcher with no
// program branches (only OTHERWISE).
void generateFinish(GenerationContext& context, const MenuPrograms& menu);

}  // namespace zelmir::cforge
