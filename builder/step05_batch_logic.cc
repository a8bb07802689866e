// The batch logic when the program has none of its own (no section 11),
// one short design per program type, and the end of the program's entry.
//
//  1  maintenance of the first file: its key fields, the search, the other
//     fields, then save, delete or leave it; again until Esc on the key.
//  2  display: the key of the first file, the search, every screen shown
//     in turn; again until Esc on the key. When screen 1 takes no field of
//     the key, every record of the file in turn instead; Esc leaves.
//  3  entry over several files: the screens in order (back with the
//     cursor keys past the first field), the key searches made by the
//     screens themselves, then save into every file of type U or N.
//  4  ranges and a report: statements before ranges, the range screens,
//     statements after ranges, the report.
//  5  a sequence of screens between the statements before and after
//     screens, again until the first screen is left.
//  6  the user's batch logic; CFORGE ends it with the finish.
// Every design ends with the finish procedure (the menu of the master).
// A user's own batch logic ends where the user ends it: the program then
// closes its files and returns.
#include <functional>

#include "builder/build_numbers.h"
#include "builder/index_keys.h"
#include "builder/screen_fields.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"
#include "cforge/line_writer.h"

namespace zelmir::builder {

namespace {

using cforge::commented;

class BatchLogic {
 public:
  BatchLogic(BuildContext& c, int first) : c_(c), w_(c, first) {}

  void defaultLogic() {
    // CFORGE writes the finish of type 6 itself.
    if (c_.request.programType < 1 || c_.request.programType > 5) return;
    w_->setIndentation(2);
    w_->write(commented("PRIVATE zm_new, zm_answer, zm_screen, zm_last", "Batch logic of the program type"));
    w_->write("PRIVATE zm_yes, zm_keep");
    // The guidance of row 24 and the save key, as get_fld reads them.
    w_->write("PRIVATE zm_state, zm_keys, zm_savekey, zm_save, zm_where");
    w_->write("STORE .f. TO zm_new, zm_last, zm_savekey, zm_save, zm_yes, zm_keep");
    w_->write("STORE '' TO zm_state, zm_keys");
    w_->write("zm_answer = ' '");
    w_->write("zm_screen = 1");
    w_->write("zm_where = 0");
    switch (c_.request.programType) {
      case 1: maintenance(); break;
      case 2: display(); break;
      case 3: severalFiles(); break;
      case 4: ranges(); break;
      default: screenSequence(); break;
    }
    call("finish", "End Program");
  }

  void entryEnd(bool clipperTailWritten) {
    if (clipperTailWritten) return;
    w_->setIndentation(0);
    if (c_.clipper()) w_->write(commented("END", "End of BEGIN/SEQUENCE for exception handling"));
    w_->write("IF .NOT. ret_master");
    w_->openBlock();
    w_->write(commented("CLOSE ALL", "Close all databases"));
    if (c_.clipper()) w_->write("SET CURSOR ON");
    w_->writeEndif();
    w_->write(commented("RETURN", "Return to caller"));
  }

