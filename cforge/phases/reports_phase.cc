#include "cforge/phases/reports_phase.h"

#include <string>
#include <vector>

#include "cforge/input_faults.h"
#include "cforge/line_writer.h"
#include "cforge/phases/section_statement.h"
#include "cforge/translate/caller_protocol.h"
#include "cforge/translate/system_field_finder.h"
#include "cforge/translate/writer_services.h"
#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/statement_keys.h"
#include "dictionary/system_file.h"
#include "orla/isam_report.h"

namespace zelmir::cforge {

namespace {

constexpr int kReportProcess = 1;

// The statements up to the first empty one.
std::vector<std::string> untilEmpty(std::vector<std::string> lines) {
  // The empty statement is dropped together with everything behind it: {"a", "", "b"} gives {"a"}.
  // An empty first statement gives an empty list, for which the callers write no procedure.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) {
      lines.resize(i);
      break;
    }
  }
  return lines;
}

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class ReportsRun {
 public:
  ReportsRun(GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s)
      : c_(c), t_(t), s_(s), w_(c.writer) {}

  void run() {
    const std::string& report = c_.request.reportName;
    dictionary::ReportDefinition definition;
    const bool found = dictionary::readReportDefinition(c_.definitionPath(report, ".RD"), definition);
    if (!found) {
      // An empty definition would generate nothing and look like success.
      c_.errors.report("REPORT " + report + " - REPORT DEFINITION FILE " + report +
                       ".RD NOT FOUND");
    } else if (!definition.header.systemName.empty()) {
      // This has to come before fieldProcedures(), whose field look-ups go by the system name; the
      // request keeps the name after the phase.
      c_.request.systemName = definition.header.systemName;
    }
    fieldProcedures(definition, found);
    // fieldStatement() leaves the kind at kCurrentField, and the total flag stays true when REPTOT
    // was the last field; both are put back before the loop statements are translated.
    t_.sectionKind = translate::SectionKind::kNoCurrentField;
    t_.reportTotalField = false;
    loopProcedures();
  }

 private:
  // Runs `lines` with the field procedures block's counter and indentation.
  template <typename F>
  void inFieldProcedures(F lines) {
    // The same call swaps in and swaps back, so the two must stay paired around `lines`. The
    // indentation left by one group is what the next group starts with, which lets the FoxBASE
    // CASE lines continue inside the DO CASE opened earlier.
    c_.blocks.exchangeWithIndentation(w_, Block::kFieldProcedures);
    const Block block = t_.block;
    t_.block = Block::kFieldProcedures;
    lines();
    t_.block = block;
    c_.blocks.exchangeWithIndentation(w_, Block::kFieldProcedures);
  }

  // An ORLA fault while statements are read is reported; the reading ends.
  void reportFaults(dictionary::KeyedFile& file) {
    file.setFaultHandler([this](int code) { c_.errors.report(orla::isamErrorLineInProgram(code, "CFORGE")); });
  }

  void fieldProcedures(const dictionary::ReportDefinition& definition, bool found) {
    const bool clipper = c_.clipper();
    if (!clipper) {
      inFieldProcedures([&] {
        w_.setIndentation(0);
        w_.write("");
        w_.writeSeparator();
        w_.write(commented("PROCEDURE rep_stm", "Processing statements for report variables"));
        w_.setIndentation(2);
        w_.write(c_.request.parametersKeyword + " rep_num, io_type, io_flag");
        w_.write("");
        w_.write("DO CASE");
        w_.openBlock();
      });
    }
    if (found) {
      dictionary::KeyedFile processing(kReportProcessingChannel);
      const std::string path = c_.definitionPath(c_.request.reportName, ".RV");
      if (processing.openOrCreate(path)) {
        processing.readOneState();
        reportFaults(processing);
        for (size_t i = 0; i < definition.fields.size() && !w_.aborted(); ++i)
          fieldProcedure(processing, definition.fieldSlots[i], definition.fields[i]);
        processing.close();
      } else if (processing.wrongKeyLength() != 0) {
        c_.errors.report(wrongKeyLengthMessage("REPORT PROCESSING FILE", path, processing.wrongKeyLength()));
      } else {
        c_.errors.report(orla::isamErrorLineInProgram(processing.lastError(), "CFORGE"));
      }
    }
    if (!clipper) {
      inFieldProcedures([&] {
        w_.closeBlock();
        w_.write("ENDCASE");
        w_.write("");
        w_.write("RETURN");
        w_.setIndentation(0);
        w_.writeSeparator();
      });
    }
  }

  // A positive element number wins over the expression: element 3 gives "[3]", element 0 with
  // expression "lev" gives "[lev]".
  std::string subscript(const dictionary::ReportField& field) const {
    if (field.array != 'Y') return "";
    const std::string inside =
        field.element > 0 ? std::to_string(field.element) : field.elementExpression;
    return c_.request.arrayOpenBracket + inside + c_.request.arrayCloseBracket;
  }

  void fieldProcedure(dictionary::KeyedFile& processing, int slot, const dictionary::ReportField& field) {
    const std::vector<std::string> lines = untilEmpty(
        cleanStatements(c_, dictionary::readStatements(processing, field.statementKey, kReportProcess),
                        "STATEMENTS OF REPORT FIELD " + field.name + " IN " + c_.request.reportName + ".RV"));
    if (lines.empty()) return;
    t_.currentField = {field.name, field.array == 'Y', field.element, field.elementExpression};
    t_.reportTotalField = field.name == "REPTOT";
    errorPrefix_ = "ERROR IN REPORT PROCESSING FOR FIELD " + field.name + " - ";
    const std::string comment = "Print statements for Field " + field.name + subscript(field) + " " +
                                field.description + " from File " + field.file;
    inFieldProcedures([&] {
      if (c_.clipper()) {
        w_.setIndentation(0);
        w_.write("");
        w_.writeSeparator();
        w_.write(commented("PROCEDURE rstm_" + std::to_string(slot), comment));
        w_.setIndentation(2);
        w_.write(c_.request.parametersKeyword + " io_type, io_flag");
      } else {
        w_.write(commented("CASE rep_num = " + std::to_string(slot), comment));
        w_.openBlock();
      }
      caseOpen_ = beforeSeen_ = afterSeen_ = branchOpen_ = false;
      w_.write("");
      w_.write("io_flag = .f.");
      for (const std::string& line : lines) fieldStatement(line);
      if (caseOpen_) closeCase();
      if (c_.clipper()) {
        w_.write("");
        w_.write("RETURN");
        w_.setIndentation(0);
        w_.writeSeparator();
      } else {
        w_.closeBlock();
      }
    });
  }

  // One report field statement (or line of a library it names).
  void fieldStatement(const std::string& statement) {
    const bool libraryLine = t_.library.open;
    const int indentation = w_.indentation();
    t_.sectionKind = translate::SectionKind::kReport;
    const translate::TranslationResult result = translate::translateStatement(statement, indentation, t_, s_);
    t_.sectionKind = translate::SectionKind::kCurrentField;
    if (!libraryLine && t_.library.open) {
      translate::copyLibrary(t_, [this](const std::string& line) { fieldStatement(line); });
      return;
    }
    if (result.status == translate::StatementStatus::kWritten) return;
    if (result.status == translate::StatementStatus::kError) s_.reportError(errorPrefix_ + result.message);

    // The lines stand indented by their nesting: DO CASE, its CASE lines
    // two places in, their statements four, ENDCASE back at DO CASE.
    const std::string t = trimmedRight(result.text);
    const bool branch = t == "BEFORE" || t == "AFTER";
    if (branch && beforeSeen_ && afterSeen_) {
      closeCase();
    }
    if (branch && !caseOpen_) {
      caseOpen_ = true;
      beforeSeen_ = afterSeen_ = false;
      w_.write("");
      w_.write("DO CASE");
      w_.openBlock();
    }
    if (branch) {
      bool& seen = t == "BEFORE" ? beforeSeen_ : afterSeen_;
      if (!seen) {
        seen = true;
        if (branchOpen_) w_.closeBlock();
        w_.write(t == "BEFORE" ? "CASE io_type = 1" : "CASE io_type = 2");
        w_.openBlock();
        branchOpen_ = true;
      }
      return;
    }
    std::string text = result.text;
    if (const size_t zero = text.find('\0'); zero != std::string::npos) text[zero] = kCommentMark;
    const int extra = t_.library.open ? t_.library.extraIndentation : 0;
    s_.writeLine(t_.block, text, indentation, extra);
  }

  // Closes the open branch and the DO CASE around it.
  void closeCase() {
    if (branchOpen_) w_.closeBlock();
    w_.writeEndcase();
    caseOpen_ = branchOpen_ = false;
  }

  void loopProcedures() {
    if (!c_.programDefinitionOpen) return;  // its fault is listed already
    dictionary::KeyedFile definitions(kProgramDefinitionChannel);
    reportFaults(definitions);
    for (int loop = 1; loop <= kReportLoops && !w_.aborted(); ++loop) {
      if (c_.request.reportLoops[loop - 1] != 1) continue;
      for (int moment = 1; moment <= 2; ++moment) {
        const std::vector<std::string> lines =
            untilEmpty(cleanStatements(c_, dictionary::readReportLoopStatements(definitions, loop, moment),
                                       "REPORT LOOP " + std::to_string(loop) +
                                           (moment == 1 ? " BEFORE THE LOOP" : " BEFORE EACH RECORD") + " STATEMENTS"));
        if (!lines.empty()) loopProcedure(loop, moment, lines);
      }
    }
  }

  void loopProcedure(int loop, int moment, const std::vector<std::string>& lines) {
    const std::string n = std::to_string(loop);
    const std::string heading =
        moment == 1 ? commented("PROCEDURE brls_" + n, "Statements before report loop " + n + " starts")
                    : commented("PROCEDURE brlp_" + n, "Statements before report loop " + n + " record printed");
    inFieldProcedures([&] {
      w_.setIndentation(0);
      w_.write("");
      w_.writeSeparator();
      w_.write(heading);
      w_.write("");
      w_.setIndentation(2);
      const std::string prefix = heading + ": ";
      for (const std::string& line : lines) writeSectionStatement(c_, t_, s_, line, prefix);
      w_.write("RETURN");
      w_.setIndentation(0);
      w_.writeSeparator();
    });
  }

  GenerationContext& c_;
  translate::TranslatorContext& t_;
  translate::TranslatorServices& s_;
  LineWriter& w_;
  std::string errorPrefix_;
  bool caseOpen_ = false;
  bool beforeSeen_ = false;
  bool afterSeen_ = false;
  bool branchOpen_ = false;  // a CASE io_type line is open
};

}  // namespace

void generateReports(GenerationContext& context, translate::TranslatorContext& translator,
                     translate::TranslatorServices& services) {
  if (context.request.reportName.empty()) return;
  ReportsRun(context, translator, services).run();
}

void runReportsPhase(GenerationContext& context) {
  // Declared before the services because their field finder is made from it.
  dictionary::SystemFile system(kSystemChannel);
  translate::WriterServices services(context.writer, context.settings.dataDirectory,
                                     context.systemFileOpen ? translate::systemFieldFinder(system)
                                                            : translate::FieldFinder{},
                                     [&context](std::string_view message) { context.errors.report(message); });
  translate::TranslatorContext translator;
  translator.request = &context.request;
  translator.dialect = context.settings.dialect;
  translator.commandSign = context.settings.commandSign;
  translator.fieldDelimiter = context.settings.fieldDelimiter;
  translator.block = Block::kFieldProcedures;
  generateReports(context, translator, services);
}

}  // namespace zelmir::cforge
