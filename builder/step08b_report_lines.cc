// The report commands' procedures, for a program whose statements print
// the report themselves: header prints the heading (the report's
// description with the page number, the column titles of the record line
// and a rule), body prints the record line of the current records and
// footer the line of the work fields (the totals), each through the
// printer text (prt_line) and exactly as the report runner lays them out:
// body runs every field's statements around its place on the line, as a
// record of the last report loop does. rfields clears the work fields and
// the totals for the next group. header and footer leave print_line as
// they found it.
#include <algorithm>

#include "builder/build_numbers.h"
#include "builder/report_fields.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"
#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

using cforge::commented;

class ReportLines {
 public:
  explicit ReportLines(BuildContext& c) : c_(c), w_(c, kReportLinesFirst) {}

  void run() {
    dictionary::ReportHeader header;
    // The runner reports a missing definition; the procedures still stand,
    // so that the commands have what they call.
    readReportSlots(c_, slots_, &header);
    heading(cforge::trimRight(header.description));
    body();
    footer();
    clear();
  }

 private:
  void heading(const std::string& title) {
    w_.procedureHeader("PROCEDURE " + c_.prefixed("header") + commented("", "Heading of report " + c_.request.reportName));
    keepLine();
    w_->write("print_line = LEFT(" + quotedText(title.empty() ? c_.request.reportName : title) +
              " + SPACE(page_width), MAX(page_width - 11, 0)) + 'Page ' + STR(print_page, 6)");
    w_->write("DO prt_line");
    std::string titles;
    for (const ReportSlot& s : slots_) {
      if (isReportWorkField(s.field) || reportFieldText(c_, s.field).empty()) continue;
      const size_t width = static_cast<size_t>(reportColumnWidth(s.field));
      std::string title = reportFieldTitle(s.field);
      // A number's title stands over its digits, on the right.
      if (s.field.type == "NU") title.insert(0, width - title.size(), ' ');
      title.resize(width, ' ');
      titles += title + " ";
    }
    titles = cforge::trimRight(titles);
    if (!titles.empty()) {
      w_->write("print_line = " + quotedText(titles));
      w_->write("DO prt_line");
    }
    w_->write("print_line = REPLICATE('-', " + std::to_string(std::max<size_t>(titles.size(), 1)) + ")");
    w_->write("DO prt_line");
    backLine();
    w_.procedureEnd();
  }

  void body() {
    w_.procedureHeader("PROCEDURE " + c_.prefixed("body") + commented("", "Record line of report " + c_.request.reportName));
    w_->write("PRIVATE zm_io");
    w_->write("print_line = ''");
    for (const ReportSlot& s : slots_) writeFieldOnLine(c_, *w_, s, !isReportWorkField(s.field));
    w_->write("DO prt_line");
    w_.procedureEnd();
  }

  void footer() {
    w_.procedureHeader("PROCEDURE " + c_.prefixed("footer") + commented("", "Totals line of report " + c_.request.reportName));
    keepLine();
    w_->write("print_line = ''");
    for (const ReportSlot& s : slots_)
      if (isReportWorkField(s.field)) writeFieldText(c_, *w_, s.field);
    w_->write("IF LEN(print_line) > 0");
    w_->openBlock();
    w_->write("DO prt_line");
    w_->writeEndif();
    backLine();
    w_.procedureEnd();
  }

  // The work fields blank and every total 0.
  void clear() {
    w_.procedureHeader("PROCEDURE " + c_.prefixed("rfields") +
                       commented("", "Clear the fields and totals of report " + c_.request.reportName));
    if (!c_.clipper()) w_->write("PRIVATE zm_i");
    std::vector<std::string> done;
    for (const ReportSlot& s : slots_) {
      if (!isReportWorkField(s.field)) continue;
      const std::string name = cforge::upperCase(s.field.name);
      if (!isPlainName(name) || std::find(done.begin(), done.end(), name) != done.end()) continue;
      done.push_back(name);
      const WorkVariable* v = workVariable(name);
      if (!v) continue;
      const std::string blank = blankValue(v->type, v->width);
      if (v->elements == 0) {
        w_->write((c_.clipper() ? "M->" : "") + name + " = " + blank);
      } else if (c_.clipper()) {
        w_->write("AFILL(" + name + ", " + blank + ")");
      } else {
        w_->write("zm_i = 1");
        w_->write("DO WHILE zm_i <= " + std::to_string(v->elements));
        w_->openBlock();
        w_->write(name + "[zm_i] = " + blank);
        w_->write("zm_i = zm_i + 1");
        w_->closeBlock();
        w_->write("ENDDO");
      }
    }
    w_->write("print_line = ''");
    w_.procedureEnd();
  }

  const WorkVariable* workVariable(const std::string& name) const {
    for (const WorkVariable& v : c_.definitions.workVariables)
      if (v.name == name) return &v;
    return nullptr;
  }

  void keepLine() {
    w_->write("PRIVATE zm_line");
    w_->write("zm_line = print_line");
  }
  void backLine() { w_->write("print_line = zm_line"); }

  BuildContext& c_;
  StepWriter w_;
  std::vector<ReportSlot> slots_;
};

}  // namespace

void writeReportLines(BuildContext& c) {
  if (c.request.reportName.empty()) return;
  ReportLines(c).run();
}

}  // namespace zelmir::builder
