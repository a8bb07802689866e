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
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  writeCentredOnly(3, "PROGRAM DEFINITION - SECTIONS");
  normalColours();
  for (int n = 1; n <= kLastSection; ++n) {
    const auto it = s.program.sections.find(n);
    const size_t lines = it == s.program.sections.end() ? 0 : it->second.size();
    std::string line = (n < 10 ? " " : "") + std::to_string(n) + "  " + sectionDescription(n);
    line.resize(40, ' ');
    PRT(4 + n, 10, line + (lines ? std::to_string(lines) + " lines" : ""));
  }
}

}  // namespace

void editSections(Session& s) {
  stmted::Stmted editor;
  editor.directory = s.directory;
  editor.commandSign = s.commandSign;
  editor.delimiter = s.delimiter;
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

}  // namespace zelmir::moddes
