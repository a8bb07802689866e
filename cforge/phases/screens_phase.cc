#include "cforge/phases/screens_phase.h"

#include <array>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "cforge/input_faults.h"
#include "cforge/line_writer.h"
#include "cforge/phases/phase_translator.h"
#include "cforge/phases/screen_lines.h"
#include "cforge/phases/screen_list.h"
#include "cforge/text_helpers.h"
#include "cforge/translate/caller_protocol.h"
#include "cforge/translate/reference_read.h"
#include "console/file_names.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_keys.h"
#include "orla/isam_report.h"

namespace zelmir::cforge {

namespace {

// Must differ from the program definition's channel, because readScreenList reads that file while
// the processing file is still open.
constexpr int kProcessChannel = 3;
// Line numbers set aside per field for the get procedure; screen() places the say procedure behind
// this reserve.
constexpr int kNumbersPerField = 30;

// The text in apostrophes, as generated code writes a literal; an
// apostrophe of the text itself (a description such as "Supplier's
// prices") would end the literal early, so it is joined in as CHR(39).
std::string apostropheLiteral(std::string_view text) {
  // For example, Supplier's prices becomes 'Supplier' + CHR(39) + 's prices'.
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'')
      out += "' + CHR(39) + '";
    else
      out += c;
  }
  return out + "'";
}

