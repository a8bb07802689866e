// The screen commands' procedures: per screen n, prt_<n> shows every field
// of the screen (its say procedure) and blnk_<n> blanks them: each field's
// memory variable is set to the blank of its type and shown again, so the
// screen shows what a new record would. With the list flag set, blnk_<n>
// does the same for the list fields of one list row (the row is the list
// line the list procedures take). FoxBASE has one procedure for both,
// prt_all WITH screen, display flag, list flag, row: the display flag
// shows the fields as they are, else they are blanked first.
#include "builder/build_numbers.h"
#include "builder/screen_fields.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"

namespace zelmir::builder {

namespace {

using cforge::commented;

// One variable of a screen to blank.
struct Blank {
  std::string variable;  // "M->CNAME", "QTY[2]"
  std::string value;     // its blank, "SPACE(30)"
  bool list;             // a field of the list area
};

// The fields of screen n, main part and list area, in the layout's order;
// each variable once. A screen whose files are missing has none.
std::vector<Blank> screenBlanks(const BuildContext& c, int n) {
  std::vector<Blank> out;
  for (const ScreenField& field : readScreenFields(c, n)) {
    if (!isPlainName(field.name)) continue;
    Blank b;
    b.list = field.list;
    b.value = blankValue(field.type, field.length);
    if (field.array) {
      if (field.element.empty() || (field.elementNumber == 0 && !isPlainName(field.element))) continue;
      b.variable = field.name + "[" + field.element + "]";
    } else {
      // FoxBASE assigns only memory variables; Clipper is told which.
      b.variable = (c.clipper() ? "M->" : "") + field.name;
    }
    bool seen = false;
    for (const Blank& known : out) seen = seen || known.variable == b.variable;
    if (!seen) out.push_back(b);
  }
  return out;
}

class ScreenFields {
 public:
  explicit ScreenFields(BuildContext& c) : c_(c), w_(c, kScreenFieldsFirst) {}

  void run() {
    const int screens = c_.request.screenCount();
    if (screens == 0) return;
    if (c_.clipper()) {
      for (int n = 1; n <= screens; ++n) clipperScreen(n);
      return;
    }
    w_.procedureHeader("PROCEDURE " + c_.prefixed("prt_all") + commented("", "Show or blank the fields of a screen"),
                       "scr_num, show_flag, list_flag, list_row");
    w_->write("DO CASE");
    w_->openBlock();
    for (int n = 1; n <= screens; ++n) {
      w_->write(commented("CASE scr_num = " + std::to_string(n), "Screen " + c_.request.screens[n - 1].name));
      w_->openBlock();
      const std::vector<Blank> blanks = screenBlanks(c_, n);
      parts(n, blanks, "IF .NOT. show_flag");
      w_->closeBlock();
    }
    w_->writeEndcase();
    w_.procedureEnd();
  }

 private:
  void clipperScreen(int n) {
    const std::string number = std::to_string(n);
    const std::string& name = c_.request.screens[n - 1].name;
    w_.procedureHeader("PROCEDURE " + c_.prefixed("prt_" + number) + commented("", "Show the fields of screen " + name));
    say(n, false, "");
    w_.procedureEnd();

    w_.procedureHeader("PROCEDURE " + c_.prefixed("blnk_" + number) + commented("", "Blank the fields of screen " + name),
                       "list_flag, list_row");
    const std::vector<Blank> blanks = screenBlanks(c_, n);
    parts(n, blanks, "");
    w_.procedureEnd();
  }

  // The list part under "IF list_flag", the main part under its ELSE; a
  // screen without a list has only the main part.
  void parts(int n, const std::vector<Blank>& blanks, const std::string& guard) {
    bool list = c_.hasProcedure(c_.prefixed("lsay_" + std::to_string(n)));
    for (const Blank& b : blanks) list = list || b.list;
    if (!list) {
      w_->write("IF .NOT. list_flag");
      w_->openBlock();
      part(n, blanks, false, guard);
      w_->writeEndif();
      return;
    }
    w_->write("IF list_flag");
    w_->openBlock();
    part(n, blanks, true, guard);
    w_->writeElse();
    part(n, blanks, false, guard);
    w_->writeEndif();
  }

  // The fields of one part blanked (under `guard` when given), then shown.
  void part(int n, const std::vector<Blank>& blanks, bool list, const std::string& guard) {
    bool any = false;
    for (const Blank& b : blanks) any = any || b.list == list;
    if (any) {
      if (!guard.empty()) {
        w_->write(guard);
        w_->openBlock();
      }
      for (const Blank& b : blanks)
        if (b.list == list) w_->write(b.variable + " = " + b.value);
      if (!guard.empty()) w_->writeEndif();
    }
    say(n, list, list ? "list_row" : "");
  }

  // The say procedure of the part, when CFORGE wrote one.
  void say(int n, bool list, const std::string& row) {
    const std::string proc = c_.prefixed((list ? "lsay_" : "say_") + std::to_string(n));
    if (c_.hasProcedure(proc)) w_->write("DO " + proc + (row.empty() ? "" : " WITH " + row));
  }

  BuildContext& c_;
  StepWriter w_;
};

}  // namespace

void writeScreenFields(BuildContext& c) { ScreenFields(c).run(); }

}  // namespace zelmir::builder
