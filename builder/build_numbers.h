// The numbering map of a whole build: which step writes which line numbers.
// CFORGE's blocks are its own (declarations from the counter the build
// gives it, 1500 batch logic, 16000 screens, 40000 field procedures, 70000
// sections, 80000 finish, 96000 user procedures); the build's steps write
// into the numbers CFORGE leaves free. LINESORT then puts every line in
// number order, so the file reads as the program runs.
#pragma once

namespace zelmir::builder {

constexpr int kHeadFirst = 1;                // program header comment
constexpr int kSetupFirst = 100;             // the public variables and their values
constexpr int kDeclarationsFirst = 1000;     // CFORGE's declarations block starts here
constexpr int kBatchLogicFirst = 1500;       // CFORGE's section 11, or the default logic
// The entry's files and sections are called between the end of the
// declarations and the batch logic, so at most this many declarations fit.
constexpr int kEntryLines = 60;
constexpr int kScreensFirst = 16000;         // CFORGE's screen procedures
constexpr int kFinishFirst = 80000;          // CFORGE's finish procedure
constexpr int kScreenTextsFirst = 83000;     // the screens' layout texts
constexpr int kScreenFieldsFirst = 84000;    // show and blank the fields of a screen
constexpr int kFileProceduresFirst = 85000;  // open, seek, read, write, close per file
constexpr int kReportRunnerFirst = 93000;    // the report's loops
constexpr int kReportLinesFirst = 94000;     // the report's body, header, footer and clearing
constexpr int kMenuProgramsFirst = 95000;    // the master's calls of the other menu programs
constexpr int kUserProceduresFirst = 96000;  // CFORGE's section 17 (and 18, 19)
// Past the last number: the run-time library text is joined after the
// sorted lines, without numbers.

}  // namespace zelmir::builder