// Pads but does not cut: 5 gives 05, while 120 stays three characters long, so callers building
// fixed positions must keep the value below 100.
std::string twoDigits(int value) {
  std::string digits = numberText(value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return digits;
}

// The digit is the type's place in the table, AN being 1 and MO 8, so reordering the table changes
// the generated calls. An unknown type gives 0.
char typeDigit(const std::string& type) {
  static const std::array<const char*, 8> kTypes = {"AN", "NA", "AO", "NU", "DA", "CA", "LG", "MO"};
  for (size_t i = 0; i < kTypes.size(); ++i) {
    if (type == kTypes[i]) return static_cast<char>('1' + i);
  }
  return '0';
}

// A line counter and indentation of one procedure being written.
struct Stream {
  // Both values are out of date while the stream is active; the writer then holds the current
  // ones.
  double number = 0;
  int indentation = 0;
};

// The field in hand, from its layout entry and definition record.
struct ScreenField {
  dictionary::FieldDefinition def;
  int row = 0;
  int column = 0;
  std::string subscript;  // array open bracket + element + close bracket, or empty
  int number = 0;         // position in the screen field table, 0 when missing
  bool displayOnly = false;
  std::vector<std::string> getStatements;
  std::vector<std::string> sayStatements;
  bool referenceRead = false;     // a reference read was written for it
  // Set when the display-only pass has written the say statements, so that the say pass calls that
  // procedure without writing it again.
  bool sayProcedureWritten = false;

  bool memo() const { return def.type == "MO"; }
  // The variable as the display code names it.
  std::string variable() const { return def.array == 'Y' ? def.name + subscript : "M->" + def.name; }
};

// An input field runs through kGet and then kSay, a display-only field through kSayInGet and then
// kSay. The two say passes use the same statements.
enum class Pass {
  kGet,       // input field, into the get procedure
  kSayInGet,  // display-only field, into the get procedure
  kSay,       // every field, into the say procedure
};

// The state of one statement procedure's BEFORE/AFTER structure.
struct MomentCase {
  // A DO CASE has been written and still needs its ENDCASE.
  bool open = false;
  // This and the next flag tell which moments already have a CASE in the open DO CASE.
  bool before = false;
  bool after = false;
  // A CASE has been started and its indentation is still to be closed.
  bool branch = false;
};

class ScreensRun {
 public:
  ScreensRun(GenerationContext& c, translate::TranslatorContext& t, translate::TranslatorServices& s)
      : c_(c), r_(c.request), t_(t), s_(s), w_(c.writer), vp_(kProcessChannel) {
    // The handler captures this object, so the object must stay where it is while the file is in
    // use.
    vp_.setFaultHandler(
        [this](int code) { c_.errors.report(orla::isamErrorLineInProgram(code, "CFORGE")); });
  }

  // The field procedures have a block of their own, whose counter and indentation are loaded here
  // and stored back at the end. The screen procedures start at the writer's current line number.
  void run() {
    procedures_.number = c_.blocks.counter(Block::kFieldProcedures);
    procedures_.indentation = c_.blocks.indentation(Block::kFieldProcedures);
    double next = w_.lineNumber();
    const int count = r_.screenCount();
    // Without Clipper the statements of all fields become branches of a single get_say procedure,
    // so its head and end enclose the whole screen loop. Clipper gets one procedure per field and
    // needs no frame.
    if (count > 0 && !c_.clipper()) openGetSay();
    for (int n = 1; n <= count && !w_.aborted(); ++n) next = screen(n, next);
    if (count > 0 && !c_.clipper()) closeGetSay();
    c_.blocks.setCounter(Block::kScreenProcedures, next);
    c_.blocks.setCounter(Block::kFieldProcedures, procedures_.number);
    c_.blocks.setIndentation(Block::kFieldProcedures, procedures_.indentation);
    // closeGetSay leaves the writer among the field procedure numbers, so it is moved back to the
    // first free screen line.
    w_.setLineNumber(next);
    w_.setIndentation(0);
  }

 private:
  // ---- streams ---------------------------------------------------------

  void use(Stream& stream) {
    if (active_ == &stream) return;
    if (active_) {
      active_->number = w_.lineNumber();
      active_->indentation = w_.indentation();
    }
    w_.setLineNumber(stream.number);
    w_.setIndentation(stream.indentation);
    active_ = &stream;
    if (held_) held_->setSay(&stream == &say_);
  }
  void leave() {
    if (held_) held_->setSay(false);
    if (!active_) return;
    active_->number = w_.lineNumber();
    active_->indentation = w_.indentation();
    active_ = nullptr;
  }
  void at(int indentation) { w_.setIndentation(indentation); }
  void write(std::string_view text) { w_.write(text); }

  // ---- FoxBASE get_say frame -------------------------------------------

  void openGetSay() {
    use(procedures_);
    at(0);
    write("");
    w_.writeSeparator();
    write(commented("PROCEDURE get_say", "Field Processing Statements"));
    at(2);
    // getorsay is true for get statements and false for say statements; statementCall passes .f.
    // for the latter.
    write(r_.parametersKeyword + " fld_num, getorsay, io_type, io_flag");
    write("");
    write("DO CASE");
    // leave() stores this indentation with the stream, so the CASE lines that statementProcedure
    // adds later begin at column 4 of the DO CASE.
    at(4);
    leave();
  }

  void closeGetSay() {
    use(procedures_);
    at(4);
    w_.writeEndcase();
    write("");
    write("RETURN");
    w_.writeSeparator();
    at(0);
    leave();
  }

  // ---- one screen ------------------------------------------------------

  // Generates screen n from line number `start`; returns where the next
  // screen starts.
  double screen(int n, double start) {
    n_ = n;
    const ProgramScreen& ps = r_.screens[n - 1];
    name_ = ps.name;
    t_.currentScreen = name_;
    t_.screenStatement = true;

    openProcessFile();
    layout_ = dictionary::ScreenLayout{};
    const auto status = dictionary::readScreenLayout(c_.definitionPath(name_, ".SD"), layout_);
    if (status == dictionary::LayoutReadStatus::kMissing ||
        status == dictionary::LayoutReadStatus::kMalformed) {
      c_.errors.report(status == dictionary::LayoutReadStatus::kMissing
                           ? "SCREEN LAYOUT " + name_ + ".SD NOT FOUND"
                           : "SCREEN LAYOUT " + name_ + ".SD HAS A FIELD COUNT OUTSIDE 0 TO 100");
      closeProcessFile();
      return start;
    }
    if (status == dictionary::LayoutReadStatus::kTruncated)
      c_.errors.report("SCREEN LAYOUT " + name_ + ".SD ENDS EARLY - ONLY THE FIELDS BEFORE ITS END ARE USED");
    cleanLayout(c_, name_, layout_);
    // The field definitions, read once for both parts of the screen.
    if (dictionary::readFieldDefinitions(c_.definitionPath(name_, ".FD"), definitions_) ==
        dictionary::FieldReadStatus::kMissing)
      c_.errors.report("FIELD DEFINITION FILE " + name_ + ".FD NOT FOUND");
    cleanFieldDefinitions(c_, name_, definitions_);
    // A field placed off the screen would break the two-digit places of
    // the get call: reported, and left out like a field of row 0.
    for (dictionary::LayoutField& f : layout_.fields) {
      if (f.row == 0) continue;
      if (f.row < 1 || f.row > dictionary::kLayoutRows || f.column < 1 || f.column > 80) {
        c_.errors.report("FIELD " + f.name + " OF SCREEN " + name_ + " AT ROW " + numberText(f.row) + ", COLUMN " +
                         numberText(f.column) + " IS OFF THE SCREEN");
        f.row = 0;
      }
    }
    for (int row = 1; row <= dictionary::kLayoutRows; ++row) {
      const size_t mark = layout_.rowText[row - 1].find(c_.settings.fieldDelimiter);
      listMark_[row - 1] = mark == std::string::npos ? 0 : static_cast<int>(mark) + 1;
    }

    const int fields = static_cast<int>(layout_.fields.size());
    if (r_.programType >= 4 && r_.programType <= 6 && fields == 0) {
      closeProcessFile();
      return start;
    }
    const double sayStart = start + kNumbersPerField * fields + kNumbersPerField;
    get_ = Stream{start, 0};
    say_ = Stream{sayStart, 0};
    // The screen's lines are held until it is finished (see ScreenLines).
    ScreenLines held;
    SourceSink& file = w_.redirect(held);
    held_ = &held;
    struct Restore {
      ScreensRun& run;
      SourceSink& file;
      ~Restore() {
        run.w_.redirect(file);
        run.held_ = nullptr;
      }
    } restore{*this, file};
    getWritten_ = !(r_.programType == 2 && ps.flag == "Y");
    getUsed_ = false;

    // The main part.
    list_ = false;
    listFile_.clear();
    if (getWritten_) getHeader();
    sayHeader();
    fieldLoop();
    if (getWritten_) endGet();
    endSay();

    // The list part of a list screen.
    if (ps.kind == 1) {
      const ScreenList list = readScreenList(c_, n, layout_, false);
      if (list.area.found) listPart(list);
    }

    leave();
    closeProcessFile();
    // A get procedure that ran into the say procedure's numbers: the say
    // procedure follows the get procedure's end instead, so that neither
    // runs into the other once the lines are sorted.
    double next = say_.number;
    if (getUsed_ && get_.number > sayStart) {
      next = get_.number + held.sayLines();
      held.release(file, get_.number);
    } else {
      held.release(file);
    }
    return next;
  }

  void openProcessFile() {
    // A file that exists but does not open is never created over: its
    // statements would be lost.
    const std::string path = c_.definitionPath(name_, ".VP");
    vpOpen_ = vp_.openOrCreate(path);
    if (vpOpen_) vp_.readOneState();
    if (!vpOpen_)
      c_.errors.report(vp_.wrongKeyLength() != 0
                           ? wrongKeyLengthMessage("PROCESSING FILE", path, vp_.wrongKeyLength())
                           : "UNABLE TO OPEN PROCESSING FILE FOR SCREEN " + name_);
    readProcessFile();
  }
  // The statements of the whole processing file, read in one walk: the
  // lines of one field and process in key order, at most 300.
  void readProcessFile() {
    statements_.clear();
    if (!vpOpen_) return;
    std::string key;
    for (bool found = vp_.first(std::string(), key); found; found = vp_.next(key)) {
      dictionary::StatementKey k = dictionary::decodeStatementKey(key);
      if (!cleanStatement(c_, k.text,
                          "LINE " + std::to_string(k.line) + " OF FIELD " + std::to_string(k.number) +
                              (k.process == 0 ? " EDIT" : k.process == 1 ? " DISPLAY" : " PROCESS " + std::to_string(k.process)) +
                              " STATEMENTS IN " + name_ + ".VP"))
        continue;
      std::vector<std::string>& lines = statements_[{k.number, k.process}];
      if (lines.size() < static_cast<size_t>(dictionary::kMaxStatementLines)) lines.push_back(std::move(k.text));
    }
  }
  std::vector<std::string> statementsOf(int number, int process) const {
    const auto it = statements_.find({number, process});
    return it == statements_.end() ? std::vector<std::string>{} : it->second;
  }

  void closeProcessFile() {
    if (vpOpen_) vp_.close();
    vpOpen_ = false;
  }

  std::string rangeText(int i) const { return numberWithBlank(r_.screens[n_ - 1].fieldRange[i]); }

  void getHeader() {
    use(get_);
    getUsed_ = true;
    at(0);
    write("");
    w_.writeSeparator();
    write(commented("PROCEDURE read_" + numberText(n_), " Get screen " + name_ + " " + layout_.description));
    at(2);
    // Only read_1 of program type 1 takes b_a_flag, because only there can caseLine and
    // returnBlock write a test of it.
    write(r_.parametersKeyword + " last_flag" + (n_ == 1 && r_.programType == 1 ? ", b_a_flag" : ""));
    write("PRIVATE temp_num");
    write("");
    write("exit_req = .f.");
    // last_flag enters the screen from its end: with a range of 11, 14, 14 the loop starts at 14
    // when it is set and at 11 otherwise.
    write("temp_num = " + r_.conditionalFunctionName + " (last_flag," + rangeText(2) + "," + rangeText(0) + ")");
    loopHead();
  }

  void loopHead() {
    write("DO WHILE temp_num >=" + rangeText(0) + " .AND. temp_num <= " +
          numberText(r_.screens[n_ - 1].fieldRange[1]));
    at(4);
    write("DO CASE");
    // A display-only field normally joins the CASE above it; resetting this makes the first field
    // of the new loop open one.
    caseWritten_ = false;
  }

  void sayHeader() {
    use(say_);
    at(0);
    write("");
    w_.writeSeparator();
    write(commented("PROCEDURE say_" + numberText(n_), " Say screen " + name_ + " " + layout_.description));
    write("");
    at(4);
  }

  void endGet() {
    use(get_);
    at(4);
    write("ENDCASE");
    write("IF skip_req");
    w_.openBlock();
    write("EXIT");
    w_.writeEndif();
    // exit_req moves back one field, anything else moves forward. With a range of 11 to 14, going
    // back from 11 gives 10, which ends the DO WHILE.
    write("temp_num = " + r_.conditionalFunctionName + " (exit_req, temp_num - 1, temp_num + 1)");
    at(2);
    write("ENDDO");
    write("RETURN");
    w_.writeSeparator();
  }

  void endSay() {
    use(say_);
    at(2);
    write("RETURN");
    w_.writeSeparator();
  }

  // ---- the list part ---------------------------------------------------

  void listPart(const ScreenList& list) {
    list_ = true;
    listFile_ = list.defined ? list.definition.listFile : "";
    listHasInput_ = false;
    // Input fields are looked for before anything is written, since they decide whether lred_
    // exists at all. Missing records are not reported here because fieldLoop meets the same ones
    // again.
    forEachField([this](const dictionary::LayoutField&, const dictionary::FieldDefinition& def) {
      if (def.input == 'Y') listHasInput_ = true;
    }, false);
    const std::string title = name_ + " " + layout_.description;
    getWritten_ = listHasInput_;
    if (listHasInput_) {
      use(get_);
      getUsed_ = true;
      at(0);
      write("");
      w_.writeSeparator();
      write(commented("PROCEDURE lred_" + numberText(n_), " Input List Screen " + title));
      at(2);
      write(r_.parametersKeyword + " list_line");
      write("PRIVATE temp_num");
      write("");
      write("exit_req = .f.");
      // The range is that of the whole screen. A number belonging to the main part finds no CASE
      // in lred_, so the loop just steps past it.
      write("temp_num = " + rangeText(0));
      loopHead();
    }
    use(say_);
    at(0);
    write("");
    w_.writeSeparator();
    write(commented("PROCEDURE lsay_" + numberText(n_), " List fields for screen " + title));
    at(2);
    write(r_.parametersKeyword + " list_line");
    write("");
    at(4);
    fieldLoop();
    if (listHasInput_) endGet();
    endSay();
  }

  // ---- the field loop --------------------------------------------------

  // Whether a layout field belongs to the part in hand. A field in the
  // column of its row's list mark belongs to the main part only.
  bool inPart(const dictionary::LayoutField& f) const {
    if (f.row < 1 || f.row > dictionary::kLayoutRows) return false;
    const int mark = listMark_[f.row - 1];
    // With the mark in column 5, a field in column 6 belongs to the list and one in column 5 to
    // the main part. In a row without mark all fields are main part fields.
    const bool listField = mark > 0 && f.column > mark;
    return listField == list_;
  }

  // Hands every field of the part in hand, with its definition record, to
  // `handle`; a missing record is reported when `report` is set.
  template <typename Handle>
  void forEachField(Handle handle, bool report) {
    int k = 0;
    for (const dictionary::LayoutField& f : layout_.fields) {
      // The limit counts entries of the whole layout, including those of the other part that are
      // skipped below.
      if (++k > dictionary::kMaxScreenFields) break;
      if (!inPart(f)) continue;
      if (f.record < 1 || f.record > static_cast<int>(definitions_.size())) {
        if (report)
          c_.errors.report("FIELD DEFINITION " + numberText(f.record) + " OF FIELD " + f.name +
                           " NOT FOUND IN " + name_ + ".FD");
        continue;
      }
      handle(f, definitions_[f.record - 1]);
    }
  }

  void fieldLoop() {
    // Cleared so that the first field of a part is not compared with the last field of the part or
    // screen before.
    previousFile_.clear();
    previousInput_ = false;
    forEachField([this](const dictionary::LayoutField& f, const dictionary::FieldDefinition& def) {
      field(f, def);
    }, true);
  }

  void field(const dictionary::LayoutField& entry, const dictionary::FieldDefinition& def) {
    ScreenField f;
    f.def = def;
    f.row = entry.row;
    f.column = entry.column;
    // A positive element number takes precedence over the element name, which may be an
    // expression.
    if (def.array == 'Y')
      f.subscript = subscript(def.element > 0 ? numberText(def.element) : def.elementName, r_.arrayOpenBracket,
                              r_.arrayCloseBracket);
    f.displayOnly = def.input == 'N';
    f.number = fieldNumber(f);
    if (f.number == 0) c_.errors.report("IO ROUTINE FOR FIELD " + def.name + " NOT FOUND");
    // The processing file is keyed by the definition's own field number, not by f.number, the
    // position in the screen field table that the generated code uses.
    f.getStatements = statementsOf(def.fieldNumber, 0);
    f.sayStatements = statementsOf(def.fieldNumber, 1);
    // A list without input fields has no get procedure, so its display-only fields go through the
    // say pass alone.
    const bool firstPass = !(list_ && f.displayOnly && !listHasInput_);
    if (firstPass) pass(f, f.displayOnly ? Pass::kSayInGet : Pass::kGet);
    pass(f, Pass::kSay);
    // Set after both passes, because each of them compares the field with its predecessor.
    previousFile_ = def.file;
    previousInput_ = !f.displayOnly;
  }

  int fieldNumber(const ScreenField& f) const {
    // A name with an alias is looked up without it: CUST->NAME is searched as NAME.
    const size_t mark = f.def.name.find('>');
    const std::string name = mark == std::string::npos ? f.def.name : f.def.name.substr(mark + 1);
    const std::string element = upperCase(f.subscript);
    const auto& table = r_.screenFieldTable;
    for (size_t k = 0; k < table.size(); ++k) {
      const ScreenFieldEntry& e = table[k];
      // A sequence of 0 accepts any occurrence, so the first entry with matching name, screen and
      // element wins. The element is compared in upper case.
      if (e.fieldName == name && (name_.empty() || e.screenName == name_) && e.element == element &&
          (f.def.sequence == 0 || e.occurrence == f.def.sequence))
        return static_cast<int>(k) + 1;
    }
    return 0;
  }

  void pass(ScreenField& f, Pass p) {
    const bool first = p != Pass::kSay;
    // Program type 2 without get procedure: the first pass of a main-part
    // field writes only its statement procedure.
    const bool procedureOnly = first && !getWritten_;
    use(first ? get_ : say_);
    bool keyField = false;
    if (!procedureOnly) {
      // The key field is marked before its CASE is written, because the b_a_flag condition belongs
      // in that CASE line.
      if (p == Pass::kGet && mainFileKeys()) keyField = markKeyField(c_.screenRun.keyFields[0], f);
      // An input field gets its own CASE. A display-only field gets one if it is first in the
      // range or no CASE exists yet; otherwise it joins the CASE above. If field 11 is input and
      // 12 is display-only, the code of 12 stands under CASE 11, and temp_num 12 matches nothing
      // and steps on.
      if (first && (p == Pass::kGet || f.number == rangeValue(0) || !caseWritten_)) caseLine(f, keyField);
      if (p == Pass::kGet && mainFileKeys() && !keyField) returnBlock();
      if (p != Pass::kGet) referenceRead(f, first);
    }
    const std::vector<std::string>& statements = p == Pass::kGet ? f.getStatements : f.sayStatements;
    if (!statements.empty() && !(p == Pass::kSay && f.sayProcedureWritten)) {
      statementProcedure(f, p, statements);
      if (p == Pass::kSayInGet) f.sayProcedureWritten = true;
      // statementProcedure has switched the writer to the field procedures, so the stream of this
      // pass is selected again before its call is written.
      use(first ? get_ : say_);
    }
    if (procedureOnly) return;
    if (p == Pass::kGet) {
      getCode(f);
      // The search follows the get call, so it runs with the value just entered.
      if (r_.programType == 3) keySearch(f);
    } else {
      sayCode(f, p);
    }
  }

  int rangeValue(int i) const { return r_.screens[n_ - 1].fieldRange[i]; }

  // Program types 1 and 2, screen 1, main part: the key fields of the first
  // file decide the return block. Program type 2 collects no key fields and
  // its read_1 has no b_a_flag, so it gets no return block.
  bool mainFileKeys() const {
    return r_.programType == 1 && n_ == 1 && !list_ && !c_.screenRun.keyFields.empty();
  }

  // Goes on after a match, so a field that occurs more than once in the key list is marked at each
  // place.
  static bool markKeyField(FileKeyFields& keys, const ScreenField& f) {
    bool found = false;
    for (KeyField& k : keys.fields) {
      if (k.name == f.def.name && k.subscript == f.subscript) {
        k.entered = true;
        found = true;
      }
    }
    return found;
  }

  // True for an empty list as well; keySearch therefore checks for that case itself.
  static bool allEntered(const FileKeyFields& keys) {
    for (const KeyField& k : keys.fields) {
      if (!k.entered) return false;
    }
    return true;
  }

  void caseLine(const ScreenField& f, bool keyField) {
    at(6);
    // With the extra condition a key field is read only when the procedure is called with b_a_flag
    // 'B'.
    write("CASE temp_num =" + numberWithBlank(f.number) + (keyField ? " .AND. b_a_flag = 'B'" : ""));
    at(8);
    caseWritten_ = true;
  }

  // Written into the CASE of the first input field that is not a key field and comes after all key
  // fields were marked. A call with 'B' thus returns once the key is entered, before the remaining
  // fields are read.
  void returnBlock() {
    if (c_.screenRun.returnBlockWritten || !allEntered(c_.screenRun.keyFields[0])) return;
    c_.screenRun.returnBlockWritten = true;
    write(commented("IF b_a_flag = 'B'", "Return to get fields for main file"));
    w_.openBlock();
    write("RETURN");
    w_.writeEndif();
  }

  void referenceRead(ScreenField& f, bool first) {
    const std::string& file = f.def.file;
    if (file.empty() || file == "TMPFLD") return;
    int number = 0;
    for (size_t i = 0; i < r_.files.size() && number == 0; ++i) {
      if (r_.files[i].name == file) number = static_cast<int>(i) + 1;
    }
    // Reported in every say pass: twice for a display-only field.
    if (number == 0) {
      c_.errors.report("FIELD " + f.def.name + " IS ASSOCIATED WITH FILE " + file +
                       " WHICH HAS NOT BEEN DECLARED IN THE PROGRAM DEFINITION");
      return;
    }
    const std::string& type = r_.files[number - 1].type;
    if ((type != "R" && type != "S") || file == previousFile_ || (list_ && file == listFile_)) return;
    translate::ReferenceRead read;
    read.file = file;
    read.fieldName = f.def.name;
    read.screenField = true;
    read.firstPass = first;
    read.redisplay = sayCall();
    translate::writeReferenceRead(
        r_, c_.clipper(), read, w_.indentation(),
        [this](std::string_view text, int indentation) {
          const int kept = w_.indentation();
          at(indentation);
          write(text);
          at(kept);
        },
        [this](std::string_view message) { c_.errors.report(message); });
    f.referenceRead = true;
  }

  // ---- statement procedures --------------------------------------------

  void statementProcedure(const ScreenField& f, Pass p, const std::vector<std::string>& lines) {
    const bool get = p == Pass::kGet;
    const std::string about = std::string(get ? "Get" : "Say") + " statements for Field " + f.def.name +
                              f.subscript + " " + f.def.description + " from File " + f.def.file;
    const std::string number = numberText(f.number);
    use(procedures_);
    // On screen 2, field number 15 gets PROCEDURE gs_2_15 or ss_2_15 under Clipper; otherwise it
    // becomes a CASE of get_say that tests fld_num = 15.
    if (c_.clipper()) {
      at(0);
      write("");
      w_.writeSeparator();
      write(commented("PROCEDURE " + std::string(get ? "gs_" : "ss_") + numberText(n_) + "_" + number,
                      " " + about));
      at(2);
      write(r_.parametersKeyword + " io_type, io_flag");
      write("");
    } else {
      write(commented(std::string(get ? "CASE getorsay" : "CASE .NOT.(getorsay)") + " .AND. fld_num = " + number,
                      about));
      w_.openBlock();
    }

    // The translator takes the target block and the current field from here, so these are set
    // before the first statement is translated.
    t_.block = Block::kFieldProcedures;
    t_.sectionKind = translate::SectionKind::kCurrentField;
    t_.currentField.name = f.def.name;
    t_.currentField.array = f.def.array == 'Y';
    t_.currentField.elementNumber = f.def.element;
    t_.currentField.elementExpression = f.def.elementName;
    errorPrefix_ = "ERROR IN SCREEN PROCESSING FOR FIELD " + f.def.name + " - ";
    MomentCase moments;
    for (const std::string& line : lines) {
      // The first empty line ends the statements; lines behind it are not translated.
      if (line.empty()) break;
      statement(line, moments);
    }
    // Closed from the inside out: first the block of the last branch, then its DO CASE.
    if (moments.branch) w_.closeBlock();
    if (moments.open) w_.writeEndcase();
    if (c_.clipper()) {
      write("");
      write("RETURN");
      w_.writeSeparator();
    } else {
      w_.closeBlock();
    }
  }

  void statement(const std::string& line, MomentCase& moments) {
    // Taken before the translation, which may write lines itself and move the writer's
    // indentation.
    const int indentation = w_.indentation();
    const bool libraryLine = t_.library.open;
    const translate::TranslationResult result = translate::translateStatement(line, indentation, t_, s_);
    // This line has just opened a library, so the library's lines are written in its place, each
    // through this same method. The flag saved beforehand keeps those lines from starting the copy
    // again.
    if (!libraryLine && t_.library.open) {
      translate::copyLibrary(t_, [&](const std::string& text) { statement(text, moments); });
      return;
    }
    if (result.status == translate::StatementStatus::kWritten) return;
    // After the report the returned text is still handled like that of any other line.
    if (result.status == translate::StatementStatus::kError) c_.errors.report(errorPrefix_ + result.message);
    const std::string word = trimRight(result.text);
    if (word == "BEFORE" || word == "AFTER") {
      moment(word == "BEFORE", moments);
      return;
    }
    std::string text = result.text;
    // A zero character separates code from comment in the translated text; the comment is copied
    // before the text is cut there, and an empty one adds no comment mark.
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) {
      const std::string comment = text.substr(nul + 1);
      text.resize(nul);
      if (!comment.empty()) text += kCommentMark + comment;
    }
    s_.writeLine(t_.block, text, indentation, t_.library.open ? t_.library.extraIndentation : 0);
  }

  // A BEFORE or AFTER marker: the branch of its moment in a DO CASE of
  // io_type. A marker that comes again after both branches starts a new
  // DO CASE; one that comes after the other branch closes that branch.
  void moment(bool before, MomentCase& m) {
    if (m.open && m.before && m.after) {
      w_.closeBlock();
      w_.writeEndcase();
      m = MomentCase{};
    }
    if (!m.open) {
      write("DO CASE");
      w_.openBlock();
      m.open = true;
    }
    // The marker of the branch already open adds nothing, so its statements simply continue that
    // branch.
    if (before ? m.before : m.after) return;
    if (m.branch) w_.closeBlock();
    // The numbers match the calls in sayCode: 1 before the field is displayed, 2 after it.
    write(before ? "CASE io_type = 1" : "CASE io_type = 2");
    w_.openBlock();
    (before ? m.before : m.after) = true;
    m.branch = true;
  }

  // ---- get and say code ------------------------------------------------

  std::string attributes(const ScreenField& f) const {
    // Builds a string of fixed positions, so each part must keep its width. An AN field in column
    // 10 with length 20, no picture and no colours gives 09, 1, 20, 00, N., N and N, together
    // 0912000N.NN.
    const auto& d = f.def;
    std::string a = twoDigits(f.column - 1);
    a += typeDigit(d.type);
    a += twoDigits(d.length);
    a += d.type == "MO" || d.type == "NU" ? twoDigits(d.decimals) : "00";
    if (d.type == "DA" || d.type == "NU") {
      a += "N.";
    } else if (d.pictureFlag() == 'Y') {
      const char letter = d.pictureLetter();
      a += 'Y';
      // The dot fills the position when the picture flag is set without a letter.
      a += letter == '\0' || letter == ' ' ? '.' : letter;
    } else {
      a += "N.";
    }
    a += d.flag48 == 'Y' ? 'Y' : 'N';
    a += d.flag49 == 'Y' ? 'Y' : 'N';
    return a;
  }

  void getCode(const ScreenField& f) {
    if (f.def.length > 99 || f.def.decimals > 99)
      c_.errors.report("FIELD " + f.def.name + " OF SCREEN " + name_ +
                       " HAS A LENGTH OR DECIMALS ABOVE THE 99 OF THE GET CALL");
    // The opening apostrophe is closed by the start of place. A plain field QTY in row 5 with the
    // attributes 0912000N.NN is written as 'M->QTY', '040912000N.NN'.
    const std::string quoted = f.def.array == 'Y' ? "'" + f.def.name + f.subscript : "'M->" + f.def.name;
    // In a list the row is known only at run time, so the generated code pads it there: layout row
    // 5 with list_line 3 gives 4 + 3, cut to 07.
    const std::string place = list_ ? "', RIGHT('00' + LTRIM(STR(" + numberText(f.row - 1) +
                                          " + list_line, 10, 0)), 2) + '"
                                    : "', '" + twoDigits(f.row - 1);
    const bool statements = !f.getStatements.empty();
    // Tells get_fld where the get statements are: a procedure name under Clipper, otherwise the
    // field number for get_say. A field without statements passes an empty name or 0.
    const std::string target =
        c_.clipper()
            ? ",'" + (statements ? r_.programPrefix + "gs_" + numberText(n_) + "_" + numberText(f.number) : "") + "'"
            : ", " + (statements ? numberText(f.number) : std::string("0"));
    write(commented("DO get_fld WITH " + quoted + place + attributes(f) + "'" + target,
                    "Get field " + f.def.description));
    w_.writeReturnToMaster();
  }

  std::string rowText(int offset, const ScreenField& f) const {
    return numberText(f.row + offset) + (list_ ? " + list_line" : "");
  }

  std::string picture(const ScreenField& f) const {
    const auto& d = f.def;
    if (d.type == "DA") return "date_pic";
    if (d.type == "LG") return "logic_pic";
    if (d.type == "NU") {
      std::string digits;
      if (d.decimals > 0) {
        // Length 8 with 2 decimals gives 8 - 2 - 1 = 5 nines, a point and 2 nines: 99999.99. The
        // test for length above decimals keeps a negative count from turning into a huge unsigned
        // one.
        digits.assign(static_cast<size_t>(d.length > d.decimals ? d.length - d.decimals - 1 : 0), '9');
        digits += '.';
        digits.append(static_cast<size_t>(d.decimals), '9');
      } else {
        digits.assign(static_cast<size_t>(d.length), '9');
      }
      return "num_pic + '" + digits + "'";
    }
    return "char_pic + REPLICATE('X', " + numberText(d.length) + ")";
  }

  std::string statementCall(const ScreenField& f, int moment) const {
    if (c_.clipper())
      return "DO " + r_.programPrefix + "ss_" + numberText(n_) + "_" + numberText(f.number) + " WITH " +
             numberText(moment) + ", ignore_fld";
    return "DO " + r_.programPrefix + "get_say WITH " + numberText(f.number) + ", .f., " + numberText(moment) +
           ", ignore_fld";
  }

  // LOOP jumps over the step at the end of the get loop, so the move back to the previous field
  // has to be made here.
  void exitTest() {
    write("IF exit_req");
    w_.openBlock();
    write("temp_num = temp_num - 1");
    write("LOOP");
    w_.writeEndif();
  }

  void sayCode(const ScreenField& f, Pass p) {
    const auto& d = f.def;
    const bool clipper = c_.clipper();
    // Needed only where the field shares the CASE of an input field directly before it: going back
    // from that input must not run the display code first.
    if (p == Pass::kSayInGet && !f.referenceRead && previousInput_ && f.displayOnly) exitTest();
    const bool statements = !f.sayStatements.empty();
    if (statements) {
      // Reset before each call, since the statements may set it. When they do, both the display
      // and the call for the moment after it are skipped.
      write("ignore_fld = .f.");
      write(statementCall(f, 1));
      w_.writeReturnToMaster();
      write("IF .NOT. ignore_fld");
      w_.openBlock();
    }
    // The first colour flag wins when both are set.
    write(d.flag48 == 'Y' ? "SET COLOR TO &f_say1" : d.flag49 == 'Y' ? "SET COLOR TO &f_say2" : "SET COLOR TO &f_say");
    if (!f.memo())
      write("user_pic = " + r_.conditionalFunctionName + " (LEN(user_pic) > 0, user_pic, " + picture(f) + ")");
    std::string display;
    if (f.memo()) {
      // A memo field uses its decimals as the number of rows. Row 5, column 10, length 30 and
      // decimals 4 give rows 4 to 7 and columns 9 to 38, both counted from 0.
      display = "MEMOEDIT(" + f.variable() + ", " + rowText(-1, f) + ", " + columnExpression(clipper, f.column - 1) +
                ", " + rowText(d.decimals - 2, f) + ", " + columnExpression(clipper, f.column + d.length - 2) +
                ", .f., memo_func2)";
    } else {
      const bool plain = d.type == "DA" || d.type == "LG" || d.type == "NU";
      // Character values are padded with blanks and cut to the field length, so a short value
      // overwrites what stood there before.
      const std::string value = plain ? f.variable()
                                      : "LEFT(" + f.variable() + " + SPACE(" + numberText(d.length) + ")," +
                                            numberWithBlank(d.length) + ")";
      display = "@ " + rowText(-1, f) + ", " + columnExpression(clipper, f.column - 1) + " SAY " + value +
                " PICTURE user_pic";
    }
    write(commented(display, "Say field " + d.description));
    if (f.memo()) write("CLEAR TYPEAHEAD");
    write("user_pic = ''");
    write("");
    write("SET COLOR TO &c_screen");
    if (statements) {
      write(statementCall(f, 2));
      w_.writeReturnToMaster();
      w_.writeEndif();
    }
    write("");
  }

  // ---- key search (program type 3) -------------------------------------

  void keySearch(const ScreenField& f) {
    std::vector<FileKeyFields>& tables = c_.screenRun.keyFields;
    for (size_t i = 0; i < r_.files.size() && i < tables.size(); ++i) {
      const DeclaredFile& file = r_.files[i];
      if (file.name.empty() || (file.type != "U" && file.type != "N")) continue;
      // The field is marked in all files before any key is tested, since one field can complete
      // the keys of several files.
      markKeyField(tables[i], f);
    }
    for (size_t i = 0; i < r_.files.size() && i < tables.size(); ++i) {
      const DeclaredFile& file = r_.files[i];
      FileKeyFields& keys = tables[i];
      if (file.name.empty() || (file.type != "U" && file.type != "N") || keys.searched) continue;
      // A key without fields is never complete: nothing to search with.
      if (keys.fields.empty() || !allEntered(keys)) continue;
      // Set even when no search follows, so each file is decided once, at the field that completes
      // its key.
      keys.searched = true;
      const bool unique = file.keyNumber >= 1 && file.keyNumber <= kKeysPerFile &&
                          file.keyUniqueness[file.keyNumber - 1] == "U";
      // A file of type N is searched only through a unique key; a file of type U is searched
      // either way.
      if (file.type == "U" || unique) search(file);
    }
  }

  // The say procedure of the screen (or of the list entry) in hand.
  std::string sayCall() const {
    return list_ ? "DO " + r_.programPrefix + "lsay_" + numberText(n_) + " WITH list_line"
                 : "DO " + r_.programPrefix + "say_" + numberText(n_);
  }

  void search(const DeclaredFile& file) {
    const bool option = r_.searchOption == "Y";
    const std::string key = numberWithBlank(file.keyNumber);
    exitTest();
    const std::string line = c_.clipper()
                                 ? "DO " + r_.fileProcedurePrefix + file.name + "_s" + " WITH" + key + ", 'RG'"
                                 : "DO " + r_.fileProcedurePrefix + "seekrec WITH '" + file.name + "', " + key +
                                       ", 'RG'";
    write(commented(line, " Search database " + file.name + " " + file.description));
    const std::string message = " + " + apostropheLiteral(" " + file.description);
    if (file.type == "N") {
      write("IF seek_stat = 0");
      w_.openBlock();
      write("msg_line2 = std_text" + r_.arrayOpenBracket + "1" + r_.arrayCloseBracket + message);
      write("DO prt_err");
      if (option) {
        w_.writeEndif();
        write("IF seek_stat = 0 .OR. seek_stat = 5");
        w_.openBlock();
      }
    } else {
      write(std::string("IF seek_stat > 0") + (option ? " .AND. seek_stat < 5" : ""));
      w_.openBlock();
      write("msg_line2 = std_text" + r_.arrayOpenBracket + "2" + r_.arrayCloseBracket + message);
      // An entry program adds records: a key not on file is offered as a
      // new record of that key.
      write("DO zm_newrec WITH '" + file.name + "'");
      if (option) {
        w_.writeEndif();
        write("IF seek_stat > 0");
        w_.openBlock();
      }
    }
    write("LOOP");
    w_.writeEndif();
    // The record found (or the new one) shown whole at once.
    if (file.type == "U") write(commented(sayCall(), " Show the record"));
  }

  GenerationContext& c_;
  const GenerationRequest& r_;
  translate::TranslatorContext& t_;
  translate::TranslatorServices& s_;
  LineWriter& w_;

  Stream procedures_;  // the field-procedures block
  Stream get_;         // read_ and lred_ of the screen in hand
  Stream say_;         // say_ and lsay_
  Stream* active_ = nullptr;
  ScreenLines* held_ = nullptr;  // the lines of the screen in hand

  int n_ = 0;
  std::string name_;
  dictionary::ScreenLayout layout_;
  std::vector<dictionary::FieldDefinition> definitions_;
  std::map<std::pair<int, int>, std::vector<std::string>> statements_;
  std::array<int, dictionary::kLayoutRows> listMark_{};
  dictionary::KeyedFile vp_;
  bool vpOpen_ = false;

  bool getWritten_ = true;  // the get procedure of the part in hand is written
  bool getUsed_ = false;    // anything was written in the get numbers
  bool caseWritten_ = false;
  bool list_ = false;
  bool listHasInput_ = false;
  std::string listFile_;
  std::string previousFile_;
  bool previousInput_ = false;
  // Kept as a member because statement() also runs for each line of a copied library.
  std::string errorPrefix_;
};

}  // namespace

void generateScreens(GenerationContext& context, translate::TranslatorContext& translator,
                     translate::TranslatorServices& services) {
  // Gives each declared file an entry even if no key fields were collected. The table only grows,
  // so entries and marks from earlier steps are kept.
  if (context.screenRun.keyFields.size() < context.request.files.size())
    context.screenRun.keyFields.resize(context.request.files.size());
  ScreensRun(context, translator, services).run();
}

void runScreensPhase(GenerationContext& context) {
  PhaseTranslator translator(context, translate::SectionKind::kCurrentField);
  generateScreens(context, translator.context(), translator.services());
}

}  // namespace zelmir::cforge
