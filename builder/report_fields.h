// The report's fields as the build prints them: read from the report
// definition in slot order, each with the text it puts on a print line.
// The report runner and the report's line procedures (body, header,
// footer) share these, so a field looks the same on every line.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"
#include "cforge/line_writer.h"
#include "dictionary/report_definition_file.h"

namespace zelmir::builder {

struct ReportSlot {
  int number;  // 1..100
  dictionary::ReportField field;
};

// The used slots of the program's report, in slot order. False when the
// report definition does not exist; `slots` is then empty.
bool readReportSlots(BuildContext& c, std::vector<ReportSlot>& slots,
                     dictionary::ReportHeader* header = nullptr);

// A field of no database file (or of "TMPFLD"): a work field or a total.
bool isReportWorkField(const dictionary::ReportField& f);

// The xBase text of the field's value on a print line ("STR(M->QTY, 5, 0)"),
// "" for a field that cannot be printed (a memo, a name that is no
// variable).
std::string reportFieldText(const BuildContext& c, const dictionary::ReportField& f);

// The columns the field's text takes on the line.
int reportFieldWidth(const dictionary::ReportField& f);

// The field's column title: its description, else its name.
std::string reportFieldTitle(const dictionary::ReportField& f);

// The width of the field's column on a record line: the field's text, or
// its title when that is wider.
int reportColumnWidth(const dictionary::ReportField& f);

// The variable of the field: "M->QTY", "REPTOT[((total_lev - 1) * rep_elm) + 3]";
// "" when the name is no variable.
std::string reportFieldVariable(const dictionary::ReportField& f);

// Writes "print_line = print_line + <text> + ' '" for the field, its text
// padded to its column (PADL for a number); for a work field (a total) its
// title as a label in front instead ("Report totals: 1615.75"). Nothing
// for a field that cannot be printed.
void writeFieldText(const BuildContext& c, cforge::LineWriter& w, const dictionary::ReportField& f);

// The field's statement procedure (rstm_<slot>, or rep_stm for FoxBASE)
// with io_type 1 before and 2 after the field's place on the line; the
// field's text is put on the line when `print` is set and the statements
// leave io_flag (zm_io) false.
void writeFieldOnLine(const BuildContext& c, cforge::LineWriter& w, const ReportSlot& s, bool print);

}  // namespace zelmir::builder