 private:
  // "DO" + the prefixed procedure, then the way back to the master.
  void call(const std::string& name, const std::string& comment, const std::string& with = "") {
    w_->write(commented("DO " + c_.prefixed(name) + with, comment));
    w_.returnToMaster(true);
  }
  void callWhenWritten(const std::string& name, const std::string& comment, const std::string& with = "") {
    if (c_.hasProcedure(c_.prefixed(name))) call(name, comment, with);
  }
  bool has(const std::string& name) const { return c_.hasProcedure(c_.prefixed(name)); }
  std::string screen(const char* kind, int n) const { return kind + std::to_string(n); }
  const cforge::DeclaredFile* firstFile() const {
    return c_.request.files.empty() || c_.request.files[0].name.empty() ? nullptr : &c_.request.files[0];
  }
  int keyNumber(const cforge::DeclaredFile& f) const { return f.keyNumber > 0 ? f.keyNumber : 1; }
  void loopStart() {
    w_->write("DO WHILE .t.");
    w_->openBlock();
  }
  void loopEnd() {
    w_->closeBlock();
    w_->write("ENDDO");
  }
  void exitWhenLeft() {
    w_->write("IF exit_req");
    w_->openBlock();
    w_->write("EXIT");
    w_->writeEndif();
  }
  void blank(const cforge::DeclaredFile& f) {
    w_->write(commented(c_.clipper() ? "DO " + c_.fileProcedure(f.name, "_i")
                                     : "DO " + c_.request.fileProcedurePrefix + "initfle WITH '" + f.name + "'",
                        "Blank record of " + f.name));
  }
  void seek(const cforge::DeclaredFile& f) {
    const std::string key = std::to_string(keyNumber(f));
    w_->write(commented(c_.clipper() ? "DO " + c_.fileProcedure(f.name, "_s") + " WITH " + key + ", 'RG'"
                                     : "DO " + c_.request.fileProcedurePrefix + "seekrec WITH '" + f.name + "', " +
                                           key + ", 'RG'",
                        "Search database " + f.name));
  }
  void save(const cforge::DeclaredFile& f, const std::string& isNew) {
    w_->write(commented(c_.clipper() ? "DO " + c_.fileProcedure(f.name, "_a") + " WITH " + isNew
                                     : "DO " + c_.request.fileProcedurePrefix + "apndrec WITH '" + f.name + "', " +
                                           isNew,
                        "Write record of " + f.name));
    outcome(f, "Saved");
    w_->write("zm_keep = (seek_stat = 7)");
  }
  // "Saved" or "Deleted" when done; no record in hand (2) or no file (4)
  // said here; in use (3), no update (6), a key on file (7), a record
  // referred to (8) and a full disk (9) the file procedure has said.
  void outcome(const cforge::DeclaredFile& f, const char* done) {
    w_->write("DO CASE");
    w_->openBlock();
    w_->write("CASE seek_stat = 0");
    w_->openBlock();
    w_->write(std::string("DO zm_note WITH '") + done + "'");
    w_->closeBlock();
    w_->write("CASE seek_stat = 2 .OR. seek_stat = 4");
    w_->openBlock();
    w_->write(commented("msg_line2 = std_text[2] + ' ' + " + quotedText(f.description), "no record in hand, or no file"));
    w_->write("DO prt_err");
    w_->closeBlock();
    w_->writeEndcase();
  }
  // The record held while it was edited is left.
  void release(const cforge::DeclaredFile& f) {
    w_->write(commented("DO zm_free WITH '" + f.name + "'", "no record of " + f.name + " held"));
  }
  void saveStatements(const std::function<void()>& writes) {
    callWhenWritten("bfu_stmt", "Statements before files updated");
    writes();
    callWhenWritten("afu_stmt", "Statements after files");
  }
  // Asks the question on the prompt line; the answer in zm_answer.
  void ask(const std::string& question) {
    w_->write("zm_answer = ' '");
    w_->write("@ 23, 0");
    w_->write("@ 23, 0 SAY '" + question + "' GET zm_answer PICTURE '!'");
    w_->write("READ");
    w_->write("@ 23, 0 CLEAR");
  }
  // Search option Y: a key left empty was not searched; back to it without
  // a message.
  void backToAnEmptyKey() {
    if (c_.request.searchOption != "Y") return;
    w_->write("IF seek_stat = 5");
    w_->openBlock();
    w_->write(commented("LOOP", "no key typed: back to it"));
    w_->writeEndif();
  }

