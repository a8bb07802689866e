#include "builder/report_fields.h"

#include <algorithm>

#include "builder/xbase_text.h"
#include "cforge/text_helpers.h"
#include "console/file_names.h"

namespace zelmir::builder {

bool readReportSlots(BuildContext& c, std::vector<ReportSlot>& slots, dictionary::ReportHeader* header) {
  slots.clear();
  dictionary::ReportDefinition report;
  const std::string path = console::resolveFileName(c.settings.dataDirectory + c.request.reportName + ".RD");
  if (!dictionary::readReportDefinition(path, report)) return false;
  for (size_t i = 0; i < report.fields.size(); ++i) slots.push_back({report.fieldSlots[i], report.fields[i]});
  if (header) *header = report.header;
  return true;
}

bool isReportWorkField(const dictionary::ReportField& f) {
  return f.file.empty() || cforge::upperCase(f.file) == "TMPFLD";
}

std::string reportFieldVariable(const dictionary::ReportField& f) {
  const std::string name = cforge::upperCase(f.name);
  if (!isPlainName(name)) return "";
  if (f.array != 'Y') return "M->" + name;
  std::string element = f.element > 0 ? std::to_string(f.element) : f.elementExpression;
  // The totals are kept per total level.
  if (name == "REPTOT" && f.element > 0) element = "((total_lev - 1) * rep_elm) + " + element;
  if (element.empty()) element = "1";
  return name + "[" + element + "]";
}

int reportFieldWidth(const dictionary::ReportField& f) {
  if (f.type == "DA") return 8;
  if (f.type == "LG") return 1;
  return f.length > 0 ? f.length : 10;
}

std::string reportFieldText(const BuildContext& c, const dictionary::ReportField& f) {
  if (f.type == "MO") return "";
  const std::string value = reportFieldVariable(f);
  if (value.empty()) return "";
  if (f.type == "NU")
    return "STR(" + value + ", " + std::to_string(reportFieldWidth(f)) + ", " + std::to_string(f.decimals) + ")";
  if (f.type == "DA") return "DTOC(" + value + ")";
  if (f.type == "LG") return c.request.conditionalFunctionName + " (" + value + ", 'Y', 'N')";
  return value;
}

std::string reportFieldTitle(const dictionary::ReportField& f) {
  const std::string title = cforge::trimRight(f.description);
  return title.empty() ? cforge::trimRight(f.name) : title;
}

int reportColumnWidth(const dictionary::ReportField& f) {
  const int title = static_cast<int>(reportFieldTitle(f).size());
  return std::max(reportFieldWidth(f), title);
}

void writeFieldText(const BuildContext& c, cforge::LineWriter& w, const dictionary::ReportField& f) {
  const std::string text = reportFieldText(c, f);
  if (text.empty()) return;
  if (isReportWorkField(f)) {
    // A total stands with its label.
    w.write(cforge::commented("print_line = print_line + " + quotedText(reportFieldTitle(f) + ": ") + " + LTRIM(" +
                                  text + ") + '  '",
                              f.description));
    return;
  }
  // The column is as wide as its title: numbers to the right of it.
  const std::string width = std::to_string(reportColumnWidth(f));
  const std::string padded = (f.type == "NU" ? "PADL(" : "PADR(") + text + ", " + width + ")";
  w.write(cforge::commented("print_line = print_line + " + padded + " + ' '", f.description));
}

void writeFieldOnLine(const BuildContext& c, cforge::LineWriter& w, const ReportSlot& s, bool print) {
  const std::string slot = std::to_string(s.number);
  const std::string proc = c.clipper() ? c.prefixed("rstm_" + slot) : c.prefixed("rep_stm");
  const bool has = c.hasProcedure(proc);
  const std::string with = c.clipper() ? " WITH " : " WITH " + slot + ", ";
  w.write("zm_io = .f.");
  if (has) w.write(cforge::commented("DO " + proc + with + "1, zm_io", "Print statements for " + s.field.name));
  if (print) {
    w.write("IF .NOT. zm_io");
    w.openBlock();
    writeFieldText(c, w, s.field);
    w.writeEndif();
  }
  if (has) w.write("DO " + proc + with + "2, zm_io");
}

}  // namespace zelmir::builder
