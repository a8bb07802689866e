// The file procedures the generated code calls, named with the file
// procedure prefix. Clipper has a set per declared file (<prefix><file>_u
// open, _s seek, _a write, _d delete, _r recall, _i blank, _b build index,
// _c close); FoxBASE has one of each for all files, with the file name as
// the first parameter (usefle, seekrec, apndrec, delrec, rcalrec, initfle,
// bldfle, closfle). The record moves between the file and the memory
// variables of its fields; an element n of an array field is the field
// NAMEn.
//
// seek_stat after each call: 0 done (found, read, written); 1 no record of
// that key; 2 no record there (end or start of the file, or no current
// record); 3 the record is in use by another user; 4 the file or that index
// is not open in this program; 5 no search made: the key is empty, every
// field of it empty for its type (search option Y, where the screens go
// back to the key without a message; and always for a reference or special
// file, whose fields are then blanked: its reference reads show blanks and
// say nothing); 6 nothing written: the file is set to no update (u_<file>,
// said on the prompt line); 7 not written: a unique key of the record is
// another record's ("Record already exists in"); 8 not deleted: records of
// another file refer to it (the message names that file); 9 not written:
// the disk has no room for the save (the message given).
//
// Records held: while l_<file> is on, a search that finds a record locks
// it (zm_hold: "Record in use by another user", retry or leave) and reads
// it under the lock; it stays locked until it is written, deleted, or the
// file's next search moves on. A write that stores a new key of a unique
// index checks the key and appends under the file's gate (zm_gate), so two
// users storing one key cannot both succeed. r_<file> and d_<file> are
// the record number and deleted mark after every search, write, delete
// and recall.
#include <functional>
#include <string>
#include <vector>

#include "builder/build_numbers.h"
#include "builder/index_keys.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"
#include "cforge/line_writer.h"
#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

using cforge::commented;

struct FileUse {
  const cforge::DeclaredFile* declared;
  const FileDefinition* definition;
  int area;  // FoxBASE: the work area, the file's place in the request
  std::vector<IndexUse> indexes;
  std::vector<IndexUse> uniqueKeys;  // order 0: an index the program does not open
};

// The unique keys of a file: those its "E" records mark "U", else those the
// request marks unique.
std::vector<IndexUse> uniqueKeysOf(const cforge::DeclaredFile& declared, const FileDefinition& definition,
                                   const std::vector<IndexUse>& opened, char delimiter) {
  std::vector<IndexUse> keys;
  for (int k = 1; k <= cforge::kKeysPerFile; ++k) {
    const dictionary::IndexRecord& record = definition.indexes[k - 1];
    const bool unique = record.construction.empty() ? declared.keyUniqueness[k - 1] == "U" : record.dupFlag == 'U';
    const std::string construction = keyConstruction(declared, definition, k);
    if (!unique || construction.empty()) continue;
    IndexUse key;
    for (const IndexUse& i : opened)
      if (i.number == k) key = i;
    if (key.number == 0) {
      key.number = k;
      keyExpressions(construction, delimiter, key.indexExpression, key.seekExpression, &key.keyVariables);
    }
    keys.push_back(key);
  }
  return keys;
}

std::string blankOf(const dictionary::FieldRecord& f) {
  if (f.type == "NU") return "0";
  if (f.type == "DA") return "CTOD('')";
  if (f.type == "LG") return ".f.";
  if (f.type == "MO") return "''";
  return "SPACE(" + std::to_string(f.width > 0 ? f.width : 1) + ")";
}

class FileProcedures {
 public:
  explicit FileProcedures(BuildContext& c) : c_(c), w_(c, kFileProceduresFirst) {}

