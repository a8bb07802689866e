#include "moddes/program_model.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "cforge/request_json.h"
#include "console/runtime_error.h"
#include "dictionary/menu_file.h"
#include "dictionary/statement_file.h"
#include "zmdefs/export_parts.h"

namespace zelmir::moddes {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const kTypeMeanings =
    "1 Maintain 2 Display 3 Entry, files 4 Ranges, report 5 Screen loop 6 Own batch";

std::string sectionDescription(int section) {
  static const char* const kMoments[] = {
      "Before files opened", "After files opened", "Before files updated", "(not generated)",
      "(not generated)", "(not generated)", "After files updated", "(not generated)",
      "(not generated)", "(not generated)", "Batch logic", "Before files closed",
      "After files closed", "Before record is printed", "Before screens (type 5)",
      "After screens (type 5)", "User procedures and functions", "Before ranges (type 4)",
      "After ranges (type 4)"};
  return section >= 1 && section <= kLastSection ? kMoments[section - 1] : "";
}

namespace {

std::string text(const json& o, const char* key) {
  return o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : "";
}

std::string cp437(const std::string& utf8) {
  std::string out;
  return cforge::utf8ToCp437(utf8, out) ? out : utf8;
}

std::string utf8(const std::string& cp437) { return cforge::cp437ToUtf8Text(cp437); }

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string baseName(const std::string& path) { return fs::path(path).filename().string(); }

bool readJson(const std::string& path, json& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream t;
  t << in.rdbuf();
  std::string why;
  return cforge::parseJson(t.str(), out, why) && out.is_object();
}

// A number the form shows as text goes into the description as a number
// when it is one; otherwise as the text, which the check then refuses by name.
json numberOrText(const std::string& value) {
  const std::string t = trim(value);
  if (t.empty()) return 0;
  size_t used = 0;
  try {
    const int n = std::stoi(t, &used);
    if (used == t.size()) return n;
  } catch (const std::exception&) {
  }
  return t;
}

std::vector<std::string> splitItems(const std::string& text, char by) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, by)) items.push_back(trim(item));
  if (!text.empty() && text.back() == by) items.push_back("");
  return items;
}

std::map<std::pair<int, int>, std::vector<std::string>> loopsOf(const json& definition) {
  std::map<std::pair<int, int>, std::vector<std::string>> loops;
  for (const json& l : definition.value("report_loops", json::array())) {
    std::vector<std::string>& lines = loops[{l.value("loop", 0), l.value("moment", 0)}];
    for (const json& t : l.value("lines", json::array())) lines.push_back(cp437(t.get<std::string>()));
  }
  return loops;
}

json loopsJson(const std::map<std::pair<int, int>, std::vector<std::string>>& loops) {
  json out = json::array();
  for (const auto& [at, lines] : loops) {
    if (lines.empty()) continue;
    json t = json::array();
    for (const std::string& l : lines) t.push_back(utf8(l));
    out.push_back({{"loop", at.first}, {"moment", at.second}, {"lines", t}});
  }
  return out;
}

}  // namespace

