// What runs the report of a program (DO <prefix>report): the destination
// asked (printer, screen or file, through the printer library text), then
// every report loop that exists, one after the other. Loop n goes over the
// n-th declared file in the order of the key the program uses: the
// statements before the loop starts (brls_n), and per record the
// statements before a record is printed (section 14 and brlp_n), the report
// field statements (rstm_<slot> Clipper, rep_stm FoxBASE, io_type 1 before
// and 2 after the field) and one printed line of the record's report
// fields. The work fields of the report (totals) follow the last loop's
// records and are printed on the closing line. A field statement that sets
// io_flag keeps its field off the line.
#include "builder/build_numbers.h"
#include "builder/report_fields.h"
#include "builder/steps.h"
#include "cforge/line_writer.h"
#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

using cforge::commented;

using Slot = ReportSlot;

class ReportRunner {
 public:
  explicit ReportRunner(BuildContext& c) : c_(c), w_(c, kReportRunnerFirst) {}

  void run() {
    if (!readReportSlots(c_, slots_))
      c_.faults.push_back("report " + c_.request.reportName + ": no report definition (" + c_.settings.dataDirectory +
                          c_.request.reportName + ".RD)");

    w_.procedureHeader("PROCEDURE " + c_.prefixed("report") + commented("", "Report " + c_.request.reportName),
                       "");
    w_->write("PRIVATE zm_io");
    w_->write("zm_io = .f.");
    w_->write("DO ask_dest");
    w_->write("IF abort_print");
    w_->openBlock();
    w_->write("RETURN");
    w_->writeEndif();
    // A printout starts with its heading: the report's description and
    // page, the column titles, a rule.
    w_->write(commented("DO " + c_.prefixed("header"), "Heading of the report"));
    int last = 0;
    for (int n = 1; n <= cforge::kReportLoops; ++n)
      if (c_.request.reportLoops[n - 1] == 1 && n <= static_cast<int>(c_.request.files.size()) &&
          !c_.request.files[n - 1].name.empty())
        last = n;
    for (int n = 1; n <= last; ++n)
      if (c_.request.reportLoops[n - 1] == 1 && !c_.request.files[n - 1].name.empty()) loop(n, n == last);
    // The closing line: the report's work fields.
    w_->write("print_line = ''");
    for (const Slot& s : slots_)
      if (isWork(s.field)) printField(s);
    w_->write("IF LEN(print_line) > 0");
    w_->openBlock();
    w_->write("DO prt_line");
    w_->writeEndif();
    w_->write("DO end_rep");
    w_.procedureEnd();
  }

 private:
  static bool isWork(const dictionary::ReportField& f) { return isReportWorkField(f); }

  void loop(int n, bool last) {
    const cforge::DeclaredFile& file = c_.request.files[n - 1];
    const std::string key = std::to_string(file.keyNumber > 0 ? file.keyNumber : 1);
    const std::string loop = std::to_string(n);
    w_->write("");
    w_->write(commented("stop_loop = .f.", "Report loop " + loop + " over " + file.name));
    call("brls_" + loop, "Statements before report loop " + loop + " starts");
    seek(file, key, "'RF'");
    w_->write("DO WHILE seek_stat = 0 .AND. .NOT. abort_print .AND. .NOT. stop_loop");
    w_->openBlock();
    call("rlp_stmt", "Statements before record is printed");
    call("brlp_" + loop, "Statements before report loop " + loop + " record printed");
    w_->write("print_line = ''");
    for (const Slot& s : slots_) {
      const bool mine = cforge::upperCase(s.field.file) == cforge::upperCase(file.name);
      if (mine || (last && isWork(s.field))) fieldStatements(s, mine);
    }
    w_->write("DO prt_line");
    seek(file, key, "'RN'");
    w_->closeBlock();
    w_->write("ENDDO");
  }

  void call(const std::string& name, const std::string& comment) {
    if (!c_.hasProcedure(c_.prefixed(name))) return;
    w_->write(commented("DO " + c_.prefixed(name), comment));
    w_.returnToMaster(false);
  }

  void seek(const cforge::DeclaredFile& file, const std::string& key, const std::string& mode) {
    w_->write(c_.clipper() ? "DO " + c_.fileProcedure(file.name, "_s") + " WITH " + key + ", " + mode
                           : "DO " + c_.request.fileProcedurePrefix + "seekrec WITH '" + file.name + "', " + key +
                                 ", " + mode);
  }

  void fieldStatements(const Slot& s, bool print) { writeFieldOnLine(c_, *w_, s, print); }

  void printField(const Slot& s) { writeFieldText(c_, *w_, s.field); }

  BuildContext& c_;
  StepWriter w_;
  std::vector<Slot> slots_;
};

}  // namespace

void writeReportRunner(BuildContext& c) {
  if (c.request.reportName.empty()) return;
  ReportRunner(c).run();
}

}  // namespace zelmir::builder
