#include "cforge/phases/statement_sections.h"

#include "cforge/input_faults.h"
#include "cforge/line_writer.h"
#include "cforge/phases/colour_settings.h"
#include "cforge/phases/section_statement.h"
#include "cforge/phases/section_table.h"
#include "console/file_names.h"
#include "console/text_file.h"

namespace zelmir::cforge {

namespace {

class SectionsRun {
 public:
  SectionsRun(GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s)
      : c_(c), t_(t), s_(s), w_(c.writer), library_(libraryMode(c.request, c.clipper())) {}

  void run() {
    w_.setLineNumber(c_.blocks.counter(Block::kSections));
    w_.setIndentation(0);
    t_.block = Block::kSections;
    for (int n = 1; n <= kSections && !w_.aborted(); ++n) {
      if (!sectionLookedAt(n, c_.request.programType)) continue;
      section(n);
    }
    // The run normally ends in the user procedures block, but an abort can stop it in another;
    // t_.block names the right counter either way.
    c_.blocks.setCounter(t_.block, w_.lineNumber());
    w_.setNoPrefix(false);
    t_.batchLogic = false;
  }

 private:
  // Leaves the block in hand (its counter kept) for `block`.
  void switchTo(Block block) {
    // Saving has to come first, because the next line replaces the writer's number: on entering
    // section 11, for example, 70007 is stored and 1500 loaded.
    c_.blocks.setCounter(t_.block, w_.lineNumber());
    w_.setLineNumber(c_.blocks.counter(block));
    t_.block = block;
  }

  void section(int n) {
    w_.setNoPrefix(n == kUserProcedureSection);
    t_.batchLogic = n == kBatchLogicSection;
    if (n == kBatchLogicSection) switchTo(Block::kBatchLogic);
    if (n == kBatchLogicSection + 1) switchTo(Block::kSections);
    if (n == kUserProcedureSection) switchTo(Block::kUserProcedures);

    const std::string header = sectionHeader(n);
    // Every section but the batch logic and the user procedures is framed as
    // a procedure, also those whose header text is empty (4 to 6, 8 to 10).
    const bool framed = n != kBatchLogicSection && n != kUserProcedureSection;
    prefix_ = header + ":  ";
    int& flag = c_.request.sectionFlags[n - 1];
    const bool libraries = n == 1 && library_;
    std::vector<std::string> lines;
    const std::string path = c_.definitionPath(c_.request.programName, ".P" + std::to_string(n));
    const bool haveFile = readStatementFile(path, lines);
    if (haveFile) lines = cleanStatements(c_, std::move(lines), "STATEMENT FILE " + c_.request.programName + ".P" + std::to_string(n));
    bool textDone = false;

    if (haveFile ? !lines.empty() : libraries) {
      if (flag == 0) {
        w_.setIndentation(0);
        w_.write("");
        if (framed) {
          w_.writeSeparator();
          w_.write(header);
          w_.write("");
        }
      }
      w_.setIndentation(2);
      if (libraries) {
        flag = 1;
        statement(libraryCommand("global"));
        writeColourSettings(c_, t_, s_);
        statement(libraryCommand("text"));
        textDone = true;
      }
      for (const std::string& line : lines) {
        flag = 1;
        statement(line);
      }
    }

    if (n == kBatchLogicSection && c_.request.programType == 6) batchLogicTail();
    if (framed && flag == 1) {
      w_.write("RETURN");
      w_.writeSeparator();
    }
    if (libraries && textDone && c_.clipper()) {
      w_.setIndentation(0);
      for (const char* name : {"errorsys", "printer"}) {
        w_.write("");
        w_.writeSeparator();
        statement(libraryCommand(name));
        w_.writeSeparator();
      }
    }
  }

  // The library command for `name`, written with the configured command sign.
  std::string libraryCommand(const char* name) const {
    return std::string(1, t_.commandSign) + "lib(" + name + ")";
  }

  void statement(std::string_view text) { writeSectionStatement(c_, t_, s_, text, prefix_); }

  // The end of the batch logic of a program of type 6: the finish call and,
  // for Clipper, the end of the exception-handling sequence.
  void batchLogicTail() {
    w_.write("DO " + c_.request.programPrefix + "finish");
    w_.writeReturnToMaster(true);
    if (!c_.clipper()) return;
    // Statements in section 11 leave the indentation at 2, but these closing lines start in the
    // first column.
    w_.setIndentation(0);
    w_.write(commented("END", "End of BEGIN/SEQUENCE for exception handling"));
    w_.write("IF .NOT. ret_master");
    w_.openBlock();
    w_.write(commented("CLOSE ALL", "Close all databases"));
    w_.write("SET CURSOR ON");
    w_.writeEndif();
    w_.write(commented("RETURN", "Return to caller"));
  }

  GenerationContext& c_;
  translate::TranslatorContext& t_;
  translate::TranslatorServices& s_;
  LineWriter& w_;
  const bool library_;
  std::string prefix_;
};

}  // namespace

// Returns false for a missing file and true with an empty list for a file without lines; section()
// relies on the difference. Lines from an earlier call are dropped in both cases.
bool readStatementFile(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  if (!console::fileExists(path)) return false;
  console::TextFileReader reader(path);
  while (!reader.atEnd()) lines.push_back(reader.readLine());
  return true;
}

void generateSections(GenerationContext& context, translate::TranslatorContext& translator,
                      translate::TranslatorServices& services) {
  SectionsRun(context, translator, services).run();
}

}  // namespace zelmir::cforge