bool loadProgram(const std::string& directory, const std::string& name, ProgramModel& p, std::string& why) {
  json q;
  if (!readJson(directory + name + ".json", q) || text(q, "program_name").empty()) {
    why = "Program " + name + " has no generation request in the data directory";
    return false;
  }
  // What the form cannot show would be lost in a save: such a program is
  // left to zmdefs.
  const std::pair<const char*, json> derived[] = {
      {"array_open_bracket", "["}, {"array_close_bracket", "]"}, {"argument_open_wrapper", ""},
      {"argument_close_wrapper", ""}, {"parameters_keyword", "PARAMETERS"}, {"conditional_function_name", "IIF"},
      {"declaration_keywords", json::array({"PUBLIC", "PRIVATE"})}, {"line_end", "CRLF"},
      {"declarations_counter", 1000}, {"generated_size", 0}};
  for (const auto& [member, value] : derived)
    if (!q.contains(member) || q[member] != value) {
      why = "Program " + name + "'s request has a " + member + " of its own, which the form cannot keep: change it with zmdefs";
      return false;
    }
  const size_t screenCount = q.value("screens", json::array()).size(), fileCount = q.value("files", json::array()).size();
  if (screenCount > static_cast<size_t>(kFormScreens) || fileCount > static_cast<size_t>(kFormFiles)) {
    why = "Program " + name + " has more screens or files than the form's " + std::to_string(kFormScreens) +
          ": change it with zmdefs";
    return false;
  }
  p = ProgramModel{};
  p.name = cp437(text(q, "program_name"));
  p.type = std::to_string(q.value("program_type", 1));
  p.prefix = cp437(text(q, "program_prefix"));
  p.master = q.value("master_program", 0) == 1 ? "Y" : "N";
  p.nextProgram = cp437(text(q, "next_program"));
  p.option = cp437(text(q, "program_option"));
  p.searchOption = cp437(text(q, "search_option"));
  p.report = cp437(text(q, "report_name"));
  p.fileProcedurePrefix = cp437(text(q, "file_procedure_prefix"));
  p.requestFile = name + ".json";
  p.sourceFile = cp437(text(q, "source_file"));
  p.menuStem = cp437(text(q, "menu_file_stem"));
  if (!text(q, "program_definition_file").empty()) p.programDefinitionFile = baseName(text(q, "program_definition_file"));
  const json screens = q.value("screens", json::array());
  for (size_t i = 0; i < screens.size() && i < p.screens.size(); ++i) {
    ScreenUse& s = p.screens[i];
    s.name = cp437(text(screens[i], "name"));
    s.flag = text(screens[i], "flag").empty() ? "N" : text(screens[i], "flag");
    const json position = screens[i].value("position", json::array({0, 0, 0}));
    s.position.clear();
    for (const json& n : position) s.position += (s.position.empty() ? "" : " ") + std::to_string(n.get<int>());
  }
  const json files = q.value("files", json::array());
  for (size_t i = 0; i < files.size() && i < p.files.size(); ++i) {
    FileUse& f = p.files[i];
    const json& r = files[i];
    f.name = cp437(text(r, "name"));
    f.type = text(r, "type");
    f.accessCode = std::to_string(r.value("access_code", 0));
    f.keyNumber = std::to_string(r.value("key_number", 1));
    // Every index the file has open is the default, shown blank.
    const json open = r.value("key_open", json::array()), expressions = r.value("key_expressions", json::array());
    bool all = true;
    std::string numbers;
    for (size_t k = 0; k < open.size(); ++k) {
      const bool defined = k < expressions.size() && expressions[k].is_string() && !expressions[k].get<std::string>().empty();
      const bool opened = open[k] == "Y";
      if (defined && !opened) all = false;
      if (opened) numbers += (numbers.empty() ? "" : " ") + std::to_string(k + 1);
    }
    f.openKeys = all ? "" : numbers;
  }
  // The lists of its screens and their statements, from the program definition file.
  tools::exporting::Notes notes;
  try {
    const json pd = tools::exporting::programDefinitionDescription(directory, p.programDefinitionFile, notes);
    size_t n = 0;
    for (const json& l : pd.value("lists", json::array())) {
      const std::string screen = cp437(text(l, "screen"));
      bool ours = false;
      for (const ScreenUse& s : p.screens) ours = ours || (!s.name.empty() && s.name == screen);
      if (!ours) continue;
      if (n >= p.lists.size()) {
        why = "Program " + name + " has more lists than the form's " + std::to_string(kFormLists) + ": change it with zmdefs";
        return false;
      }
      ListUse& u = p.lists[n++];
      u.screen = screen;
      u.listFile = cp437(text(l, "list_file"));
      u.browse = std::to_string(l.value("browse", 0));
      u.entriesPerPage = std::to_string(l.value("entries_per_page", 0));
      for (const json& t : l.value("before_list", json::array())) u.beforeList.push_back(cp437(t.get<std::string>()));
      for (const json& t : l.value("before_record", json::array())) u.beforeRecord.push_back(cp437(t.get<std::string>()));
    }
    p.reportLoops = loopsOf(pd);
  } catch (const RuntimeError& e) {
    why = e.what();
    return false;
  }
  for (int n = 1; n <= kLastSection; ++n) {
    std::vector<std::string> lines;
    if (dictionary::readStatementFile(directory + dictionary::statementFileName(p.name, n), lines)) p.sections[n] = lines;
  }
  if (!p.menuStem.empty()) {
    dictionary::MenuFile menu;
    if (dictionary::readMenuFile(directory + p.menuStem + ".QXF", menu) == dictionary::MenuReadStatus::kOk)
      for (const dictionary::MenuEntry& e : menu.entries) {
        if (e.program() != p.name) continue;
        const size_t items = menu.version2 ? 4 : 3;
        for (size_t k = 1; k <= items; ++k) p.menuEntry += (k > 1 ? "," : "") + e.items[k];
      }
  }
  p.stored = true;
  return true;
}