  void run() {
    int area = 0;
    for (size_t i = 0; i < c_.request.files.size(); ++i) {
      ++area;
      const cforge::DeclaredFile& f = c_.request.files[i];
      if (f.name.empty()) continue;
      FileUse use{&f, &c_.definitions.files[i], area, {}, {}};
      if (!use.definition->defined)
        c_.faults.push_back("file " + f.name + " is declared in the program but the system does not define it");
      use.indexes = indexesOpened(f, *use.definition, c_.settings.fieldDelimiter, c_.clipper(), c_.faults);
      use.uniqueKeys = uniqueKeysOf(f, *use.definition, use.indexes, c_.settings.fieldDelimiter);
      files_.push_back(use);
    }
    if (c_.clipper()) {
      for (const FileUse& f : files_) clipperSet(f);
    } else {
      foxbase("usefle", "zm_file", "Open a file", [&](const FileUse& f) { open(f); });
      foxbase("seekrec", "zm_file, zm_key, zm_mode", "Search a file", [&](const FileUse& f) { seek(f); });
      foxbase("apndrec", "zm_file, zm_new", "Write a record", [&](const FileUse& f) { write(f); });
      foxbase("delrec", "zm_file", "Delete a record", [&](const FileUse& f) { mark(f, "DELETE"); });
      foxbase("rcalrec", "zm_file", "Recall a record", [&](const FileUse& f) { mark(f, "RECALL"); });
      foxbase("initfle", "zm_file", "Blank a record", [&](const FileUse& f) { blank(f); });
      foxbase("bldfle", "zm_file, zm_key", "Build an index", [&](const FileUse& f) { build(f); });
      foxbase("closfle", "zm_file", "Close a file", [&](const FileUse& f) { close(f); });
    }
  }

 private:
  std::string name(const FileUse& f) const { return f.declared->name; }

  void clipperSet(const FileUse& f) {
    const std::string about = " " + name(f) + " " + f.declared->description;
    clipper(f, "_u", "zm_excl, zm_keys", "Open file" + about, [&] { open(f); });
    clipper(f, "_s", "zm_key, zm_mode", "Search file" + about, [&] { seek(f); });
    clipper(f, "_a", "zm_new", "Write the record of" + about, [&] { write(f); });
    clipper(f, "_d", "", "Delete the record of" + about, [&] { mark(f, "DELETE"); });
    clipper(f, "_r", "", "Recall the record of" + about, [&] { mark(f, "RECALL"); });
    clipper(f, "_i", "", "Blank the record of" + about, [&] { blank(f); });
    clipper(f, "_b", "zm_key", "Build an index of" + about, [&] { build(f); });
    clipper(f, "_c", "", "Close file" + about, [&] { close(f); });
  }

  template <class Body>
  void clipper(const FileUse& f, const char* suffix, const std::string& parameters, const std::string& comment,
               Body body) {
    w_.procedureHeader("PROCEDURE " + c_.fileProcedure(name(f), suffix) + commented("", comment), parameters);
    body();
    w_.procedureEnd();
  }

  template <class Body>
  void foxbase(const char* procedure, const std::string& parameters, const std::string& comment, Body body) {
    w_.procedureHeader("PROCEDURE " + c_.request.fileProcedurePrefix + procedure + commented("", comment),
                       parameters);
    if (files_.empty()) {
      w_->write("seek_stat = 4");
      w_.procedureEnd();
      return;
    }
    w_->write("DO CASE");
    w_->openBlock();
    for (const FileUse& f : files_) {
      w_->write(commented("CASE zm_file = '" + name(f) + "'", f.declared->description));
      w_->openBlock();
      body(f);
      w_->closeBlock();
    }
    w_->write("OTHERWISE");
    w_->openBlock();
    w_->write(commented("seek_stat = 4", "not a file of this program"));
    w_->closeBlock();
    w_->writeEndcase();
    w_.procedureEnd();
  }

  // Selects the file's work area; seek_stat 4 and back when it is not open.
  void selectOpen(const FileUse& f) {
    if (c_.clipper()) {
      w_->write("IF SELECT('" + name(f) + "') = 0");
    } else {
      w_->write("SELECT " + std::to_string(f.area));
      w_->write("IF LEN(DBF()) = 0");
    }
    w_->openBlock();
    w_->write(commented("seek_stat = 4", "the file is not open"));
    w_->write("RETURN");
    w_->writeEndif();
    if (c_.clipper()) w_->write("SELECT " + name(f));
  }

