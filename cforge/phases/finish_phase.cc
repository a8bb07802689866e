#include "cforge/phases/finish_phase.h"

#include "cforge/text_helpers.h"

namespace zelmir::cforge {

namespace {

std::string commented(std::string_view code, std::string_view comment) {
  std::string out(code);
  out += kCommentMark;
  out += comment;
  return out;
}

void writeCursorOn(GenerationContext& c) {
  c.writer.write(c.clipper() ? "SET CURSOR ON" : "DO curs_on");
}

void writeDispatcher(GenerationContext& c, const MenuPrograms& menu) {
  LineWriter& w = c.writer;
  const GenerationRequest& r = c.request;
  w.write("DO set_prog WITH next_prog, VAL(nprg_seg), VAL(nprg_off)");
  w.write("DO WHILE .t.");
  w.openBlock();
  w.write("DO CASE");
  w.openBlock();
  const std::string self = upperCase(r.programName);
  for (const std::string& program : menu.programs) {
    w.write("CASE next_prog = '" + upperCase(program) + "'");
    w.openBlock();
    if (upperCase(program) == self) {
      w.write(r.nextProgram == "RETURN" ? std::string("next_prog = ''")
                                        : "next_prog = '" + upperCase(r.nextProgram) + "'");
      w.write("EXIT");
    } else {
      w.write("DO " + program);
      w.write("ret_master = .f.");
    }
    w.closeBlock();
  }
  w.write("OTHERWISE");
  w.openBlock();
  writeCursorOn(c);
  w.write("@ 24,0 SAY ''");
  w.write("ret_master = .t.");
  w.write("RETURN");
  w.closeBlock();
  w.writeEndcase();
  w.closeBlock();
  w.write("ENDDO");
}

}  // namespace

void generateFinish(GenerationContext& c, const MenuPrograms& menu) {
  LineWriter& w = c.writer;
  const GenerationRequest& r = c.request;
  w.setLineNumber(firstNumber(Block::kFinish));
  w.setIndentation(0);
  w.write("");
  w.writeSeparator();
  w.write(commented("PROCEDURE finish", "End Program"));
  w.setIndentation(2);
  w.write("");
  if (r.sectionFlags[11] == 1) {
    w.write(commented("DO " + r.programPrefix + "bfc_stmt", "Statements before files closed"));
    w.writeReturnToMaster();
  }
  for (const DeclaredFile& f : r.files) {
    if (f.name.empty()) continue;
    const std::string code = c.clipper()
                                 ? "DO " + r.fileProcedurePrefix + f.name + "_c"
                                 : "DO " + r.fileProcedurePrefix + "closfle WITH '" + f.name + "'";
    w.write(commented(code, "Close file " + f.name + " " + f.description));
  }
  if (r.sectionFlags[12] == 1) {
    w.write(commented("DO " + r.programPrefix + "afc_stmt", "Statements after files closed"));
    w.writeReturnToMaster();
  }
  if (r.masterProgram == 1) {
    writeDispatcher(c, menu);
  } else {
    if (c.clipper()) {
      w.write("DO set_prog WITH next_prog, VAL(nprg_seg), VAL(nprg_off)");
      w.write("SET CURSOR ON");
    } else {
      w.write("DO curs_on");
    }
    w.write("@ 24,0 SAY ''");
    w.write("ret_master = .t.");
  }
  w.write("");
  w.write("RETURN");
  w.setIndentation(0);
  w.writeSeparator();
}

}  // namespace zelmir::cforge
