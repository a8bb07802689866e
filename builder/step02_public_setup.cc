// The set-up the generated code expects: every public variable the screen,
// list, report, colour and finish procedures use, with a sound first value,
// and one memory variable per field of the declared files and per work
// field of the screens and the report, blank of its type. A program started
// from the master keeps the master's next program; everything else starts
// afresh. The statements before files opened (and the "global" library
// text in them) may set other values afterwards.
#include <cctype>
#include <set>

#include "builder/build_numbers.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"
#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

// A variable and the expression of its first value.
struct Public {
  const char* name;
  const char* value;
};

// The run state of the get loops, searches and reference reads.
constexpr Public kRunState[] = {
    {"exit_req", ".f."},  {"skip_req", ".f."},   {"ret_master", ".f."}, {"ignore_fld", ".f."},
    {"auto_ref", ".t."},  {"seek_stat", "0"},    {"b_a_flag", "'A'"},   {"fm_stat", "''"},
    {"file_proc", "''"},  {"msg_line1", "''"},   {"msg_line2", "''"},   {"fld_delim", "''"},
};
// Keys, function keys, messages and pop-up choices, as the library texts
// use them.
constexpr Public kKeysAndMessages[] = {
    {"skip_on", ".f."},     {"menu_num", "0"},       {"screen_no", "0"},     {"browse_fld", "''"},
    {"esc_used", ".f."},    {"cr_used", ".f."},      {"pgup_used", ".f."},   {"pgdn_used", ".f."},
    {"curup_used", ".f."},  {"curdn_used", ".f."},   {"msg_row1", "23"},     {"msg_row2", "24"},
    {"qt_text", "''"},      {"reply_out", "''"},     {"std_delay", "4"},     {"bell_req", ".t."},
    {"wipe_clean", ".f."},  {"memo_func1", "''"},    {"double_box", ".f."},  {"double_scn", ".f."},
    {"pop_tlr", "5"},       {"pop_tlc", "10"},       {"pop_choice", "0"},    {"pop_ask", ".f."},
    {"pop_field", ".f."},   {"list_max", "0"},       {"order_num", "1"},     {"order_desc", "''"},
    {"sel_fld", "''"},      {"sel_fldf", "''"},      {"sel_fldt", "''"},     {"desc_fld", "''"},
    {"desc_fldf", "''"},    {"desc_fldt", "''"},     {"stop_list", ".f."},   {"ignore_lne", ".f."},
    {"ignore_rec", ".f."},  {"cl_field1", "''"},
};
// Pictures: a field's own, else the default of its type.
constexpr Public kPictures[] = {
    {"user_pic", "''"}, {"char_pic", "''"}, {"num_pic", "''"},
    {"date_pic", "'@D'"}, {"logic_pic", "'Y'"}, {"memo_func2", ".f."},
};
// Colours: the settings fill them; these stand until then.
constexpr Public kColours[] = {
    {"c_screen", "'W/N'"}, {"c_inverse", "'N/W'"}, {"c_uline", "'W/N'"}, {"c_qtext", "'W/N,N/W'"},
    {"f_get", "'N/W'"},    {"f_get1", "'N/W'"},    {"f_get2", "'N/W'"},   {"f_say", "'W/N'"},
    {"f_say1", "'W/N'"},   {"f_say2", "'W/N'"},    {"black", "'N'"},      {"blue", "'B'"},
    {"green", "'G'"},      {"cyan", "'BG'"},       {"red", "'R'"},        {"magenta", "'RB'"},
    {"brown", "'GR'"},     {"white", "'W'"},       {"underline", "'U'"},  {"intense", "'+'"},
};
// Lists, reports and printing.
constexpr Public kReports[] = {
    {"zm_post", ".f."},     {"total_lev", "1"},      {"rep_elm", "10"},       {"print_line", "''"},
    {"rep_file", "'REPORT.TXT'"}, {"print_page", "1"}, {"page_lth", "66"},    {"page_width", "80"},
    {"prt_lines", "60"},    {"lines_prt", "0"},      {"any_print", ".f."},    {"abort_print", ".f."},
    {"stop_prt", ".f."},    {"top_of_pge", ".t."},   {"repin_prog", ".f."},   {"stop_loop", ".f."},
    {"print_file", "'SCREEN'"}, {"total_desc", "''"}, {"p_type", "'EPSON'"},
    {"p_pitch1", "CHR(18)"},  {"p_pitch2", "CHR(15)"}, {"bold_on", "CHR(27) + 'E'"}, {"bold_off", "CHR(27) + 'F'"},
    {"expand_on", "CHR(14)"}, {"expand_off", "CHR(20)"}, {"under_on", "CHR(27) + '-1'"},
    {"under_off", "CHR(27) + '-0'"},
};
// The standard texts the generated code and the printer text show.
constexpr Public kStandardTexts[] = {
    {"1", "'Record already exists in'"}, {"2", "'No record found in'"},
    {"3", "'Reference record not found'"}, {"4", "'PRINTER'"}, {"5", "'SCREEN'"},
    {"6", "'INSERT'"}, {"7", "'AMEND'"}, {"8", "'DELETE'"}, {"9", "'RECALL'"},
    {"10", "'Output to Printer, Screen or File (P/S/F) ?'"}, {"11", "'Press any key to continue'"},
    {"13", "'Printer not ready - any key to try again, Esc to stop'"}, {"14", "'Please wait ...'"},
    {"15", "'Record in use by another user'"}, {"16", "'End of report'"}, {"69", "'FILE'"},
};