  std::string indexList(const FileUse& f) const {
    std::string list;
    for (const IndexUse& i : f.indexes) list += (list.empty() ? "" : ", ") + i.fileName;
    return list;
  }

  // The file is used only whole and as the dictionary gives it: a file
  // that cannot be (missing, cut short, its memo file missing, held by
  // another program and not tried again, of another structure) ends the
  // program after one message, through ret_master. Each index is made to
  // fit the file before it is used.
  void open(const FileUse& f) {
    const std::string system = quoted(c_.request.systemName);
    if (c_.clipper()) {
      w_->write("IF SELECT('" + name(f) + "') > 0");
      w_->openBlock();
      w_->write(commented("SELECT " + name(f), "open already"));
      w_->write("RETURN");
      w_->writeEndif();
      w_->write("seek_stat = 0");
      failure("IF .NOT. zm_use('" + name(f) + "', zm_excl, '" + memoExtension(f) + "', " + system + ")",
              "whole, and not held by another program");
      for (const std::string& list : fieldLists(f))
        failure("IF .NOT. zm_fields('" + name(f) + "', " + quoted(list) + ", " + system + ")",
                "the fields of the dictionary");
      for (const IndexUse& i : f.indexes)
        failure("IF .NOT. zm_index('" + name(f) + "', '" + i.fileName + "', " + quoted(i.indexExpression) + ")",
                "Index " + std::to_string(i.number) + ", built again when it does not fit");
    } else {
      w_->write("SELECT " + std::to_string(f.area));
      w_->write("IF LEN(DBF()) > 0");
      w_->openBlock();
      w_->write(commented("RETURN", "open already"));
      w_->writeEndif();
      w_->write("seek_stat = 0");
      w_->write(commented("DO zm_use WITH '" + name(f) + "', '" + memoExtension(f) + "', " + system,
                          "whole, and not held by another program"));
      failure("IF seek_stat = 0", "");
      for (const std::string& list : fieldLists(f)) {
        w_->write(commented("DO zm_fields WITH '" + name(f) + "', " + quoted(list) + ", " + system,
                            "the fields of the dictionary"));
        failure("IF seek_stat = 0", "");
      }
      for (const IndexUse& i : f.indexes) {
        w_->write(commented("DO zm_index WITH '" + name(f) + "', '" + i.fileName + "', " + quoted(i.indexExpression) + ", .f.",
                            "Index " + std::to_string(i.number) + ", built again when it does not fit"));
        failure("IF seek_stat = 0", "");
      }
    }
    if (!f.indexes.empty()) w_->write("SET INDEX TO " + indexList(f));
  }

  // Clipper: `test` is a condition that fails; FoxBASE: the file procedure
  // left seek_stat 0 unless it failed. Either way a failure ends the
  // program: seek_stat 4, ret_master set.
  void failure(const std::string& test, const std::string& comment) {
    const bool fox = !c_.clipper();
    w_->write(fox ? "IF seek_stat <> 0" : commented(test, comment));
    w_->openBlock();
    if (!fox) {
      w_->write("seek_stat = 4");
      // The end is a failure to whoever started the program, not a success.
      w_->write(commented("ERRORLEVEL(1)", "ends with status 1"));
    }
    w_->write(commented("ret_master = .t.", "the program cannot go on: it ends"));
    w_->write("RETURN");
    w_->writeEndif();
  }

  // The extension of the file's memo file, or "" when it has no memo field.
  static std::string memoExtension(const FileUse& f) {
    for (const dictionary::FieldRecord& field : f.definition->fields)
      if (field.type == "MO") return "DBT";
    return "";
  }

