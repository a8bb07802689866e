#include "cforge/phases/lists_phase.h"

#include <string>
#include <vector>

#include "cforge/input_faults.h"
#include "cforge/line_writer.h"
#include "cforge/phases/phase_translator.h"
#include "cforge/phases/screen_list.h"
#include "cforge/phases/section_statement.h"
#include "cforge/text_helpers.h"
#include "dictionary/screen_layout.h"

namespace zelmir::cforge {

namespace {

const DeclaredFile* declaredFile(const GenerationRequest& r, const std::string& name) {
  for (const DeclaredFile& f : r.files) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void browserProcedure(GenerationContext& c, int n, const ScreenList& list) {
  const GenerationRequest& r = c.request;
  LineWriter& w = c.writer;
  const std::string& name = r.screens[n - 1].name;
  const std::string& file = list.definition.listFile;
  w.setIndentation(0);
  w.write("");
  w.writeSeparator();
  w.write(commented("PROCEDURE list_" + numberText(n), "List for screen " + name));
  w.setIndentation(2);
  if (c.clipper()) w.write("EXTERN zmbrowse");
  w.write("");
  const DeclaredFile* declared = declaredFile(r, file);
  // A missing declaration does not stop the procedure: the call is still written, with .f. as its
  // search flag.
  if (!declared)
    c.errors.report("FILE " + file + " SPECIFIED FOR PAGE DISPLAY " + name + " HAS NOT BEEN INCLUDED IN THE PROGRAM");
  // A file that is not declared cannot be searched.
  const bool search = r.searchOption == "Y" && declared && declared->type != "R" && declared->type != "I";
  // numberWithBlank brings its own leading blank, so none is written after WITH or the commas.
  // Screen 1 with file LINES starts "DO zmbrowse WITH 1, 'LINES', 1".
  w.write("DO zmbrowse WITH" + numberWithBlank(n) + ", '" + file + "'" + "," +
          numberWithBlank(list.definition.browse) + logicalArgument(search) + logicalArgument(list.beforeList) +
          logicalArgument(list.beforeRecord) +
          listGeometry(list.area, r.screens[n - 1], list.definition.entriesPerPage, c.clipper()));
  w.write("");
  w.write("RETURN");
  w.writeSeparator();
}

void statementProcedure(GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s,
                        int n, int kind) {
  const std::string& name = c.request.screens[n - 1].name;
  const std::vector<std::string> lines =
      cleanStatements(c, readListStatements(c, name, kind),
                      std::string(kind == kBeforeList ? "BEFORE LIST" : "BEFORE RECORD") + " STATEMENTS OF LIST " + name);
  if (lines.empty()) return;
  LineWriter& w = c.writer;
  c.blocks.exchangeWithIndentation(w, Block::kFieldProcedures);
  const Block kept = t.block;
  t.block = Block::kFieldProcedures;
  const std::string about = kind == kBeforeList ? "Statements before List " + name + " starts"
                                                : std::string("Statements before List record displayed");
  const std::string header = (kind == kBeforeList ? "PROCEDURE bls_" : "PROCEDURE blp_") + numberText(n);
  w.setIndentation(0);
  w.write("");
  w.writeSeparator();
  w.write(commented(header, about));
  w.write("");
  w.setIndentation(2);
  const std::string prefix = header + " " + about + ": ";
  for (const std::string& line : lines) writeSectionStatement(c, t, s, line, prefix);
  w.write("RETURN");
  w.writeSeparator();
  t.block = kept;
  c.blocks.exchangeWithIndentation(w, Block::kFieldProcedures);
}

}  // namespace

void generateLists(GenerationContext& context, translate::TranslatorContext& translator,
                   translate::TranslatorServices& services) {
  LineWriter& w = context.writer;
  w.setLineNumber(context.blocks.counter(Block::kScreenProcedures));
  translator.block = Block::kScreenProcedures;
  // The translator may still hold the state of earlier work; list statements are translated
  // without a current screen or field.
  translator.screenStatement = false;
  translator.currentScreen.clear();
  translator.sectionKind = translate::SectionKind::kNoCurrentField;
  forEachPagedList(context, [&] { return !w.aborted(); }, [&](int n, const ScreenList& list) {
    browserProcedure(context, n, list);
    statementProcedure(context, translator, services, n, kBeforeList);
    statementProcedure(context, translator, services, n, kBeforeRecord);
  });
  context.blocks.setCounter(Block::kScreenProcedures, w.lineNumber());
  w.setIndentation(0);
}

void runListsPhase(GenerationContext& context) {
  PhaseTranslator translator(context, translate::SectionKind::kNoCurrentField);
  generateLists(context, translator.context(), translator.services());
}

}  // namespace zelmir::cforge
