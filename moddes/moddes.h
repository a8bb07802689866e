// MODDES, the program definition behind menu option "G. Program
// Definition": a program chosen or named, its form filled in, its lists and
// section statements edited, and the whole saved as the definition writer
// writes a described program. While a program is open its generation
// request is held (console/file_hold.h), so that a second session cannot
// save over it.
#pragma once

#include <string>

#include "console/file_hold.h"
#include "moddes/program_model.h"

namespace zelmir::moddes {

struct Session {
  std::string directory;  // FD01 line 1: prefix of every data file name
  std::string commandSign, delimiter;  // SCREEN.KYS
  ProgramModel program;
  console::FileHold hold;  // on the request, while the program is open
  std::string requestPath() const {
    return directory + (program.requestFile.empty() ? program.name + ".json" : program.requestFile);
  }
};

void message(const std::string& text);
// A clean screen with the banner, the working date and the title on row 3.
void drawHeading(const std::string& title);

[[noreturn]] void runModdes();
// The form of the open program; returns when it is left.
void editProgram(Session& s);
// The section statements in the statement editor.
void editSections(Session& s);
// The report loops' statements in the statement editor.
void editReportLoops(Session& s);
// Saves; false with the message shown when refused.
bool saveProgram(Session& s);

}  // namespace zelmir::moddes