  // The fields as the database file holds them, "NAME T W D" each, ";"
  // between them: what the open procedure checks the file against. In
  // lists of at most kFieldListLength characters, so that no line of the
  // program grows beyond what an xBase compiler takes.
  static constexpr size_t kFieldListLength = 120;
  std::vector<std::string> fieldLists(const FileUse& f) {
    std::vector<std::string> lists;
    std::string list;
    forEachField(f, [&](const std::string&, const std::string& field, const dictionary::FieldRecord& d) {
      std::string shape;
      if (d.type == "NU") {
        shape = "N " + std::to_string(d.width) + " " + std::to_string(d.decimals);
      } else if (d.type == "DA" || d.type == "LG" || d.type == "MO") {
        shape = d.type == "DA" ? "D 8 0" : d.type == "LG" ? "L 1 0" : "M 10 0";
      } else {
        shape = "C " + std::to_string(d.width) + " 0";
      }
      const std::string item = field + " " + shape;
      if (!list.empty() && list.size() + 1 + item.size() > kFieldListLength) {
        lists.push_back(list);
        list.clear();
      }
      list += (list.empty() ? "" : ";") + item;
    });
    if (!list.empty()) lists.push_back(list);
    return lists;
  }

  // A text constant of xBase code: in single quotes, else double quotes,
  // else brackets, whichever the text does not hold.
  static std::string quoted(const std::string& text) {
    if (text.find('\'') == std::string::npos) return "'" + text + "'";
    if (text.find('"') == std::string::npos) return "\"" + text + "\"";
    return "[" + text + "]";
  }

  // A reference or special file: the one the screens' reference reads read.
  static bool isReference(const FileUse& f) { return f.declared->type == "R" || f.declared->type == "S"; }
  // An empty key is not searched with search option Y, and never in a
  // reference read: a field that refers to nothing shows blanks, with no
  // message.
  bool emptyKeyTested(const FileUse& f) const { return c_.request.searchOption == "Y" || isReference(f); }

  // Sets the index order of zm_key (0: the current record, no order).
  void order(const FileUse& f) {
    byIndex(f, true, [](const IndexUse& i) { return "SET ORDER TO " + std::to_string(i.order); });
  }

  // DO CASE over zm_key: a branch per index the file opens with its line,
  // and seek_stat 4 for any other (with recordInHand, key 0 does nothing).
  void byIndex(const FileUse& f, bool recordInHand, const std::function<std::string(const IndexUse&)>& line) {
    w_->write("DO CASE");
    w_->openBlock();
    if (recordInHand) w_->write(commented("CASE zm_key = 0", "the record in hand"));
    for (const IndexUse& i : f.indexes) {
      w_->write("CASE zm_key = " + std::to_string(i.number));
      w_->openBlock();
      w_->write(line(i));
      w_->closeBlock();
    }
    w_->write("OTHERWISE");
    w_->openBlock();
    w_->write(commented("seek_stat = 4", "an index the program does not open"));
    w_->write("RETURN");
    w_->closeBlock();
    w_->writeEndcase();
  }

  // The file words' variables of the file: "r_CUST".
  std::string word(const char* letter, const FileUse& f) const { return std::string(letter) + name(f); }

  // The record number and deleted mark of the record in hand.
  void fileWords(const FileUse& f) {
    w_->write(word("r_", f) + " = RECNO()");
    w_->write(word("d_", f) + " = DELETED()");
  }

  // The file set to no update: nothing written, and the prompt line says so.
  void noUpdate(const FileUse& f) {
    w_->write("IF " + word("u_", f));
    w_->openBlock();
    w_->write(commented("DO zm_noupd WITH " + quotedText(f.declared->description), "nothing written, and said"));
    w_->write("seek_stat = 6");
    w_->write("RETURN");
    w_->writeEndif();
  }

