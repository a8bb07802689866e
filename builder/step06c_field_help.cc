// The help of the program's input fields: <prefix>fld_help WITH variable,
// help, pick file sets the help F1 shows during the field's input (the
// field's description in the dictionary and what the field takes) and the
// file whose records F3 lists for it: a key field of a reference or
// special file (type R or S, the file a reference read searches), else of
// the program's first file, else of a file the program writes (U or N).
// The variable is the text the get calls name ("M->CUSTNO", "MONTHS[1]").
#include <set>

#include "builder/build_numbers.h"
#include "builder/index_keys.h"
#include "builder/screen_fields.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"
#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

using cforge::commented;

// What a field of the type takes, as its help says it.
std::string takes(const ScreenField& f) {
  const std::string n = std::to_string(f.length);
  if (f.type == "NU") {
    if (f.decimals <= 0) return "a number of up to " + n + " digits";
    return "a number of up to " + std::to_string(f.length - f.decimals - 1) + " digits and " +
           std::to_string(f.decimals) + " decimals";
  }
  if (f.type == "NA") return "up to " + n + " digits";
  if (f.type == "AO") return "up to " + n + " letters, digits and \\:._-$~/";
  if (f.type == "CA") return "up to " + n + " capitals, digits and _";
  if (f.type == "DA") return "a date, day month year: 241226 for 24/12/26";
  if (f.type == "LG") return "Y or N";
  if (f.type == "MO") return "a text of several lines; Ctrl-W keeps it, Esc leaves it as it was";
  return "up to " + n + " characters";
}

class FieldHelp {
 public:
  FieldHelp(BuildContext& c, int first) : c_(c), w_(c, first) {}

  void run() {
    w_.procedureHeader("PROCEDURE " + c_.prefixed("fld_help") + commented("", "Help and pick list of a field"),
                       "zm_ref, zm_help, zm_pick");
    w_->write("DO CASE");
    w_->openBlock();
    std::set<std::string> done;
    for (int n = 1; n <= c_.request.screenCount(); ++n)
      for (const ScreenField& f : readScreenFields(c_, n)) {
        if (!f.input || f.name.empty()) continue;
        const std::string variable = f.seekVariable();
        if (!done.insert(variable).second) continue;
        const std::string about = f.description.empty() ? f.name : f.description;
        w_->write("CASE UPPER(TRIM(zm_ref)) + '|' = " + quotedText(variable + "|"));
        w_->openBlock();
        w_->write("zm_help = " + quotedText(about + ": " + takes(f)));
        const std::string pick = pickFile(variable);
        if (!pick.empty()) w_->write("zm_pick = " + quotedText(pick));
        w_->closeBlock();
      }
    w_->writeEndcase();
    w_.procedureEnd();
  }

 private:
  // The file whose key holds the variable, by the order above; "" for none.
  std::string pickFile(const std::string& variable) const {
    const auto& files = c_.request.files;
    auto holds = [&](size_t i) {
      const cforge::DeclaredFile& f = files[i];
      if (f.name.empty() || i >= c_.definitions.files.size()) return false;
      std::string index, seek;
      std::vector<std::string> variables;
      keyExpressions(keyConstruction(f, c_.definitions.files[i], f.keyNumber > 0 ? f.keyNumber : 1),
                     c_.settings.fieldDelimiter, index, seek, &variables);
      for (const std::string& v : variables)
        if (cforge::upperCase(v) == variable) return true;
      return false;
    };
    for (size_t i = 0; i < files.size(); ++i)
      if ((files[i].type == "R" || files[i].type == "S") && holds(i)) return files[i].name;
    if (!files.empty() && holds(0)) return files[0].name;
    for (size_t i = 1; i < files.size(); ++i)
      if ((files[i].type == "U" || files[i].type == "N") && holds(i)) return files[i].name;
    return "";
  }

  BuildContext& c_;
  StepWriter w_;
};

}  // namespace

void writeFieldHelp(BuildContext& c) {
  if (c.request.screenCount() == 0) return;
  FieldHelp(c, nextFreeNumber(c.sourcePath, kScreenFieldsFirst, kFileProceduresFirst)).run();
}

}  // namespace zelmir::builder
