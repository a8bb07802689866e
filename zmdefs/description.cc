#include "zmdefs/description.h"
#include "zmdefs/kept_statements.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "cforge/member_names.h"
#include "cforge/request_json.h"
#include "dictionary/definition_rules.h"
#include "dictionary/statement_keys.h"
#include "zmdefs/drawn_screen.h"
#include "zmdefs/program.h"
#include "zmdefs/reader.h"

namespace zelmir::tools {

using nlohmann::json;

namespace {

using Reader = DescriptionReader;

const std::set<std::string> kFieldTypes = {"AN", "NA", "AO", "NU", "DA", "CA", "LG", "MO"};

void readType(Reader& r, const std::string& path, const std::string& type) {
  if (r.ok() && !kFieldTypes.count(type))
    r.fail(Reader::at(path, "type"), "must be AN, NA, AO, NU, DA, CA, LG or MO");
}

// A name of the system file: the rules DICTMT applies as it is typed.
void checkSystemName(Reader& r, const std::string& path, const std::string& name) {
  if (!r.ok()) return;
  const std::string why = dictionary::checkName(name, 10);
  if (!why.empty()) r.fail(Reader::at(path, "name"), why);
}

void readSystem(Reader& r, const json& s, const DefinitionContext& context, SystemDescription& out) {
  const std::string path = "system";
  out.name = r.name(s, path, "name", 8);
  for (char c : out.name)
    if (r.ok() && !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
      r.fail(Reader::at(path, "name"), "must be 1 to 8 capitals or digits");
  if (r.ok() && dictionary::startsWithDigit(out.name))
    r.fail(Reader::at(path, "name"), "First character cannot be a number");
  out.header.description = r.text(s, path, "description", 25, true);
  dictionary::FileRecord tmp;
  tmp.name = "TMPFLD";
  tmp.description = "Temporary Fields";
  out.files.push_back(tmp);
  const json* files = r.array(s, path, "files", true, 200);
  std::set<std::string> seen;  // a TMPFLD entry stands for the one every system has
  for (size_t i = 0; files && i < files->size() && r.ok(); ++i) {
    const json& f = (*files)[i];
    const std::string fp = Reader::at(Reader::at(path, "files"), i);
    dictionary::FileRecord file;
    file.name = r.name(f, fp, "name", 10);
    checkSystemName(r, fp, file.name);
    if (r.ok() && !seen.insert(file.name).second) r.fail(Reader::at(fp, "name"), "defined twice");
    file.description = r.text(f, fp, "description", 25, true);
    file.type = r.integer(f, fp, "type", 0, 255, false, dictionary::kDbaseFileType);
    file.extra = r.character(f, fp, "extra");
    const json* fields = r.array(f, fp, "fields", true, 255);
    std::set<std::string> names;
    for (size_t j = 0; fields && j < fields->size() && r.ok(); ++j) {
      const json& d = (*fields)[j];
      const std::string dp = Reader::at(Reader::at(fp, "fields"), j);
      dictionary::FieldRecord field;
      field.name = r.name(d, dp, "name", 10);
      // A field given with its stored value class came in otherwise than by
      // typing (DICTMT's import of a database structure keeps its widths and
      // names): it is kept as it is, the rules of typing do not apply.
      const bool typed = !(d.is_object() && d.contains("value_class"));
      if (typed) checkSystemName(r, dp, field.name);
      if (r.ok() && typed && context.reservedWords.count(field.name))
        r.fail(Reader::at(dp, "name"), "Field name entered is a reserved word");
      if (r.ok() && !names.insert(field.name).second) r.fail(Reader::at(dp, "name"), "defined twice");
      field.file = file.name;
      field.description = r.text(d, dp, "description", 25, true);
      field.type = r.text(d, dp, "type", 2, true);
      readType(r, dp, field.type);
      field.width = r.integer(d, dp, "width", 1, 255, true);
      field.decimals = r.integer(d, dp, "decimals", 0, 255, false);
      field.rightJustify = r.flag(d, dp, "right_justify", 'N');
      field.fill = r.character(d, dp, "fill");
      field.elements = r.integer(d, dp, "elements", 0, 32767, false);
      field.array = r.flag(d, dp, "array", field.elements > 0 ? 'Y' : 'N');
      // Kept as read when a description gives them (an imported field).
      field.definedWidth = r.integer(d, dp, "defined_width", 0, 255, false, field.width);
      field.valueClass = dictionary::valueClassOf(field.type, field.width, field.decimals);
      if (d.contains("value_class")) field.valueClass = r.character(d, dp, "value_class");
      std::string element;
      if (r.ok() && typed) {
        const std::string why = dictionary::checkFieldAttributes(field, element);
        if (!why.empty()) r.fail(Reader::at(dp, element), why);
      }
      file.recordLength += field.width * (field.elements > 0 ? field.elements : 1);
      if (file.recordLength > dictionary::kMaxRecordLength)
        r.fail(Reader::at(fp, "fields"),
               "Record length would exceed " + std::to_string(dictionary::kMaxRecordLength));
      for (size_t k = 0; k < out.fields.size() && r.ok(); ++k) {
        const dictionary::FieldRecord& other = out.fields[k];
        if ((other.array == 'Y' && dictionary::namesArrayElement(other.name, field.name)) ||
            (field.array == 'Y' && dictionary::namesArrayElement(field.name, other.name)))
          r.fail(Reader::at(dp, "name"), "Field name entered will clash with a field defined as an array");
      }
      out.fields.push_back(field);
    }
    const json* indexes = r.array(f, fp, "indexes", false, dictionary::kMaxIndexes);
    std::set<int> numbers;
    for (size_t j = 0; indexes && j < indexes->size() && r.ok(); ++j) {
      const json& x = (*indexes)[j];
      const std::string xp = Reader::at(Reader::at(fp, "indexes"), j);
      dictionary::IndexRecord index;
      index.file = file.name;
      index.number = r.integer(x, xp, "number", 1, dictionary::kMaxIndexes, true);
      if (r.ok() && !numbers.insert(index.number).second)
        r.fail(Reader::at(xp, "number"), "defined twice");
      index.construction = r.text(x, xp, "construction", dictionary::kConstructionWidth, true);
      if (r.ok() && index.construction.empty())
        r.fail(Reader::at(xp, "construction"), "must not be empty");
      if (r.ok()) {
        const std::string why = dictionary::checkConstruction(
            index.construction, context.fieldDelimiter,
            [&](const std::string& name) -> std::optional<dictionary::IndexField> {
              for (const dictionary::FieldRecord& field : out.fields)
                if (field.file == file.name && field.name == name)
                  return dictionary::IndexField{field.array == 'Y', field.elements};
              return std::nullopt;
            });
        if (!why.empty()) r.fail(Reader::at(xp, "construction"), why);
      }
      const std::string dup = r.text(x, xp, "duplicates", 1, false, "U");
      if (r.ok() && dup != "U" && dup != "D") r.fail(Reader::at(xp, "duplicates"), "must be \"U\" or \"D\"");
      index.dupFlag = dup.empty() ? 'U' : dup[0];
      out.indexes.push_back(index);
    }
    // Given when it is not the sum of the fields (a file DICTMT imported).
    file.recordLength = r.integer(f, fp, "record_length", -32768, 32767, false, file.recordLength);
    if (file.name == out.files[0].name) out.files[0] = file;
    else out.files.push_back(file);
  }
}

const dictionary::FieldRecord* findField(const Description& d, const std::string& file,
                                         const std::string& name) {
  for (const auto& f : d.system.fields)
    if (f.file == file && f.name == name) return &f;
  return nullptr;
}

// A text member, or "" when there is none or it is no text (the reader of
// the element names the fault).
std::string textMember(const json& o, const char* name) {
  return o.is_object() && o.contains(name) && o[name].is_string() ? o[name].get<std::string>() : "";
}

// The fields of a drawn layout as field elements of the row and column form:
// each mark in reading order with the attributes its "fields" entry gives
// (matched by name and element), its file found in the system.
void readDrawnFields(Reader& r, const json& s, const std::string& path, const Description& d,
                     dictionary::ScreenLayout& layout,
                     std::vector<std::pair<std::string, json>>& given) {
  const std::vector<std::string> drawn = r.lines(s, path, "layout", 80, dictionary::kLayoutRows);
  const std::string screenFile = r.name(s, path, "file", 10, false);
  const json* entries = r.array(s, path, "fields", false, dictionary::kMaxScreenFields);
  if (!r.ok()) return;
  std::vector<std::string> rowText;
  std::vector<DrawnField> marks;
  std::string why;
  const std::string where = Reader::at(path, "layout");
  if (!readDrawnLayout(drawn, d.fieldDelimiter, rowText, marks, why)) return r.fail(where, why);
  for (size_t i = 0; i < rowText.size(); ++i) layout.rowText[i] = rowText[i];
  if (marks.size() > static_cast<size_t>(dictionary::kMaxScreenFields))
    return r.fail(where, "holds more than 100 fields");
  std::vector<bool> used(entries ? entries->size() : 0, false);
  for (const DrawnField& m : marks) {
    const std::string fp = where + " row " + std::to_string(m.row) + ", column " + std::to_string(m.column);
    const std::string shown = m.element.empty() ? m.name : m.name + "(" + m.element + ")";
    json f = json::object();
    for (size_t e = 0; entries && e < entries->size(); ++e) {
      const json& entry = (*entries)[e];
      if (used[e] || textMember(entry, "name") != m.name) continue;
      const std::string element = entry.contains("element") && entry["element"].is_number_integer()
                                      ? std::to_string(entry["element"].get<int>())
                                      : textMember(entry, "element_name");
      if (!element.empty() && element != m.element) continue;
      f = entry;
      used[e] = true;
      break;
    }
    f["name"] = m.name;
    f["row"] = m.row;
    f["column"] = m.column;
    if (!m.element.empty()) {
      f["array"] = "Y";
      f.erase("element");
      f.erase("element_name");
      if (m.element.find_first_not_of("0123456789") == std::string::npos && m.element.size() <= 3)
        f["element"] = std::stoi(m.element);
      else
        f["element_name"] = cforge::cp437ToUtf8Text(m.element);
    }
    if (m.shownOnly) f["input"] = "N";
    if (!f.contains("file")) {
      // The screen's file when it has the field, else the one file that has it.
      std::vector<std::string> files;
      for (const auto& field : d.system.fields)
        if (field.name == m.name) files.push_back(field.file);
      std::string file;
      for (const std::string& candidate : files)
        if (candidate == screenFile) file = candidate;
      if (file.empty() && files.size() == 1) file = files[0];
      if (file.empty() && !files.empty())
        return r.fail(fp, shown + " is a field of more than one file (" + files[0] + ", " + files[1] +
                              "): give its file in the screen's file or in its fields entry");
      if (file.empty() && !f.contains("type"))
        return r.fail(fp, shown + " is not a field of the system");
      if (!file.empty()) f["file"] = file;
    }
    // A field of its own (no definition in the system) is as wide as drawn,
    // and so is the window of a memo.
    const dictionary::FieldRecord* sys = findField(d, textMember(f, "file"), m.name);
    if (!f.contains("width") && (!sys || sys->type == "MO")) f["width"] = m.width;
    f["drawn_width"] = m.width;
    f["drawn_least"] = static_cast<int>(shown.size() + 2);
    given.emplace_back(fp, f);
  }
  for (size_t e = 0; e < used.size(); ++e)
    if (!used[e])
      return r.fail(Reader::at(Reader::at(path, "fields"), e), "no field of this name is drawn in the layout");
}

void readScreen(Reader& r, const json& s, const std::string& path, const Description& d,
                ScreenDescription& out) {
  out.name = r.name(s, path, "name", 8);
  dictionary::ScreenLayout& layout = out.layout;
  layout.description = r.text(s, path, "description", 25, true);
  layout.systemName = r.text(s, path, "system", 8, false, d.knowsSystem() ? d.system.name : "");
  layout.systemDescription = r.text(s, path, "system_description", 25, false,
                                    d.knowsSystem() ? d.system.header.description : "");
  // The fields as the row and column form gives them, or as they are
  // drawn in the layout, each with the place a fault is named by.
  std::vector<std::pair<std::string, json>> given;
  if (s.is_object() && s.contains("layout")) {
    if (s.contains("rows")) r.fail(Reader::at(path, "rows"), "a drawn screen gives its rows in layout");
    readDrawnFields(r, s, path, d, layout, given);
  } else {
    const std::vector<std::string> rows = r.lines(s, path, "rows", 80, dictionary::kLayoutRows);
    for (size_t i = 0; i < rows.size(); ++i) layout.rowText[i] = rows[i];
    if (const json* fields = r.array(s, path, "fields", true, dictionary::kMaxScreenFields))
      for (size_t i = 0; i < fields->size(); ++i)
        given.emplace_back(Reader::at(Reader::at(path, "fields"), i), (*fields)[i]);
  }
  // Values no reader interprets, kept for an exact round trip.
  if (s.is_object() && s.contains("row_second")) {
    const std::vector<std::string> seconds = r.lines(s, path, "row_second", 80, dictionary::kLayoutRows);
    for (size_t i = 0; i < seconds.size(); ++i) layout.rowSecond[i] = seconds[i];
  }
  layout.header1 = r.integer(s, path, "header1", -32768, 32767, false);
  layout.header2 = r.text(s, path, "header2", 80, false, "", true);
  layout.header4 = r.integer(s, path, "header4", -32768, 32767, false);
  layout.header5 = r.integer(s, path, "header5", -32768, 32767, false);
  std::set<int> numbers;
  for (size_t i = 0; i < given.size() && r.ok(); ++i) {
    const json& f = given[i].second;
    const std::string& fp = given[i].first;
    dictionary::FieldDefinition def;
    def.name = r.name(f, fp, "name", 10);
    def.file = r.name(f, fp, "file", 10, false);
    const dictionary::FieldRecord* sys = r.ok() ? findField(d, def.file, def.name) : nullptr;
    if (r.ok() && !def.file.empty() && def.file != "TMPFLD" && d.knowsSystem() && !sys)
      r.fail(Reader::at(fp, "file"), "the system has no field " + def.name + " in " + def.file);
    const bool own = sys == nullptr;  // a field of no file: everything given here
    def.description = r.text(f, fp, "description", 25, own, sys ? sys->description : "");
    def.type = r.text(f, fp, "type", 2, own, sys ? sys->type : "");
    readType(r, fp, def.type);
    def.length = r.integer(f, fp, "width", 1, 255, own, sys ? sys->width : 0);
    def.decimals = r.integer(f, fp, "decimals", 0, 255, false, sys ? sys->decimals : 0);
    def.array = r.flag(f, fp, "array", sys ? sys->array : 'N');
    def.element = r.integer(f, fp, "element", 0, 255, false);
    def.elementName = r.text(f, fp, "element_name", 10, false);
    def.rightJustify = r.flag(f, fp, "right_justify", sys ? sys->rightJustify : 'N');
    def.fill = f.contains("fill") || !sys ? r.character(f, fp, "fill") : sys->fill;
    // CFORGE reads bytes 43 and 44 as the picture flag and letter.
    if (f.contains("picture")) {
      def.rightJustify = 'Y';
      def.fill = r.character(f, fp, "picture");
    }
    def.sequence = r.integer(f, fp, "sequence", 0, 255, false, static_cast<int>(i + 1));
    def.byte1 = r.character(f, fp, "byte1");
    def.byte47 = r.character(f, fp, "byte47");
    def.input = r.flag(f, fp, "input", 'Y');
    def.flag48 = r.flag(f, fp, "flag48", 'N');
    def.flag49 = r.flag(f, fp, "flag49", 'N');
    def.valueClass = dictionary::valueClassOf(def.type, def.length, def.decimals);
    if (f.contains("value_class")) def.valueClass = r.character(f, fp, "value_class");
    def.definedWidth = r.integer(f, fp, "defined_width", 0, 255, false, def.length);
    if (r.ok() && f.contains("drawn_width")) {
      // A mark as wide as the field, or the name alone when the field is narrower.
      const int drawn = f["drawn_width"].get<int>();
      const int least = static_cast<int>(f["drawn_least"].get<int>());
      const int wanted = std::max(def.length, least);
      if (drawn != wanted)
        r.fail(fp, "the mark of " + def.name + " must be " + std::to_string(wanted) +
                       " characters wide, brackets included (the field is " +
                       std::to_string(def.length) + " wide)");
    }
    def.fieldNumber = r.integer(f, fp, "number", 1, 32767, false, static_cast<int>(i + 1));
    if (r.ok() && !numbers.insert(def.fieldNumber).second)
      r.fail(Reader::at(fp, "number"), "used by two fields");
    dictionary::LayoutField entry;
    entry.sequence = def.sequence;
    entry.row = r.integer(f, fp, "row", 1, dictionary::kLayoutRows, true);
    entry.column = r.integer(f, fp, "column", 1, 80, true);
    entry.name = def.name;
    entry.width = def.definedWidth;
    entry.record = static_cast<int>(i + 1);
    entry.type = def.type;
    entry.flag48 = std::string(1, def.flag48);
    entry.flag49 = std::string(1, def.flag49);
    entry.value40 = def.decimals;
    layout.fields.push_back(entry);
    out.definitions.push_back(def);
  }
  const json* statements = r.array(s, path, "statements", false, 1000);
  for (size_t i = 0; statements && i < statements->size() && r.ok(); ++i) {
    const json& st = (*statements)[i];
    const std::string sp = Reader::at(Reader::at(path, "statements"), i);
    ScreenStatements group;
    group.field = r.integer(st, sp, "field", 1, 32767, true);
    if (r.ok() && !numbers.count(group.field)) r.fail(Reader::at(sp, "field"), "no field has this number");
    const std::string process = r.text(st, sp, "process", 7, true);
    if (r.ok() && process != "EDIT" && process != "DISPLAY")
      r.fail(Reader::at(sp, "process"), "must be \"EDIT\" or \"DISPLAY\"");
    group.process = process == "DISPLAY" ? 1 : 0;
    group.lines = r.lines(st, sp, "lines", 100, 255);
    out.statements.push_back(group);
  }
  out.statementsGiven = statements != nullptr;
}

// An optional array of exactly N 16-bit numbers.
template <size_t N>
void readNumbers(Reader& r, const json& o, const std::string& path, const char* key, std::array<int, N>& out) {
  const json* v = r.array(o, path, key, false, N);
  if (!v) return;
  if (v->size() != N) return r.fail(Reader::at(path, key), "needs " + std::to_string(N) + " numbers");
  for (size_t i = 0; i < N && r.ok(); ++i) out[i] = r.integerValue((*v)[i], Reader::at(Reader::at(path, key), i), -32768, 32767);
}

void readReport(Reader& r, const json& s, const std::string& path, const Description& d,
                ReportDescription& out) {
  out.name = r.name(s, path, "name", 8);
  dictionary::ReportDefinition& def = out.definition;
  def.header.description = r.text(s, path, "description", 25, true);
  def.header.systemName = r.text(s, path, "system", 10, false, d.knowsSystem() ? d.system.name : "");
  // Values no reader interprets, kept for an exact round trip.
  def.header.secondText = r.text(s, path, "second_text", 25, false);
  readNumbers(r, s, path, "numbers", def.header.numbers);
  readNumbers(r, s, path, "third_table", def.thirdTable);
  const json* fields = r.array(s, path, "fields", true, dictionary::kReportSlots);
  std::set<int> slots;
  for (size_t i = 0; fields && i < fields->size() && r.ok(); ++i) {
    const json& f = (*fields)[i];
    const std::string fp = Reader::at(Reader::at(path, "fields"), i);
    const int slot = r.integer(f, fp, "slot", 1, dictionary::kReportSlots, true);
    if (r.ok() && !slots.insert(slot).second) r.fail(Reader::at(fp, "slot"), "used twice");
    if (!r.ok()) break;  // without a valid slot there is no table entry to set
    dictionary::ReportField field;
    field.name = r.name(f, fp, "name", 10);
    field.file = r.name(f, fp, "file", 10, false);
    const dictionary::FieldRecord* sys = r.ok() ? findField(d, field.file, field.name) : nullptr;
    const bool own = sys == nullptr;
    field.description = r.text(f, fp, "description", 25, own, sys ? sys->description : "");
    field.type = r.text(f, fp, "type", 2, own, sys ? sys->type : "");
    readType(r, fp, field.type);
    field.length = r.integer(f, fp, "width", 1, 255, own, sys ? sys->width : 0);
    field.decimals = r.integer(f, fp, "decimals", 0, 255, false, sys ? sys->decimals : 0);
    field.array = r.flag(f, fp, "array", sys ? sys->array : 'N');
    field.element = r.integer(f, fp, "element", 0, 255, false);
    field.elementExpression = r.text(f, fp, "element_expression", 10, false);
    field.valueClass = dictionary::valueClassOf(field.type, field.length, field.decimals);
    field.statementKey = r.integer(f, fp, "statement_key", 0, 32767, false, slot);
    field.rightJustify = r.flag(f, fp, "right_justify", 'N');
    field.fill = r.character(f, fp, "fill");
    if (f.contains("value_class")) field.valueClass = r.character(f, fp, "value_class");
    field.byte56 = r.integer(f, fp, "byte56", 0, 255, false);
    field.byte69 = r.character(f, fp, "byte69");
    field.number70 = r.integer(f, fp, "number70", -32768, 32767, false);
    def.slotUse[slot - 1] = 1;
    def.fieldRecord[slot - 1] = 15 + static_cast<int>(def.fields.size());
    def.fields.push_back(field);
  }
  const json* statements = r.array(s, path, "statements", false, 1000);
  for (size_t i = 0; statements && i < statements->size() && r.ok(); ++i) {
    const json& st = (*statements)[i];
    const std::string sp = Reader::at(Reader::at(path, "statements"), i);
    ReportStatements group;
    group.key = r.integer(st, sp, "key", 0, 32767, true);
    group.process = r.integer(st, sp, "process", 0, 255, false, 1);
    group.lines = r.lines(st, sp, "lines", 100, 255);
    out.statements.push_back(group);
  }
  out.statementsGiven = statements != nullptr;
}

void readProgramDefinition(Reader& r, const json& p, ProgramDefinitionDescription& out) {
  const std::string path = "program_definition";
  out.file = r.fileName(p, path, "file");
  const json* lists = r.array(p, path, "lists", false, 10);
  for (size_t i = 0; lists && i < lists->size() && r.ok(); ++i) {
    const json& l = (*lists)[i];
    const std::string lp = Reader::at(Reader::at(path, "lists"), i);
    dictionary::ListDefinition def;
    def.screen = r.name(l, lp, "screen", 10);
    if (r.ok() && def.screen[0] >= '0' && def.screen[0] <= '9')
      r.fail(Reader::at(lp, "screen"), "must not start with a digit");
    def.listFile = r.name(l, lp, "list_file", 10, false);
    def.browse = r.integer(l, lp, "browse", 0, 255, false);
    def.entriesPerPage = r.integer(l, lp, "entries_per_page", 0, 255, true);
    out.lists.push_back(def);
    for (int kind : {1, 2}) {
      const char* key = kind == 1 ? "before_list" : "before_record";
      if (!l.contains(key)) continue;
      const auto texts = r.lines(l, lp, key, 96, 255);
      out.listStatementsGiven.insert({def.screen, kind});
      for (size_t j = 0; j < texts.size(); ++j)
        out.listStatements.push_back({def.screen, kind, static_cast<char>(j + 1), texts[j]});
    }
  }
  const json* loops = r.array(p, path, "report_loops", false, 20);
  for (size_t i = 0; loops && i < loops->size() && r.ok(); ++i) {
    const json& l = (*loops)[i];
    const std::string lp = Reader::at(Reader::at(path, "report_loops"), i);
    const int loop = r.integer(l, lp, "loop", 1, 10, true);
    const int moment = r.integer(l, lp, "moment", 1, 2, true);
    const auto texts = r.lines(l, lp, "lines", 105, 255);
    out.loopStatementsGiven.insert({loop, moment});
    for (size_t j = 0; j < texts.size(); ++j)
      out.loopStatements.push_back({loop, moment, static_cast<char>(j + 1), texts[j]});
  }
}

void readMenu(Reader& r, const json& m, Description& out) {
  const std::string path = "menu";
  out.menuStem = r.name(m, path, "stem", 64);
  const json* v2 = r.get(m, path, "version2", false);
  if (v2 && !v2->is_boolean()) r.fail(Reader::at(path, "version2"), "must be true or false");
  out.menu.version2 = v2 && v2->is_boolean() && v2->get<bool>();
  const size_t items = out.menu.version2 ? 5 : 4;
  const json* entries = r.array(m, path, "entries", true, 500);
  for (size_t i = 0; entries && i < entries->size() && r.ok(); ++i) {
    const json& e = (*entries)[i];
    const std::string ep = Reader::at(Reader::at(path, "entries"), i);
    if (!e.is_array() || e.size() != items) {
      r.fail(ep, "must be an array of " + std::to_string(items) + " texts");
      break;
    }
    dictionary::MenuEntry entry;
    for (size_t k = 0; k < items && r.ok(); ++k)
      entry.items[k] = r.textValue(e[k], Reader::at(ep, k), 80, true);
    if (r.ok() && entry.items[0].empty()) r.fail(Reader::at(ep, 0), "the program name must not be empty");
    // The master program calls the entry's program by this name.
    if (const std::string why = dictionary::checkXbaseName(entry.items[0], 8); r.ok() && !why.empty())
      r.fail(Reader::at(ep, 0), "the program name " + why);
    out.menu.entries.push_back(entry);
  }
}

void readColours(Reader& r, const json& c, Description& out) {
  const std::string path = "colours";
  out.colourStem = r.name(c, path, "system", 8);
  const json* settings = r.array(c, path, "settings", true, dictionary::kColourSettings);
  if (settings && settings->size() != dictionary::kColourSettings)
    r.fail(Reader::at(path, "settings"), "needs 12 settings");
  for (size_t i = 0; settings && i < settings->size() && r.ok(); ++i) {
    const json& s = (*settings)[i];
    const std::string sp = Reader::at(Reader::at(path, "settings"), i);
    if (!s.is_array() || s.size() != 4) {
      r.fail(sp, "must be an array of 4 numbers");
      break;
    }
    for (size_t k = 0; k < 4 && r.ok(); ++k)
      out.colours[i][k] = r.integerValue(s[k], Reader::at(sp, k), 0, 255);
  }
}

void readSections(Reader& r, const json& s, Description& out) {
  const std::string path = "sections";
  out.sectionProgram = r.name(s, path, "program", 8);
  const json* files = r.get(s, path, "files", true);
  if (!files) return;
  if (!files->is_object()) return r.fail(Reader::at(path, "files"), "must be an object");
  for (auto it = files->begin(); it != files->end() && r.ok(); ++it) {
    const std::string fp = Reader::at(Reader::at(path, "files"), it.key());
    int n = 0;
    for (char c : it.key()) n = (c >= '0' && c <= '9' && n < 100) ? n * 10 + (c - '0') : 100;
    if (it.key().empty() || n < 1 || n > 19) {
      r.fail(fp, "the section must be 1 to 19");
      break;
    }
    out.sections[n] = r.lines(*files, Reader::at(path, "files"), it.key().c_str(), 255, 300);
  }
}

// A generation request: the file it goes to and its values, checked by the
// request reader.
void readRequest(Reader& r, const json& q, const std::string& path, std::string& file, json& values) {
  file = r.fileName(q, path, "file");
  if (!r.ok()) return;
  values = q.contains("values") ? q["values"] : json();
  cforge::GenerationRequest request;
  json parsed;
  std::string why;
  if (!q.contains("values")) r.fail(path + ".values", "missing");
  else if (!cforge::parseRequest(values.dump(), request, parsed, why))
    r.fail(path + ".values", why);
}

}  // namespace

bool readDescription(const json& document, Description& out, std::string& message,
                     const DefinitionContext& context) {
  out = Description{};
  Reader r;
  if (!document.is_object()) {
    message = "description: must be a JSON object";
    return false;
  }
  static const std::vector<std::string> known = {"system", "screens", "reports", "programs",
                                                 "program_definition", "menu", "colours",
                                                 "sections", "request", "requests"};
  for (auto it = document.begin(); it != document.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      r.fail(it.key(), cforge::unknownMember(it.key(), known));
  if (document.empty()) r.fail("description", "describes nothing");
  out.fieldDelimiter = context.fieldDelimiter;
  if (document.contains("system") && r.ok()) {
    out.hasSystem = true;
    readSystem(r, document["system"], context, out.system);
  } else if (context.existingSystem) {
    // The system of the data directory: its definitions are used, the file
    // is not written.
    out.systemFromDirectory = true;
    out.system = *context.existingSystem;
  }
  if (const json* screens = r.array(document, "", "screens", false, 50)) {
    std::set<std::string> names;
    for (size_t i = 0; i < screens->size() && r.ok(); ++i) {
      ScreenDescription screen;
      readScreen(r, (*screens)[i], Reader::at("screens", i), out, screen);
      if (r.ok() && !names.insert(screen.name).second)
        r.fail(Reader::at(Reader::at("screens", i), "name"), "defined twice");
      out.screens.push_back(std::move(screen));
    }
  }
  if (const json* reports = r.array(document, "", "reports", false, 20)) {
    for (size_t i = 0; i < reports->size() && r.ok(); ++i) {
      ReportDescription report;
      readReport(r, (*reports)[i], Reader::at("reports", i), out, report);
      out.reports.push_back(std::move(report));
    }
  }
  if (document.contains("program_definition") && r.ok()) {
    out.hasProgramDefinition = true;
    readProgramDefinition(r, document["program_definition"], out.programDefinition);
  }
  if (document.contains("menu") && r.ok()) {
    out.hasMenu = true;
    readMenu(r, document["menu"], out);
  }
  if (document.contains("colours") && r.ok()) {
    out.hasColours = true;
    readColours(r, document["colours"], out);
  }
  if (document.contains("sections") && r.ok()) readSections(r, document["sections"], out);
  if (document.contains("request") && r.ok()) {
    out.hasRequest = true;
    readRequest(r, document["request"], "request", out.requestFile, out.request);
  }
  if (const json* requests = r.array(document, "", "requests", false, 50)) {
    for (size_t i = 0; i < requests->size() && r.ok(); ++i) {
      std::pair<std::string, nlohmann::json> more;
      readRequest(r, (*requests)[i], Reader::at("requests", i), more.first, more.second);
      out.moreRequests.push_back(std::move(more));
    }
  }
  message = r.message();
  if (!r.ok()) return false;
  // The stored statements first: a screen's kept DISPLAY statements set
  // its fields' flags in the requests derived next.
  message = keepScreenAndReportStatements(out, context.dataDirectory);
  if (!message.empty()) return false;
  if (!readPrograms(document, out, ProgramContext{context.dataDirectory, context.requestDataDirectory}, message))
    return false;
  message = keepProgramDefinitionStatements(out, context.dataDirectory);
  return message.empty();
}

}  // namespace zelmir::tools