  void seek(const FileUse& f) {
    w_->write("seek_stat = 0");
    selectOpen(f);
    w_->write(commented("UNLOCK", "the record held before is left"));
    order(f);
    w_->write("DO CASE");
    w_->openBlock();
    w_->write(commented("CASE zm_mode = 'RG'", "the record of the key"));
    w_->openBlock();
    w_->write("DO CASE");
    w_->openBlock();
    for (const IndexUse& i : f.indexes) {
      w_->write("CASE zm_key = " + std::to_string(i.number));
      w_->openBlock();
      if (emptyKeyTested(f) && !i.keyVariables.empty()) {
        w_->write("IF " + emptyKeyTest(i.keyVariables));
        w_->openBlock();
        w_->write(commented("seek_stat = 5", "no key: no search"));
        if (isReference(f))
          w_->write(commented(c_.clipper() ? "DO " + c_.fileProcedure(name(f), "_i")
                                           : "DO " + c_.request.fileProcedurePrefix + "initfle WITH '" + name(f) + "'",
                              "nothing referred to: its fields blank"));
        w_->write("RETURN");
        w_->writeEndif();
      }
      w_->write("SEEK " + i.seekExpression);
      w_->closeBlock();
    }
    w_->writeEndcase();
    w_->write("IF .NOT. FOUND()");
    w_->openBlock();
    w_->write("seek_stat = 1");
    w_->writeEndif();
    w_->closeBlock();
    const std::pair<const char*, const char*> moves[] = {
        {"'RF'", "GO TOP"}, {"'RL'", "GO BOTTOM"}, {"'RN'", "SKIP"}, {"'RP'", "SKIP -1"}, {"'RR'", "GOTO RECNO()"}};
    for (const auto& [mode, move] : moves) {
      w_->write(std::string("CASE zm_mode = ") + mode);
      w_->openBlock();
      w_->write(move);
      if (std::string(mode) == "'RP'") {
        w_->write("IF BOF()");
        w_->openBlock();
        w_->write("seek_stat = 2");
        w_->writeEndif();
      }
      w_->closeBlock();
    }
    w_->writeEndcase();
    w_->write("IF seek_stat = 0 .AND. EOF()");
    w_->openBlock();
    w_->write(commented("seek_stat = 2", "no record there"));
    w_->writeEndif();
    w_->write("IF seek_stat = 0 .AND. " + word("l_", f));
    w_->openBlock();
    w_->write(commented("DO zm_hold", "held while it is edited: read under the lock"));
    w_->writeEndif();
    w_->write("IF seek_stat = 0");
    w_->openBlock();
    forEachField(f, [&](const std::string& variable, const std::string& field, const dictionary::FieldRecord&) {
      w_->write(variable + " = " + name(f) + "->" + field);
    });
    w_->writeEndif();
    fileWords(f);
  }

  // Calls each(variable, field, definition) for every field, and for every
  // element of an array field.
  template <class Each>
  void forEachField(const FileUse& f, Each each) {
    for (const dictionary::FieldRecord& field : f.definition->fields) {
      if (!isPlainName(field.name)) continue;
      if (field.array == 'Y' && field.elements > 0) {
        for (int e = 1; e <= field.elements; ++e)
          each(field.name + "[" + std::to_string(e) + "]", field.name + std::to_string(e), field);
      } else {
        each("M->" + field.name, field.name, field);
      }
    }
  }

  void write(const FileUse& f) {
    w_->write("seek_stat = 0");
    selectOpen(f);
    noUpdate(f);
    roomForTheSave(f);
    w_->write("IF .NOT. zm_new");
    w_->openBlock();
    holdCurrent();
    w_->writeEndif();
    const bool gated = !f.uniqueKeys.empty();
    if (gated) uniqueCheck(f);
    w_->write("IF zm_new");
    w_->openBlock();
    w_->write("APPEND BLANK");
    if (c_.clipper()) {
      w_->write("IF NETERR()");
      w_->openBlock();
      w_->write(commented("seek_stat = 3", "the file is locked by another user"));
      if (gated) gate(f, false);
      w_->write("RETURN");
      w_->writeEndif();
    }
    w_->writeEndif();
    // Only what differs is replaced: a field the user passed through keeps
    // its stored bytes (a blank number stays blank, a memo keeps its block).
    forEachField(f, [&](const std::string& variable, const std::string& field, const dictionary::FieldRecord& d) {
      w_->write("IF " + changed(field, variable, d));
      w_->openBlock();
      w_->write("REPLACE " + field + " WITH " + variable);
      w_->writeEndif();
    });
    if (c_.clipper()) {
      w_->write(commented("COMMIT", "the record is on disk"));
      w_->write("IF zm_new");
      w_->openBlock();
      w_->write(commented("zm_eof_mark()", "the file ends as dBASE ends it"));
      w_->writeEndif();
    }
    if (gated) gate(f, false);
    w_->write(commented("UNLOCK", "saved: no longer held"));
    fileWords(f);
  }

