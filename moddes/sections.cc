// The program's section statements: the sections listed with the moment
// each runs at and how many lines it holds; the one chosen opens in the
// statement editor, whose check is the one STMTED applies.
#include "console/ask.h"
#include "console/configuration.h"
#include "console/field_input.h"
#include "console/form_field.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "moddes/moddes.h"
#include "stmted/stmted.h"

namespace zelmir::moddes {

using namespace console;

namespace {

void drawSections(const Session& s) {
  drawHeading("PROGRAM DEFINITION - SECTIONS");
  for (int n = 1; n <= kLastSection; ++n) {
    const auto it = s.program.sections.find(n);
    const size_t lines = it == s.program.sections.end() ? 0 : it->second.size();
    std::string line = (n < 10 ? " " : "") + std::to_string(n) + "  " + sectionDescription(n);
    line.resize(40, ' ');
    PRT(4 + n, 10, line + (lines ? std::to_string(lines) + " lines" : ""));
  }
}

// The statement editor checks with the workspace's command sign and delimiter.
void prepareEditor(stmted::Stmted& editor, const Session& s) {
  editor.directory = s.directory;
  editor.commandSign = s.commandSign;
  editor.delimiter = s.delimiter;
}

}  // namespace

void editSections(Session& s) {
  stmted::Stmted editor;
  prepareEditor(editor, s);
  std::string typed;
  for (;;) {
    drawSections(s);
    FieldInput f = fieldAt(24, 60, field::kText, 2, typed, "");
    PRT(24, 1, "Section to edit (1 to 19), ESC to end :");
    const FieldResult r = fieldInput(f);
    if (r.escape) return;
    int n = 0;
    for (char c : r.text)
      if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    if (n < 1 || n > kLastSection) {
      message("The section must be 1 to 19");
      continue;
    }
    std::vector<std::string> lines = s.program.sections[n];
    const stmted::SectionToEdit what{"PROGRAM DEFINITION - SECTIONS", std::to_string(n), sectionDescription(n),
                                     "Program:", s.program.name};
    if (stmted::editSection(editor, what, lines)) s.program.sections[n] = lines;
    if (s.program.sections[n].empty() && !s.program.stored) s.program.sections.erase(n);
  }
}

void editReportLoops(Session& s) {
  stmted::Stmted editor;
  prepareEditor(editor, s);
  for (;;) {
    drawHeading("PROGRAM DEFINITION - REPORT LOOPS");
    PRT(5, 10, "Loop   Before          After");
    for (int loop = 1; loop <= kReportLoops; ++loop) {
      std::string line = (loop < 10 ? " " : "") + std::to_string(loop);
      line.resize(7, ' ');
      for (int moment : {1, 2}) {
        const auto it = s.program.reportLoops.find({loop, moment});
        std::string count = it == s.program.reportLoops.end() || it->second.empty()
                                ? "-"
                                : std::to_string(it->second.size()) + " lines";
        count.resize(16, ' ');
        line += count;
      }
      PRT(6 + loop, 10, line);
    }
    FieldInput f = fieldAt(24, 60, field::kText, 2, "", "");
    PRT(24, 1, "Loop to edit (1 to 10), ESC to end :");
    const FieldResult r = fieldInput(f);
    if (r.escape) return;
    int loop = 0;
    for (char c : r.text)
      if (c >= '0' && c <= '9') loop = loop * 10 + (c - '0');
    if (loop < 1 || loop > kReportLoops) {
      message("The loop must be 1 to 10");
      continue;
    }
    const AskResult when = ask("Statements before (B) or after (A) the loop", "BBA", true);
    if (when.escape) continue;
    const int moment = when.answer == 'B' ? 1 : 2;
    std::vector<std::string> lines = s.program.reportLoops[{loop, moment}];
    const stmted::SectionToEdit what{"PROGRAM DEFINITION - REPORT LOOPS", std::to_string(loop),
                                     moment == 1 ? "Before the loop" : "After the loop", "Program:",
                                     s.program.name};
    if (stmted::editSection(editor, what, lines)) s.program.reportLoops[{loop, moment}] = lines;
    if (s.program.reportLoops[{loop, moment}].empty()) s.program.reportLoops.erase({loop, moment});
  }
}

}  // namespace zelmir::moddes