  // Every field of every file and screen blank, as a new record holds it:
  // nothing of the record before (its references, work and display
  // fields) stands in the next one.
  void blankAll() {
    for (const cforge::DeclaredFile& f : c_.request.files)
      if (!f.name.empty()) blank(f);
    const int count = c_.request.screenCount();
    for (int n = count; n >= 1; --n) blankScreen(n);
  }
  void blankScreen(int n) {
    w_->write(commented(c_.clipper() ? "DO " + c_.prefixed(screen("blnk_", n)) + " WITH .f., 0"
                                     : "DO " + c_.prefixed("prt_all") + " WITH " + std::to_string(n) +
                                           ", .f., .f., 0",
                        "Blank screen " + c_.request.screens[n - 1].name));
  }
  // The guidance of row 24: what the program is doing and which keys do
  // what (get_fld adds the field's own keys).
  void guide(const std::string& state, const std::string& keys, bool saveKey) {
    w_->write("zm_state = " + state);
    w_->write("zm_keys = " + quotedText(keys));
    w_->write(std::string("zm_savekey = ") + (saveKey ? ".t." : ".f."));
  }
  std::string saveKeyName() const { return c_.clipper() ? "F10" : "Ctrl-W"; }
  std::string screenKeys() const { return c_.request.screenCount() > 1 ? "  PgDn PgUp screens" : ""; }

  // D: asked first, in the suite's way; the delete procedure keeps a
  // record that records of another file refer to, and says so; "Deleted",
  // or why not.
  void removeRecord(const cforge::DeclaredFile& f) {
    w_->write(commented("DO zm_confirm WITH 'Record Deletion', zm_yes", "Please confirm ... (Y/N)"));
    w_->write("IF zm_yes");
    w_->openBlock();
    w_->write(commented(c_.clipper() ? "DO " + c_.fileProcedure(f.name, "_d")
                                     : "DO " + c_.request.fileProcedurePrefix + "delrec WITH '" + f.name + "'",
                        "Delete record of " + f.name));
    outcome(f, "Deleted");
    w_->writeEndif();
  }


  // The screens of a record in order, from screen 1 (its fields after the
  // key with 'A' when `afterKey`): PgDn and a screen's last field go on to
  // the next screen, PgUp to the screen before (from its first field), Up
  // past a screen's first field to the screen before (from its last
  // field); the save key (zm_save) ends the round for the question. Esc
  // leaves the record (zm_screen 0) when `escLeaves`, else it goes back a
  // screen. zm_screen is 0 when the record is left, past the last screen
  // when the question is to be asked.
  void recordScreens(bool afterKey, bool escLeaves) {
    const int count = c_.request.screenCount();
    w_->write("zm_screen = 1");
    w_->write("zm_last = .f.");
    w_->write("zm_save = .f.");
    w_->write("DO WHILE zm_screen >= 1 .AND. zm_screen <= " + std::to_string(count));
    w_->openBlock();
    w_->write("STORE .f. TO exit_req, skip_req, esc_used, pgup_used");
    w_->write("DO CASE");
    w_->openBlock();
    for (int n = 1; n <= count; ++n) {
      w_->write("CASE zm_screen = " + std::to_string(n));
      w_->openBlock();
      const std::string& name = c_.request.screens[n - 1].name;
      if (count > 1 || !afterKey) {
        call(screen("scr_", n), "Screen text");
        callWhenWritten(screen("say_", n), "Show screen " + name);
      }
      if (has(screen("read_", n))) {
        call(screen("read_", n), "Get screen " + name,
             n == 1 && c_.request.programType == 1 ? " WITH zm_last, 'A'" : " WITH zm_last");
        if (has(screen("list_", n))) {
          // The screen's list once its fields are in, unless it was left.
          w_->write("IF .NOT. (exit_req .OR. zm_save)");
          w_->openBlock();
          call(screen("list_", n), "List of screen " + name);
          w_->writeEndif();
        }
      } else {
        callWhenWritten(screen("list_", n), "List of screen " + name);
        waitAtScreen();
        w_->write("pgup_used = zm_where < 0");
        w_->write("exit_req = zm_where < 0");
        w_->write("esc_used = zm_where = 0");
      }
      w_->closeBlock();
    }
    w_->writeEndcase();
    w_->write("DO CASE");
    w_->openBlock();
    w_->write("CASE zm_save");
    w_->openBlock();
    w_->write(commented("EXIT", "the save key: the question now"));
    w_->closeBlock();
    w_->write("CASE esc_used");
    w_->openBlock();
    w_->write(escLeaves ? commented("zm_screen = 0", "Esc leaves the record")
                        : commented("zm_screen = zm_screen - 1", "Esc: back a screen"));
    w_->write("zm_last = .t.");
    w_->closeBlock();
    w_->write("CASE pgup_used");
    w_->openBlock();
    w_->write("zm_last = .f.");
    w_->write(commented("zm_screen = MAX(zm_screen - 1, 1)", "PgUp: the screen before, from its top"));
    w_->closeBlock();
    w_->write("CASE exit_req");
    w_->openBlock();
    w_->write("zm_last = .t.");
    w_->write(commented("zm_screen = zm_screen - 1", "Up past the first field"));
    w_->closeBlock();
    w_->write("OTHERWISE");
    w_->openBlock();
    w_->write("zm_last = .f.");
    w_->write(commented("zm_screen = zm_screen + 1", "on to the next screen"));
    w_->closeBlock();
    w_->writeEndcase();
    loopEnd();
  }