  // A save the disk has no room for is not begun, so that the record stays
  // as it was: seek_stat 9, the message given.
  void roomForTheSave(const FileUse& f) {
    std::string bytes = "RECSIZE()";
    forEachField(f, [&](const std::string& variable, const std::string&, const dictionary::FieldRecord& d) {
      if (d.type == "MO") bytes += " + LEN(" + variable + ")";
    });
    if (c_.clipper()) {
      w_->write(commented("IF .NOT. zm_room(" + bytes + ")", "room on the disk for the save"));
    } else {
      w_->write("PRIVATE zm_ok");
      w_->write(commented("DO zm_room WITH " + bytes + ", zm_ok", "room on the disk for the save"));
      w_->write("IF .NOT. zm_ok");
    }
    w_->openBlock();
    w_->write(commented("seek_stat = 9", "nothing written: the disk is full"));
    w_->write("RETURN");
    w_->writeEndif();
  }

  // The test that the variable differs from the field. Text is compared
  // at the field's width and a memo at its length too, so that a shorter
  // value is no match whatever SET EXACT says.
  std::string changed(const std::string& field, const std::string& variable, const dictionary::FieldRecord& d) const {
    if (d.type == "NU" || d.type == "DA") return field + " <> " + variable;
    if (d.type == "LG") return "(" + field + " .AND. .NOT. " + variable + ") .OR. (" + variable + " .AND. .NOT. " + field + ")";
    if (d.type == "MO") return "LEN(" + field + ") <> LEN(" + variable + ") .OR. " + field + " <> " + variable;
    const std::string width = std::to_string(d.width > 0 ? d.width : 1);
    return field + " <> LEFT(" + variable + " + SPACE(" + width + "), " + width + ")";
  }

  // Takes (.t.) or gives back (.f.) the file's gate; the result in zm_ok.
  void gate(const FileUse& f, bool take) {
    if (take) {
      w_->write(commented("DO zm_gate WITH '" + name(f) + "', .t., zm_ok", "one user at a time checks and stores"));
    } else {
      w_->write("IF zm_check");
      w_->openBlock();
      w_->write("DO zm_gate WITH '" + name(f) + "', .f., zm_ok");
      w_->writeEndif();
    }
  }