class Setup {
 public:
  explicit Setup(BuildContext& c) : c_(c), w_(c, kSetupFirst) {}

  void run() {
    w_->setIndentation(0);
    if (!c_.clipper()) w_->write(cforge::commented("SET EXCLUSIVE OFF", "files are shared with other users"));
    w_->write("* The public variables of the generated procedures.");
    if (!c_.clipper()) w_->write(cforge::commented("PRIVATE zm_i", "counts the elements of an array"));
    w_->write("PUBLIC next_prog, nprg_seg, nprg_off");
    w_->write("IF TYPE('next_prog') <> 'C'");
    w_->openBlock();
    w_->write(cforge::commented("next_prog = ''", "a program the master started keeps it"));
    w_->writeEndif();
    w_->write("IF TYPE('nprg_seg') <> 'C'");
    w_->openBlock();
    w_->write("STORE '0' TO nprg_seg, nprg_off");
    w_->writeEndif();
    group(kRunState);
    prefixes();
    group(kKeysAndMessages);
    for (const char* name : {"fk_proc", "fc_proc", "qt_help"}) array(name, 10, "''");
    array("fk_used", 10, "0");
    group(kPictures);
    group(kColours);
    group(kReports);
    menuFile();
    array("std_text", 70, "''");
    for (const Public& text : kStandardTexts) w_->write(std::string("std_text[") + text.name + "] = " + text.value);
    w_->write("print_file = std_text[5]");
    fileWords();
    fieldVariables();
    w_->write("");
  }

 private:
  // The list browser of the run-time library calls a list's procedures
  // (lsay_, lred_, bls_, blp_) by name and writes a list entry back through
  // the file procedures: it finds them by these prefixes.
  void prefixes() {
    w_->write("PUBLIC zm_prefix, zm_fprefix");
    w_->write(cforge::commented("zm_prefix = " + quotedText(c_.request.programPrefix), "the program prefix"));
    w_->write(cforge::commented("zm_fprefix = " + quotedText(c_.request.fileProcedurePrefix),
                                "the file procedure prefix"));
    declared_.insert("ZM_PREFIX");
    declared_.insert("ZM_FPREFIX");
  }

  // The master offers the menu file's programs when its finish comes
  // (set_prog reads zm_menu). A program the master started leaves zm_menu
  // unset: it ends, and the master offers the menu itself.
  void menuFile() {
    if (c_.request.masterProgram != 1 || c_.request.menuFileStem.empty()) return;
    const std::string path = c_.settings.dataDirectory + c_.request.menuFileStem + ".QXF";
    std::string literal;
    for (const char* quotes : {"''", "\"\"", "[]"})
      if (path.find(quotes[0]) == std::string::npos && path.find(quotes[1]) == std::string::npos) {
        literal = quotes[0] + path + quotes[1];
        break;
      }
    if (literal.empty()) {
      c_.faults.push_back("the menu file " + path + " has a name no xBase string can hold");
      return;
    }
    w_->write("PUBLIC zm_menu");
    w_->write(cforge::commented("zm_menu = " + literal, "the menu the finish offers"));
    declared_.insert("ZM_MENU");
  }