  // A screen without input waits for a key: zm_where 1 on, -1 back, 0 out.
  void waitAtScreen(const std::string& guidance = "PgDn or Return: next screen  PgUp: the screen before  Esc: back") {
    w_->write("zm_where = 0");
    w_->write("DO zm_wait WITH " + quotedText(guidance) + ", zm_where");
  }

  void maintenance() {
    const cforge::DeclaredFile* f = firstFile();
    if (!f || !has(screen("read_", 1))) return;
    const bool keys = f->accessCode == 1;
    const std::string about = f->description.empty() ? f->name : f->description;
    w_->write(commented("skip_on = .t.", "PgDn and PgUp leave a screen"));
    loopStart();
    release(*f);
    blankAll();
    call(screen("scr_", 1), "Screen text");
    blankScreen(1);
    if (keys) {
      guide(quotedText("Key of " + about), "Esc ends", false);
      w_->write("STORE .f. TO exit_req, skip_req");
      call(screen("read_", 1), "Key fields", " WITH .f., 'B'");
      exitWhenLeft();
      seek(*f);
      backToAnEmptyKey();
      w_->write("IF seek_stat = 3");
      w_->openBlock();
      w_->write(commented("LOOP", "in use by another user: left"));
      w_->writeEndif();
      w_->write(commented("zm_new = seek_stat <> 0", "no record of that key: a new one"));
      callWhenWritten(screen("say_", 1), "Show the record");
      guide("IIF(zm_new, " + quotedText("New record in " + about) + ", " + quotedText("Amending " + about) + ")",
            saveKeyName() + " save" + screenKeys() + "  Esc leaves the record", true);
      recordScreens(true, true);
      w_->write("IF zm_screen < 1");
      w_->openBlock();
      w_->write(commented("LOOP", "the record left"));
      w_->writeEndif();
    } else {
      w_->write("zm_new = .t.");
      guide(quotedText("New record in " + about), saveKeyName() + " save" + screenKeys() + "  Esc ends", true);
      recordScreens(false, true);
      w_->write("IF zm_screen < 1");
      w_->openBlock();
      w_->write("EXIT");
      w_->writeEndif();
    }
    guide("''", "", false);
    // A key refused on saving keeps the record on the screen: asked again.
    w_->write("zm_keep = .t.");
    w_->write("DO WHILE zm_keep");
    w_->openBlock();
    w_->write("zm_keep = .f.");
    ask("S to save, D to delete, any other key to leave the record ");
    w_->write("DO CASE");
    w_->openBlock();
    w_->write("CASE zm_answer = 'S'");
    w_->openBlock();
    saveStatements([&] { save(*f, "zm_new"); });
    w_->closeBlock();
    w_->write("CASE zm_answer = 'D' .AND. .NOT. zm_new");
    w_->openBlock();
    removeRecord(*f);
    w_->closeBlock();
    w_->writeEndcase();
    loopEnd();
    loopEnd();
  }

