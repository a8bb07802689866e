// Screens (.SD, .FD, .VP) and reports (.RD, .RV) as a description's
// "screens" and "reports" elements.
#include <map>
#include <utility>

#include "console/runtime_error.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_keys.h"
#include "zmdefs/system_inventory.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools::exporting {

using namespace dictionary;

namespace {

std::string join(const std::string& directory, const std::string& name) {
  return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The statement keys of a .VP or .RV file grouped by number and process,
// each group's texts placed by line number (a gap is an empty line).
// `keep` says whether a group can stand in the description.
Json statementGroups(const std::string& path, const std::string& numberName, bool screen,
                     const std::function<bool(int number, int process)>& keep, Notes& notes) {
  std::vector<std::string> keys;
  Json groups = Json::array();
  if (!readAllKeys(path, keys)) return groups;
  std::vector<std::pair<std::pair<int, int>, std::vector<std::string>>> found;
  for (const std::string& key : keys) {
    const StatementKey k = decodeStatementKey(key);
    const std::string where = path + ": " + numberName + " " + std::to_string(k.number) + " line " +
                              std::to_string(k.line);
    if (padded(encode(k)) != padded(key)) notes.push_back(where + ": bytes after the text are not kept");
    // The statement editor writes at most 100 characters; so does zmdefs.
    if (k.text.size() > 100) notes.push_back(where + ": longer than 100 characters; zmdefs refuses it");
    if (!keep(k.number, k.process) || k.line < 1 || (screen && k.process > 1)) {
      notes.push_back(where + ": no description holds it; not kept");
      continue;
    }
    if (found.empty() || found.back().first != std::pair{k.number, k.process})
      found.push_back({{k.number, k.process}, {}});
    std::vector<std::string>& lines = found.back().second;
    if (lines.size() >= static_cast<size_t>(k.line)) {
      notes.push_back(where + ": a second text of the same line is not kept");
      continue;
    }
    lines.resize(k.line);
    lines[k.line - 1] = utf8(k.text);
  }
  for (const auto& [at, lines] : found) {
    Json g;
    g[numberName] = at.first;
    if (screen) g["process"] = at.second == 1 ? "DISPLAY" : "EDIT";
    else if (at.second != 1) g["process"] = at.second;
    g["lines"] = lines;
    groups.push_back(g);
  }
  return groups;
}

// The members a screen or report field takes from the system field unless
// the description gives them; given only when they differ (or there is no
// system field).
template <typename Field>
void ownValues(Json& j, const Field& f, const FieldRecord* sys) {
  if (!sys || f.description != sys->description) j["description"] = utf8(f.description);
  if (!sys || f.type != sys->type) j["type"] = utf8(f.type);
  if (!sys || f.length != sys->width) j["width"] = f.length;
  if (sys ? f.decimals != sys->decimals : f.decimals != 0) j["decimals"] = f.decimals;
  if (f.array != (sys ? sys->array : 'N')) j["array"] = character(f.array);
}

Json screenField(const FieldDefinition& d, const LayoutField* entry, const SystemRecords* system, int position,
                 Notes& notes, const std::string& where) {
  const FieldRecord* sys = system && !d.file.empty() ? system->field(d.file, d.name) : nullptr;
  if (!sys && system && !d.file.empty() && d.file != "TMPFLD")
    notes.push_back(where + ": the system has no field " + d.name + " in " + d.file +
                    "; zmdefs refuses it until the field is defined again");
  Json j;
  j["name"] = utf8(d.name);
  if (!d.file.empty()) j["file"] = utf8(d.file);
  ownValues(j, d, sys);
  if (d.element) j["element"] = d.element;
  if (!d.elementName.empty()) j["element_name"] = utf8(d.elementName);
  if (d.rightJustify != (sys ? sys->rightJustify : 'N')) j["right_justify"] = character(d.rightJustify);
  if (d.fill != (sys ? sys->fill : '\0')) j["fill"] = character(d.fill);
  if (d.input != 'Y') j["input"] = character(d.input);
  if (d.flag48 != 'N') j["flag48"] = character(d.flag48);
  if (d.flag49 != 'N') j["flag49"] = character(d.flag49);
  if (d.fieldNumber != position) j["number"] = d.fieldNumber;
  j["row"] = entry ? entry->row : 1;
  j["column"] = entry ? entry->column : 1;
  // Values no reader interprets, when they are not what zmdefs writes.
  if (d.byte1) j["byte1"] = character(d.byte1);
  if (d.byte47) j["byte47"] = character(d.byte47);
  if (d.sequence != position) j["sequence"] = d.sequence;
  if (d.definedWidth != d.length) j["defined_width"] = d.definedWidth;
  if (d.valueClass != valueClassOf(d.type, d.length, d.decimals)) j["value_class"] = character(d.valueClass);
  if (!entry) {
    notes.push_back(where + ": no layout entry; placed at row 1, column 1");
  } else if (entry->sequence != d.sequence || entry->record != position || entry->name != d.name ||
             entry->width != d.definedWidth || entry->type != d.type ||
             entry->flag48 != std::string(1, d.flag48) || entry->flag49 != std::string(1, d.flag49) ||
             entry->value40 != d.decimals) {
    notes.push_back(where + ": the layout entry differs from the definition record; written as the record gives it");
  }
  return j;
}

Json screen(const std::string& directory, const std::string& stem, const ScreenLayout& layout,
            const std::string& systemName, const SystemRecords* system, Notes& notes) {
  Json s;
  s["name"] = utf8(stem);
  s["description"] = utf8(layout.description);
  if (layout.systemName != systemName) s["system"] = utf8(layout.systemName);
  if (!system || layout.systemDescription != system->header.description)
    s["system_description"] = utf8(layout.systemDescription);
  size_t rows = kLayoutRows, seconds = kLayoutRows;
  while (rows > 0 && layout.rowText[rows - 1].empty()) --rows;
  while (seconds > 0 && layout.rowSecond[seconds - 1].empty()) --seconds;
  Json rowText = Json::array(), rowSecond = Json::array();
  for (size_t i = 0; i < rows; ++i) rowText.push_back(utf8(layout.rowText[i]));
  for (size_t i = 0; i < seconds; ++i) rowSecond.push_back(utf8(layout.rowSecond[i]));
  s["rows"] = rowText;
  if (seconds) s["row_second"] = rowSecond;
  if (layout.header1) s["header1"] = layout.header1;
  if (!layout.header2.empty()) s["header2"] = utf8(layout.header2);
  if (layout.header4) s["header4"] = layout.header4;
  if (layout.header5) s["header5"] = layout.header5;

  std::vector<FieldDefinition> definitions;
  const std::string fd = join(directory, stem + ".FD");
  for (int n = 1;; ++n) {
    FieldDefinition d;
    if (readFieldDefinition(fd, n, d) != FieldReadStatus::kOk) break;
    definitions.push_back(d);
  }
  if (definitions.size() > static_cast<size_t>(kMaxScreenFields)) {
    notes.push_back(fd + ": definition records past " + std::to_string(kMaxScreenFields) + " are not kept");
    definitions.resize(kMaxScreenFields);
  }
  if (layout.fields.size() > definitions.size())
    notes.push_back(stem + ".SD: layout entries without a definition record are not kept");
  Json fields = Json::array();
  std::map<int, bool> numbers;
  for (size_t i = 0; i < definitions.size(); ++i) {
    const LayoutField* entry = i < layout.fields.size() ? &layout.fields[i] : nullptr;
    const std::string where = stem + ".FD: record " + std::to_string(i + 1);
    fields.push_back(screenField(definitions[i], entry, system, static_cast<int>(i + 1), notes, where));
    numbers[definitions[i].fieldNumber] = true;
  }
  s["fields"] = fields;
  Json statements = statementGroups(
      join(directory, stem + ".VP"), "field", true, [&](int number, int) { return numbers.count(number) > 0; },
      notes);
  if (!statements.empty()) s["statements"] = statements;
  return s;
}

Json reportField(const ReportField& f, int slot, const SystemRecords* system) {
  const FieldRecord* sys = system && !f.file.empty() ? system->field(f.file, f.name) : nullptr;
  Json j;
  j["slot"] = slot;
  j["name"] = utf8(f.name);
  if (!f.file.empty()) j["file"] = utf8(f.file);
  ownValues(j, f, sys);
  if (f.element) j["element"] = f.element;
  if (!f.elementExpression.empty()) j["element_expression"] = utf8(f.elementExpression);
  if (f.statementKey != slot) j["statement_key"] = f.statementKey;
  // Values no reader interprets, when they are not what zmdefs writes.
  if (f.rightJustify != 'N') j["right_justify"] = character(f.rightJustify);
  if (f.fill) j["fill"] = character(f.fill);
  if (f.valueClass != valueClassOf(f.type, f.length, f.decimals)) j["value_class"] = character(f.valueClass);
  if (f.byte56) j["byte56"] = f.byte56;
  if (f.byte69) j["byte69"] = character(f.byte69);
  if (f.number70) j["number70"] = f.number70;
  return j;
}

Json report(const std::string& directory, const std::string& stem, const ReportDefinition& def,
            const std::string& systemName, const SystemRecords* system, Notes& notes) {
  Json r;
  r["name"] = utf8(stem);
  r["description"] = utf8(def.header.description);
  if (def.header.systemName != systemName) r["system"] = utf8(def.header.systemName);
  if (!def.header.secondText.empty()) r["second_text"] = utf8(def.header.secondText);
  if (def.header.numbers != std::array<int, 4>{}) r["numbers"] = def.header.numbers;
  if (def.thirdTable != std::array<int, kReportSlots>{}) r["third_table"] = def.thirdTable;
  Json fields = Json::array();
  for (size_t i = 0; i < def.fields.size(); ++i) {
    const int slot = def.fieldSlots[i];
    fields.push_back(reportField(def.fields[i], slot, system));
    if (def.slotUse[slot - 1] != 1 || def.fieldRecord[slot - 1] != 15 + static_cast<int>(i))
      notes.push_back(stem + ".RD: slot " + std::to_string(slot) +
                      ": its use and record number are written as zmdefs numbers them");
  }
  for (int slot = 1; slot <= kReportSlots; ++slot)
    if (def.slotUse[slot - 1] <= 0 && def.fieldRecord[slot - 1] != 0)
      notes.push_back(stem + ".RD: slot " + std::to_string(slot) + ": a record number of an unused slot is not kept");
  r["fields"] = fields;
  Json statements =
      statementGroups(join(directory, stem + ".RV"), "key", false, [](int, int) { return true; }, notes);
  if (!statements.empty()) r["statements"] = statements;
  return r;
}

}  // namespace

Json screenDescription(const std::string& directory, const std::string& stem, const std::string& system,
                       const SystemRecords* records, Notes& notes) {
  ScreenLayout layout;
  if (readScreenLayout(join(directory, stem + ".SD"), layout) != LayoutReadStatus::kOk) {
    RuntimeError fault(rterr::kDeviceIo, __LINE__, join(directory, stem + ".SD") + ": cannot be read whole");
    fault.setFile(join(directory, stem + ".SD"));
    throw fault;
  }
  return screen(directory, stem, layout, system, records, notes);
}

Json screenDescriptions(const std::string& directory, const std::string& system, const SystemRecords* records,
                        Notes& notes) {
  Json screens = Json::array();
  for (const std::string& stem : systemScreens(directory, system))
    screens.push_back(screenDescription(directory, stem, system, records, notes));
  return screens;
}

Json reportDescriptions(const std::string& directory, const std::string& system, const SystemRecords* records,
                        Notes& notes) {
  Json reports = Json::array();
  for (const std::string& stem : systemReports(directory, system)) {
    ReportDefinition def;
    if (readReportDefinition(join(directory, stem + ".RD"), def))
      reports.push_back(report(directory, stem, def, system, records, notes));
  }
  return reports;
}

}  // namespace zelmir::tools::exporting