  // The file words of every declared file: r_<file> its record number and
  // d_<file> its deleted mark (kept by the file procedures), l_<file> the
  // records it reads held while they are edited, u_<file> no update. The
  // files a maintenance or entry program writes (type 1 and 3, file type
  // U) start held; every other file is read without a hold.
  void fileWords() {
    const bool writes = c_.request.programType == 1 || c_.request.programType == 3;
    for (const cforge::DeclaredFile& f : c_.request.files) {
      const std::string name = cforge::upperCase(f.name);
      if (!isPlainName(name) || name.size() > 8) continue;
      if (!declared_.insert("R_" + name).second) continue;
      for (const char* word : {"D_", "L_", "U_"}) declared_.insert(word + name);
      const bool held = writes && f.type == "U";
      w_->write(cforge::commented("PUBLIC r_" + name + ", d_" + name + ", l_" + name + ", u_" + name,
                                  "the file words of " + name));
      w_->write("r_" + name + " = 0");
      w_->write(std::string("STORE ") + (held ? ".t." : ".f.") + " TO l_" + name);
      w_->write("STORE .f. TO d_" + name + ", u_" + name);
    }
  }

  template <size_t N>
  void group(const Public (&vars)[N]) {
    std::string line;
    for (const Public& v : vars) {
      if (line.size() > 60) {
        w_->write("PUBLIC " + line);
        line.clear();
      }
      line += (line.empty() ? "" : ", ") + std::string(v.name);
      declared_.insert(cforge::upperCase(v.name));
    }
    if (!line.empty()) w_->write("PUBLIC " + line);
    for (const Public& v : vars) w_->write(std::string(v.name) + " = " + v.value);
  }

  // A public array of n elements, each set to value.
  void array(const std::string& name, int n, const std::string& value) {
    const std::string size = "[" + std::to_string(n) + "]";
    if (c_.clipper()) {
      w_->write("PUBLIC " + name + size);
      w_->write("AFILL(" + name + ", " + value + ")");
      return;
    }
    w_->write("PUBLIC ARRAY " + name + size);
    w_->write("zm_i = 1");
    w_->write("DO WHILE zm_i <= " + std::to_string(n));
    w_->openBlock();
    w_->write(name + "[zm_i] = " + value);
    w_->write("zm_i = zm_i + 1");
    w_->closeBlock();
    w_->write("ENDDO");
  }

  void variable(const std::string& rawName, const std::string& type, int width, int elements) {
    const std::string name = cforge::upperCase(rawName);
    if (!isPlainName(name) || !declared_.insert(name).second) return;
    if (elements > 0) {
      array(name, elements, blankValue(type, width));
      return;
    }
    w_->write("PUBLIC " + name);
    w_->write(name + " = " + blankValue(type, width));
  }

  // One memory variable per field name: the screens show and enter the
  // record through them, and the file procedures move them to and from
  // the record.
  void fieldVariables() {
    w_->write("*");
    w_->write("* The memory variables of the fields.");
    for (const FileDefinition& file : c_.definitions.files)
      for (const dictionary::FieldRecord& f : file.fields)
        variable(f.name, f.type, f.width, f.array == 'Y' ? f.elements : 0);
    for (const WorkVariable& v : c_.definitions.workVariables) variable(v.name, v.type, v.width, v.elements);
    for (const std::string& name : c_.definitions.elementVariables) {
      if (!declared_.insert(cforge::upperCase(name)).second) continue;
      w_->write("PUBLIC " + name);
      w_->write(cforge::commented(name + " = 1", "the element shown first"));
    }
  }

  BuildContext& c_;
  StepWriter w_;
  std::set<std::string> declared_;
};

}  // namespace

void writePublicSetup(BuildContext& c) { Setup(c).run(); }

}  // namespace zelmir::builder