  // The key of the first file when screen 1 lets it be typed, else every
  // record of the file in turn: a display always has a way out.
  void display() {
    const cforge::DeclaredFile* f = firstFile();
    if (!f || c_.request.screenCount() == 0) return;  // nothing to show
    if (keyCanBeTyped(*f)) displayByKey(*f);
    else displayEveryRecord(*f);
  }

  // True when the get procedure of screen 1 takes a field of the first
  // file's key: an input field of the screen's main part.
  bool keyCanBeTyped(const cforge::DeclaredFile& f) const {
    if (!has(screen("read_", 1)) || c_.definitions.files.empty()) return false;
    std::string index, seek;
    std::vector<std::string> keyVariables;
    keyExpressions(keyConstruction(f, c_.definitions.files[0], keyNumber(f)), c_.settings.fieldDelimiter, index,
                   seek, &keyVariables);
    for (const ScreenField& field : readScreenFields(c_, 1))
      for (const std::string& variable : keyVariables)
        if (field.input && !field.list && field.seekVariable() == variable) return true;
    return false;
  }

  // The key, the record shown at once (screen 1 and its list), then the
  // other screens in turn: PgDn or Return on, PgUp back, Esc (or any other
  // key, which is kept for the key) back to the key; a list screen's list
  // goes on when it ends. The record stays shown while the next key is
  // typed.
  void displayByKey(const cforge::DeclaredFile& f) {
    const int count = c_.request.screenCount();
    const std::string about = f.description.empty() ? f.name : f.description;
    blankAll();
    call(screen("scr_", 1), "Screen text");
    blankScreen(1);
    loopStart();
    guide(quotedText("Key of " + about), "Esc ends", false);
    w_->write("STORE .f. TO exit_req, skip_req");
    call(screen("read_", 1), "Key", " WITH .f.");
    exitWhenLeft();
    seek(f);
    backToAnEmptyKey();
    w_->write("IF seek_stat <> 0");
    w_->openBlock();
    w_->write("msg_line2 = std_text[2] + ' " + f.description + "'");
    w_->write("DO prt_err");
    blankAll();
    w_->write("LOOP");
    w_->writeEndif();
    callWhenWritten(screen("say_", 1), "Show screen " + c_.request.screens[0].name);
    callWhenWritten(screen("list_", 1), "List of screen " + c_.request.screens[0].name);
    if (count > 1) {
      w_->write("zm_screen = 2");
      w_->write("DO WHILE zm_screen >= 2 .AND. zm_screen <= " + std::to_string(count));
      w_->openBlock();
      w_->write("DO CASE");
      w_->openBlock();
      for (int n = 2; n <= count; ++n) {
        const std::string& name = c_.request.screens[n - 1].name;
        w_->write("CASE zm_screen = " + std::to_string(n));
        w_->openBlock();
        call(screen("scr_", n), "Screen text");
        callWhenWritten(screen("say_", n), "Show screen " + name);
        if (has(screen("list_", n))) {
          call(screen("list_", n), "List of screen " + name);
          w_->write(commented("zm_where = 1", "the list ended: on"));
        } else {
          waitAtScreen();
        }
        w_->closeBlock();
      }
      w_->writeEndcase();
      w_->write("zm_screen = " + c_.request.conditionalFunctionName + " (zm_where = 0, 0, zm_screen + zm_where)");
      loopEnd();
      call(screen("scr_", 1), "Screen text");
      callWhenWritten(screen("say_", 1), "The record at its key again");
    }
    loopEnd();
  }

  // Every record of the first file in the order of its key (when the
  // program opens that index), from the first; Esc at a screen, or the
  // end of the file, leaves.
  void displayEveryRecord(const cforge::DeclaredFile& f) {
    const int key = opensIndex(f, keyNumber(f)) ? keyNumber(f) : 0;
    move(f, key, "'RF'", "First record of " + f.name);
    w_->write("IF seek_stat <> 0");
    w_->openBlock();
    w_->write("msg_line2 = std_text[2] + ' " + f.description + "'");
    w_->write("DO prt_err");
    w_->writeEndif();
    w_->write("DO WHILE seek_stat = 0");
    w_->openBlock();
    call(screen("scr_", 1), "Screen text");
    showScreens("EXIT", true);
    move(f, key, "'RN'", "Next record of " + f.name);
    loopEnd();
  }

