// The master program's menu dispatcher calls every program of the menu by
// its name. Each program is built into an executable of its own (named
// after it, in the directory the master runs in), so the master gets, for
// every other program of the menu, a procedure of that name that runs the
// program's executable and then shows the menu again (set_prog), as the
// end of a program started from the master does. FoxBASE finds a program
// by its name when it is run, and needs none of this.
#include <algorithm>
#include <set>

#include "builder/build_numbers.h"
#include "builder/steps.h"
#include "cforge/line_writer.h"
#include "cforge/text_helpers.h"
#include "console/file_names.h"
#include "dictionary/menu_file.h"

namespace zelmir::builder {

void writeMenuPrograms(BuildContext& c) {
  if (c.request.masterProgram != 1 || !c.clipper() || c.request.menuFileStem.empty()) return;
  dictionary::MenuFile menu;
  const std::string path = console::resolveFileName(c.settings.dataDirectory + c.request.menuFileStem + ".QXF");
  if (dictionary::readMenuFile(path, menu) == dictionary::MenuReadStatus::kMissing) return;
  StepWriter w(c, kMenuProgramsFirst);
  std::set<std::string> written;
  for (const dictionary::MenuEntry& entry : menu.entries) {
    const std::string name = entry.program();
    const std::string upper = cforge::upperCase(name);
    if (upper == cforge::upperCase(c.request.programName) || c.hasProcedure(upper) ||
        !written.insert(upper).second)
      continue;
    // Only a plain name reaches the command line of RUN.
    if (!isPlainName(upper)) {
      c.faults.push_back("menu program \"" + name + "\" is not a name a program can have");
      continue;
    }
    w.procedureHeader("PROCEDURE " + name + cforge::commented("", "Menu program " + upper + ", run on its own"));
    w->write(cforge::commented("RUN ('./" + upper + "')", "its executable beside the master"));
    w->write("DO set_prog WITH next_prog, VAL(nprg_seg), VAL(nprg_off)");
    w.procedureEnd();
  }
}

}  // namespace zelmir::builder