  // A new record, or a changed key of a unique index: refused (seek_stat 7,
  // "Record already exists in") when another live record has that key. The
  // check and the store that follows it stand under the file's gate; the
  // record in hand and the index order are kept.
  void uniqueCheck(const FileUse& f) {
    w_->write("PRIVATE zm_check, zm_ok, zm_rec, zm_order");
    std::string changed = "zm_new";
    for (const IndexUse& k : f.uniqueKeys) changed += " .OR. " + k.indexExpression + " <> " + k.seekExpression;
    w_->write(commented("zm_check = " + changed, "a key to check"));
    w_->write("IF zm_check");
    w_->openBlock();
    gate(f, true);
    w_->write("IF .NOT. zm_ok");
    w_->openBlock();
    w_->write(commented("seek_stat = 3", "the gate stays busy: the user left"));
    w_->write("RETURN");
    w_->writeEndif();
    w_->write(commented("zm_rec = IIF(zm_new, 0, RECNO())", "the record in hand, 0 for a new one"));
    keepOrder(f);
    for (const IndexUse& k : f.uniqueKeys) {
      const std::string test = "IF zm_new .OR. " + k.indexExpression + " <> " + k.seekExpression;
      if (k.order > 0) {
        w_->write(test);
        w_->openBlock();
        w_->write("SET ORDER TO " + std::to_string(k.order));
        w_->write("SEEK " + k.seekExpression);
        w_->write("IF FOUND() .AND. RECNO() <> zm_rec");
      } else {
        w_->write(test);
        w_->openBlock();
        w_->write(commented("LOCATE FOR " + k.indexExpression + " = " + k.seekExpression + " .AND. RECNO() <> zm_rec",
                            "key " + std::to_string(k.number) + ": no index open"));
        w_->write("IF FOUND()");
      }
      w_->openBlock();
      w_->write(commented("seek_stat = 7", "key " + std::to_string(k.number) + " is another record's"));
      w_->writeEndif();
      w_->write("IF zm_rec > 0");
      w_->openBlock();
      w_->write(commented("GOTO zm_rec", "back to the record in hand"));
      w_->writeEndif();
      w_->writeEndif();
    }
    restoreOrder(f);
    w_->write("IF seek_stat = 7");
    w_->openBlock();
    gate(f, false);
    w_->write("msg_line2 = std_text[1] + ' ' + " + quotedText(f.declared->description));
    w_->write("DO prt_err");
    w_->write("RETURN");
    w_->writeEndif();
    w_->writeEndif();
  }

  // The index order in control, kept in zm_order (FoxBASE tells it by its
  // key expression) and set back afterwards.
  void keepOrder(const FileUse& f) {
    if (c_.clipper()) {
      w_->write("zm_order = INDEXORD()");
      return;
    }
    w_->write("zm_order = 0");
    if (f.indexes.empty()) return;
    w_->write("DO CASE");
    w_->openBlock();
    for (const IndexUse& i : f.indexes) {
      w_->write("CASE UPPER(KEY()) = " + quotedText(cforge::upperCase(i.indexExpression)));
      w_->openBlock();
      w_->write("zm_order = " + std::to_string(i.order));
      w_->closeBlock();
    }
    w_->writeEndcase();
  }
  void restoreOrder(const FileUse& f) {
    if (f.indexes.empty()) return;
    w_->write("SET ORDER TO zm_order");
  }

  // The current record held for this user, else seek_stat 2 (none) or 3
  // (in use, and the user left).
  void holdCurrent() {
    w_->write("IF EOF()");
    w_->openBlock();
    w_->write(commented("seek_stat = 2", "no record in hand"));
    w_->write("RETURN");
    w_->writeEndif();
    w_->write(commented("DO zm_hold", "held already, else locked now"));
    w_->write("IF seek_stat = 3");
    w_->openBlock();
    w_->write(commented("RETURN", "in use by another user"));
    w_->writeEndif();
  }

  void mark(const FileUse& f, const char* command) {
    w_->write("seek_stat = 0");
    selectOpen(f);
    noUpdate(f);
    holdCurrent();
    if (std::string(command) == "DELETE") referencesKept(f);
    w_->write(command);
    if (c_.clipper()) w_->write("COMMIT");
    w_->write("UNLOCK");
    fileWords(f);
  }