  // Every screen shown in turn, its list too, each until a key is pressed;
  // Esc runs `onEscape` (also after the last screen when `afterLast`).
  void showScreens(const char* onEscape, bool afterLast) {
    const int count = c_.request.screenCount();
    for (int n = 1; n <= count; ++n) {
      if (n > 1) call(screen("scr_", n), "Screen text");
      callWhenWritten(screen("say_", n), "Show screen " + c_.request.screens[n - 1].name);
      callWhenWritten(screen("list_", n), "List of screen " + c_.request.screens[n - 1].name);
      waitAtScreen(n < count ? "PgDn or Return: next screen  Esc: the end"
                             : "PgDn or Return: the next record  Esc: the end");
      if (n < count || afterLast) {
        w_->write("IF zm_where = 0");
        w_->openBlock();
        w_->write(commented(onEscape, "Esc"));
        w_->writeEndif();
      }
    }
  }

  bool opensIndex(const cforge::DeclaredFile& f, int number) const {
    return number >= 1 && number <= cforge::kKeysPerFile && f.keyOpen[number - 1] == "Y";
  }
  // A record of the first file by its position: 'RF' first, 'RN' next.
  void move(const cforge::DeclaredFile& f, int key, const std::string& mode, const std::string& comment) {
    const std::string with = std::to_string(key) + ", " + mode;
    w_->write(commented(c_.clipper() ? "DO " + c_.fileProcedure(f.name, "_s") + " WITH " + with
                                     : "DO " + c_.request.fileProcedurePrefix + "seekrec WITH '" + f.name + "', " +
                                           with,
                        comment));
  }

  // The screens in order; the cursor keys past a screen's first field go
  // back to the screen before. zm_screen is 0 when the first is left.
  void screens() {
    const int count = c_.request.screenCount();
    w_->write("zm_screen = 1");
    w_->write("zm_last = .f.");
    w_->write("DO WHILE zm_screen >= 1 .AND. zm_screen <= " + std::to_string(count));
    w_->openBlock();
    w_->write("exit_req = .f.");
    w_->write("DO CASE");
    w_->openBlock();
    for (int n = 1; n <= count; ++n) {
      w_->write("CASE zm_screen = " + std::to_string(n));
      w_->openBlock();
      call(screen("scr_", n), "Screen text");
      callWhenWritten(screen("say_", n), "Show screen " + c_.request.screens[n - 1].name);
      callWhenWritten(screen("read_", n), "Get screen " + c_.request.screens[n - 1].name, " WITH zm_last");
      w_->closeBlock();
    }
    w_->writeEndcase();
    w_->write("zm_last = exit_req");
    w_->write("zm_screen = " + c_.request.conditionalFunctionName + " (exit_req, zm_screen - 1, zm_screen + 1)");
    loopEnd();
  }

  // A file the entry writes is new unless its key search found a record:
  // the entry starts with no record in hand.
  void noRecordInHand(size_t i) {
    const cforge::DeclaredFile& f = c_.request.files[i];
    w_->write(commented("SELECT " + (c_.clipper() ? f.name : std::to_string(i + 1)),
                        "no record of " + f.name + " in hand"));
    w_->write("GO BOTTOM");
    w_->write("SKIP");
  }
  bool written(const cforge::DeclaredFile& f) const { return !f.name.empty() && (f.type == "U" || f.type == "N"); }

  // ".NOT. (<the first file's key empty>)", or "" when it has no key.
  std::string firstKeyTyped() const {
    const cforge::DeclaredFile* f = firstFile();
    if (!f || c_.definitions.files.empty()) return "";
    std::string index, seek;
    std::vector<std::string> variables;
    keyExpressions(keyConstruction(*f, c_.definitions.files[0], keyNumber(*f)), c_.settings.fieldDelimiter, index,
                   seek, &variables);
    const std::string empty = emptyKeyTest(variables);
    return empty.empty() ? "" : ".NOT. (" + empty + ")";
  }