void startNewProgram(const std::string& directory, const std::string& name, ProgramModel& p) {
  p = ProgramModel{};
  p.name = name;
  tools::exporting::Notes notes;
  try {
    p.reportLoops = loopsOf(tools::exporting::programDefinitionDescription(directory, p.programDefinitionFile, notes));
  } catch (const RuntimeError&) {
    // An unreadable file is named when the program is saved.
  }
}

json programDocument(const ProgramModel& p, const std::string& directory) {
  json program;
  program["name"] = utf8(p.name);
  program["type"] = numberOrText(p.type);
  program["prefix"] = utf8(trim(p.prefix));
  program["master"] = p.master == "Y";
  program["option"] = utf8(trim(p.option));
  program["search_option"] = utf8(trim(p.searchOption));
  if (!trim(p.nextProgram).empty()) program["next_program"] = utf8(trim(p.nextProgram));
  if (!trim(p.report).empty()) program["report"] = utf8(trim(p.report));
  if (p.fileProcedurePrefix != "f_") program["file_procedure_prefix"] = utf8(p.fileProcedurePrefix);
  if (!p.requestFile.empty() && p.requestFile != p.name + ".json") program["request_file"] = utf8(p.requestFile);
  if (!p.sourceFile.empty() && p.sourceFile != p.name + ".SRC") program["source_file"] = utf8(p.sourceFile);
  json screens = json::array();
  for (const ScreenUse& s : p.screens) {
    if (trim(s.name).empty()) continue;
    json j = {{"name", utf8(trim(s.name))}};
    if (trim(s.flag) != "N" && !trim(s.flag).empty()) j["flag"] = utf8(trim(s.flag));
    const std::vector<std::string> numbers = splitItems(trim(s.position), ' ');
    json position = json::array();
    bool zero = true;
    for (const std::string& n : numbers)
      if (!n.empty()) {
        position.push_back(numberOrText(n));
        zero = zero && position.back() == 0;
      }
    if (!zero || position.size() != 3) j["position"] = position;
    screens.push_back(j);
  }
  if (!screens.empty()) program["screens"] = screens;
  json files = json::array();
  for (const FileUse& f : p.files) {
    if (trim(f.name).empty()) continue;
    json j = {{"name", utf8(trim(f.name))}, {"type", utf8(trim(f.type))}};
    if (numberOrText(f.accessCode) != 0) j["access_code"] = numberOrText(f.accessCode);
    if (numberOrText(f.keyNumber) != 1) j["key_number"] = numberOrText(f.keyNumber);
    if (!trim(f.openKeys).empty()) {
      json keys = json::array();
      for (const std::string& k : splitItems(trim(f.openKeys), ' '))
        if (!k.empty()) keys.push_back(numberOrText(k));
      j["open_keys"] = keys;
    }
    files.push_back(j);
  }
  if (!files.empty()) program["files"] = files;
  // The program definition file is shared: the lists of other programs'
  // screens and the report loops stay as they are.
  std::set<std::string> ownScreens;
  json lists = json::array();
  for (const ListUse& l : p.lists) {
    if (trim(l.screen).empty()) continue;
    ownScreens.insert(trim(l.screen));
    json j = {{"screen", utf8(trim(l.screen))}, {"entries_per_page", numberOrText(l.entriesPerPage)}};
    if (!trim(l.listFile).empty()) j["list_file"] = utf8(trim(l.listFile));
    if (numberOrText(l.browse) != 0) j["browse"] = numberOrText(l.browse);
    json before = json::array(), record = json::array();
    for (const std::string& t : l.beforeList) before.push_back(utf8(t));
    for (const std::string& t : l.beforeRecord) record.push_back(utf8(t));
    if (!before.empty()) j["before_list"] = before;
    if (!record.empty()) j["before_record"] = record;
    lists.push_back(j);
  }
  for (const ScreenUse& s : p.screens)
    if (!trim(s.name).empty()) ownScreens.insert(trim(s.name));
  json document = json::object();
  if (!lists.empty()) program["lists"] = lists;
  std::error_code ec;
  if (fs::exists(directory + p.programDefinitionFile, ec)) {
    tools::exporting::Notes notes;
    std::vector<std::string> replaced;
    for (const std::string& screen : ownScreens) replaced.push_back(utf8(screen));
    json definition = tools::exporting::programDefinitionWithout(directory, p.programDefinitionFile, replaced, notes);
    definition.erase("report_loops");  // given below, by the program or the file
    document["program_definition"] = definition;
  } else if (p.programDefinitionFile != "PROGDEF" || !p.reportLoops.empty()) {
    document["program_definition"] = {{"file", utf8(p.programDefinitionFile)}};
  }
  // A program with a report gives the loops' statements as its own (the
  // request marks each loop it has); the others leave them to the file.
  const json loops = loopsJson(p.reportLoops);
  if (!loops.empty()) {
    if (!trim(p.report).empty()) program["report_loops"] = loops;
    else document["program_definition"]["report_loops"] = loops;
  }
  json sections = json::object();
  for (const auto& [n, lines] : p.sections) {
    json t = json::array();
    for (const std::string& l : lines) t.push_back(utf8(l));
    sections[std::to_string(n)] = t;
  }
  if (!sections.empty()) program["sections"] = sections;
  // The menu keeps every other program's entry; this one's is written anew.
  if (!p.menuStem.empty()) {
    dictionary::MenuFile menu;
    dictionary::readMenuFile(directory + p.menuStem + ".QXF", menu);
    json entries = json::array();
    for (const dictionary::MenuEntry& e : menu.entries) {
      if (e.program() == p.name) continue;
      json items = json::array();
      for (size_t k = 0; k < (menu.version2 ? 5u : 4u); ++k) items.push_back(utf8(e.items[k]));
      entries.push_back(items);
    }
    document["menu"] = {{"stem", utf8(p.menuStem)}, {"version2", menu.version2}, {"entries", entries}};
    if (!trim(p.menuEntry).empty()) {
      json items = json::array();
      for (const std::string& item : splitItems(p.menuEntry, ',')) items.push_back(utf8(item));
      program["menu_entry"] = items;
    }
  }
  document["programs"] = json::array({program});
  return document;
}

std::vector<std::string> programEntries(const std::string& directory) {
  std::vector<std::string> entries;
  std::error_code ec;
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(directory.empty() ? "." : directory, ec))
    if (e.path().extension() == ".json") paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    json q;
    if (!readJson(path.string(), q) || text(q, "program_name").empty() || !q.contains("program_type")) continue;
    if (path.stem().string() != text(q, "program_name")) continue;
    std::string line = cp437(text(q, "program_name"));
    line.resize(10, ' ');
    entries.push_back(line + "type " + std::to_string(q.value("program_type", 0)));
  }
  return entries;
}

}  // namespace zelmir::moddes