  // A record that live records of another file refer to is not deleted:
  // seek_stat 8, and the message names the file. Clipper opens the other
  // file a second time; FoxBASE reads it in its own work area when the
  // program has it open, else in the last work area.
  void referencesKept(const FileUse& f) {
    bool first = true;
    for (const FileReference& r : c_.references) {
      if (r.referred != cforge::upperCase(name(f))) continue;
      if (first) w_->write(c_.clipper() ? "PRIVATE zm_refs, zm_area" : "PRIVATE zm_refs, zm_area, zm_rec, zm_sel");
      first = false;
      std::string condition;
      for (const std::string& field : r.fields)
        condition += (condition.empty() ? "" : " .AND. ") + field + " = " + name(f) + "->" + field;
      const std::string dbf = r.referring + ".DBF";
      w_->write(commented("zm_refs = .f.", "records of " + r.referring + " refer to it?"));
      w_->write("zm_area = SELECT()");
      if (c_.clipper()) {
        w_->write("IF FILE('" + dbf + "')");
        w_->openBlock();
        w_->write("SELECT 0");
        w_->write("USE " + dbf + " ALIAS zm_refer SHARED");
        w_->write("IF NETERR()");
        w_->openBlock();
        w_->write(commented("zm_refs = .t.", "it cannot be read: kept"));
        w_->writeElse();
        w_->write("LOCATE FOR " + condition);
        w_->write("zm_refs = FOUND()");
        w_->write("USE");
        w_->writeEndif();
        w_->writeEndif();
        w_->write("SELECT (zm_area)");
      } else {
        int area = 0;
        for (const FileUse& other : files_)
          if (cforge::upperCase(name(other)) == r.referring) area = other.area;
        if (area > 0) {
          w_->write("SELECT " + std::to_string(area));
          w_->write("IF LEN(DBF()) > 0");
          w_->openBlock();
          w_->write("zm_rec = RECNO()");
          w_->write("LOCATE FOR " + condition);
          w_->write("zm_refs = FOUND()");
          w_->write("IF zm_rec <= RECCOUNT()");
          w_->openBlock();
          w_->write(commented("GOTO zm_rec", "its record as it was"));
          w_->writeElse();
          w_->write("GO BOTTOM");
          w_->write(commented("SKIP", "at the end, as it was"));
          w_->writeEndif();
          w_->writeEndif();
        } else {
          w_->write("IF FILE('" + dbf + "')");
          w_->openBlock();
          w_->write("SELECT 10");
          w_->write("USE " + dbf);
          w_->write("LOCATE FOR " + condition);
          w_->write("zm_refs = FOUND()");
          w_->write("USE");
          w_->writeEndif();
        }
        w_->write("zm_sel = LTRIM(STR(zm_area))");
        w_->write("SELECT &zm_sel");
      }
      w_->write("IF zm_refs");
      w_->openBlock();
      w_->write("msg_line2 = " + quotedText("Not deleted: records of " + r.description + " (" + r.referring +
                                            ") refer to it"));
      w_->write("DO prt_err");
      w_->write(commented("seek_stat = 8", "referred to: kept"));
      w_->write("UNLOCK");
      w_->write("RETURN");
      w_->writeEndif();
    }
  }

  void blank(const FileUse& f) {
    forEachField(f, [&](const std::string& variable, const std::string&, const dictionary::FieldRecord& field) {
      w_->write(variable + " = " + blankOf(field));
    });
    if (f.definition->fields.empty()) w_->write(commented("seek_stat = 0", "a file without fields"));
  }

  void build(const FileUse& f) {
    w_->write("seek_stat = 0");
    selectOpen(f);
    // Built again while the program has the file to itself; seek_stat 4
    // when the user leaves instead of waiting for the others.
    byIndex(f, false, [&](const IndexUse& i) {
      const std::string args = "'" + name(f) + "', '" + i.fileName + "', " + quoted(i.indexExpression) + ", .t.";
      return c_.clipper() ? "seek_stat = IIF(zm_index(" + args + "), 0, 4)" : "DO zm_index WITH " + args;
    });
    if (!f.indexes.empty()) w_->write("SET INDEX TO " + indexList(f));
  }

  void close(const FileUse& f) {
    if (c_.clipper()) {
      w_->write("IF SELECT('" + name(f) + "') > 0");
      w_->openBlock();
      w_->write("SELECT " + name(f));
      w_->write("USE");
      w_->writeEndif();
    } else {
      w_->write("SELECT " + std::to_string(f.area));
      w_->write("USE");
    }
  }

  BuildContext& c_;
  StepWriter w_;
  std::vector<FileUse> files_;
};

}  // namespace

void writeFileProcedures(BuildContext& c) { FileProcedures(c).run(); }

}  // namespace zelmir::builder