  void severalFiles() {
    // Without screens nothing is entered: no question, the program ends.
    if (c_.request.screenCount() == 0) return;
    const std::string about =
        firstFile() && !firstFile()->description.empty() ? firstFile()->description : std::string("the files");
    w_->write(commented("skip_on = .t.", "PgDn and PgUp leave a screen"));
    loopStart();
    // A key refused on saving keeps the entry: its screens again as typed.
    w_->write("IF .NOT. zm_keep");
    w_->openBlock();
    for (const cforge::DeclaredFile& f : c_.request.files)
      if (written(f)) release(f);
    blankAll();
    for (size_t i = 0; i < c_.request.files.size(); ++i)
      if (c_.request.files[i].type == "U" && written(c_.request.files[i])) noRecordInHand(i);
    w_->writeEndif();
    w_->write("zm_keep = .f.");
    guide(quotedText("Entry in " + about), saveKeyName() + " save" + screenKeys() + "  Esc goes back", true);
    recordScreens(false, false);
    w_->write("IF zm_screen < 1");
    w_->openBlock();
    // Esc in the middle of an entry leaves the entry; with nothing typed
    // (the first file's key empty) it ends the program.
    const std::string typed = firstKeyTyped();
    if (!typed.empty()) {
      w_->write("IF esc_used .AND. " + typed);
      w_->openBlock();
      w_->write(commented("LOOP", "the entry left"));
      w_->writeEndif();
    }
    w_->write("EXIT");
    w_->writeEndif();
    guide("''", "", false);
    ask("S to save, any other key to leave the entry ");
    w_->write("IF zm_answer = 'S'");
    w_->openBlock();
    saveStatements([&] {
      for (size_t i = 0; i < c_.request.files.size(); ++i) {
        const cforge::DeclaredFile& f = c_.request.files[i];
        if (!written(f)) continue;
        // After a refused key nothing more is written: the entry is kept.
        w_->write("IF .NOT. zm_keep");
        w_->openBlock();
        if (f.type == "N") {
          save(f, ".t.");
        } else {
          // A key not on file was taken as a new record: none in hand.
          w_->write("SELECT " + (c_.clipper() ? f.name : std::to_string(i + 1)));
          w_->write("zm_new = EOF()");
          save(f, "zm_new");
        }
        w_->writeEndif();
      }
    });
    w_->writeEndif();
    loopEnd();
  }

  void ranges() {
    callWhenWritten("br_stmt", "Statements before ranges");
    screens();
    w_->write("IF zm_screen >= 1");
    w_->openBlock();
    callWhenWritten("ar_stmt", "Statements after ranges");
    if (!c_.request.reportName.empty()) call("report", "Report " + c_.request.reportName);
    w_->writeEndif();
  }

  void screenSequence() {
    // Without screens the statements run once: no screen to leave.
    if (c_.request.screenCount() == 0) {
      callWhenWritten("bms_stmt", "Statements before screens");
      callWhenWritten("ams_stmt", "Statements after screens");
      return;
    }
    loopStart();
    callWhenWritten("bms_stmt", "Statements before screens");
    screens();
    callWhenWritten("ams_stmt", "Statements after screens");
    w_->write("IF zm_screen < 1");
    w_->openBlock();
    w_->write("EXIT");
    w_->writeEndif();
    loopEnd();
  }

  BuildContext& c_;
  StepWriter w_;
};

}  // namespace

void writeBatchLogic(BuildContext& c) {
  const int first = nextFreeNumber(c.sourcePath, kBatchLogicFirst, kScreensFirst);
  BatchLogic logic(c, first);
  const bool own = c.sectionWritten(11);
  if (!own) logic.defaultLogic();
  // Type 6 Clipper: CFORGE ends the batch logic with the finish and the end
  // of the sequence itself.
  logic.entryEnd(c.request.programType == 6 && c.clipper());
}

}  // namespace zelmir::builder
