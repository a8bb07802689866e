// The steps of a build, in the order they run; each one is the file of its
// number (step01_program_head.cc ...), so that the folder reads as a build.
// Every step appends numbered lines (or, from the line sort on, works on
// whole files) and records what fails in the context's faults.
#pragma once

#include <string>

#include "builder/build_context.h"

namespace zelmir::builder {

// 1. The program header comment and the start of the entry (numbers 1-99).
void writeProgramHead(BuildContext& c);
// 2. The public variables the generated code expects, with their first
//    values, and the memory variables of the fields (100-999).
void writePublicSetup(BuildContext& c);
// 3. CFORGE on a copy of the request (its blocks, declarations from 1000).
//    Returns 0, or the status of a run that wrote no program (1 refused,
//    2 abort end, 3 CFORGE could not run); `faults` gets the number of
//    faults its listing holds and `listing` the listing's name.
struct CforgeRun {
  std::string cforge;       // the program
  std::string requestPath;  // the user's request (named in messages)
  int faults = 0;
  std::string listing;
};
int runCforge(BuildContext& c, CforgeRun& run);
// 4. After the declarations: statements before files opened, the files
//    opened, statements after files opened, BEGIN SEQUENCE (to 1499).
//    False (with a fault) when the declarations leave no room for it.
bool writeEntrySequence(BuildContext& c);
// 5. The default batch logic of the program type when the program has no
//    section 11, and the end of the entry (from 1500, after CFORGE's lines).
void writeBatchLogic(BuildContext& c);
// 6. One procedure per screen that draws its layout's text (83000).
void writeScreenTexts(BuildContext& c);
// 6b. Per screen the procedures of the screen commands: prt_<n> and
//     blnk_<n> (Clipper), prt_all (FoxBASE) (84000).
void writeScreenFields(BuildContext& c);
// 6c. The help of the program's input fields and the files of their pick
//     lists: <prefix>fld_help (after 6b, before 85000).
void writeFieldHelp(BuildContext& c);
// 7. The file procedures of every declared file (85000).
void writeFileProcedures(BuildContext& c);
// 8. The report's loops, for a program with a report (93000).
void writeReportRunner(BuildContext& c);
// 8b. For a program with a report: body, header and footer (the report's
//     lines through the printer text) and rfields (its work fields and
//     totals cleared) (94000).
void writeReportLines(BuildContext& c);
// 9. The master program: a procedure for every other program of the menu
//    (95000).
void writeMenuPrograms(BuildContext& c);
// 10. Every line number once, then LINESORT into `sortedPath`. False (with
//     a fault) when numbers meet or LINESORT fails.
bool sortLines(BuildContext& c, const std::string& linesort, const std::string& sortedPath);
// 11. The sorted lines, the run-time library text and the printer text
//     where the program lacks it, written over the output in one step.
//     False (with a fault) when the output cannot be written. `complete`
//     is false when the run-time library text was not found.
bool writeProgramFile(BuildContext& c, const std::string& sortedPath, const std::string& output,
                      bool& complete);
// 12. The compiler: an executable beside the source. See harbour_toolchain.h.

}  // namespace zelmir::builder
