// The program header comment: program, system, dialect and program type,
// and nothing that changes from one build to the next (no date, no time),
// so two builds of one request give the same bytes. The program's entry
// follows it without a PROCEDURE line: the compiler names the code before
// the first procedure after the file, which is the program's name.
#include "builder/build_numbers.h"
#include "builder/steps.h"

namespace zelmir::builder {

namespace {

const char* typeName(int type) {
  switch (type) {
    case 1: return "maintenance of one file";
    case 2: return "display";
    case 3: return "entry over several files";
    case 4: return "ranges and a report";
    case 5: return "a sequence of screens";
    default: return "batch logic";
  }
}

}  // namespace

void writeProgramHead(BuildContext& c) {
  StepWriter w(c, kHeadFirst);
  const cforge::GenerationRequest& r = c.request;
  w->writeSeparator();
  w->write("* Program  : " + r.programName + (r.masterProgram == 1 ? " (master program)" : ""));
  w->write("* System   : " + r.systemName);
  w->write(std::string("* Dialect  : ") + (c.clipper() ? "Clipper" : "FoxBASE"));
  w->write("* Type     : " + std::to_string(r.programType) + ", " + typeName(r.programType));
  w->write("* Built by ZELMIR from the definitions of the system. The lines up to the");
  w->write("* first procedure are the program itself: they set up the public");
  w->write("* variables, open the files and run the batch logic.");
  w->writeSeparator();
  w->write("");
}

}  // namespace zelmir::builder
