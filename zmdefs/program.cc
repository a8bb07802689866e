#include "zmdefs/program.h"

#include <filesystem>
#include <fstream>

#include "cforge/member_names.h"
#include "cforge/request_json.h"
#include "dictionary/definition_rules.h"
#include "dictionary/keyed_file.h"
#include "dictionary/statement_keys.h"
#include "orla/orla_file.h"
#include "zmdefs/reader.h"

namespace zelmir::tools {

namespace fs = std::filesystem;
using Reader = DescriptionReader;

namespace {

constexpr int kReadChannel = 5;

const std::vector<std::string> kProgramMembers = {
    "name",   "type",     "prefix",  "master",  "option",   "search_option", "file_procedure_prefix",
    "screens", "files",   "lists",   "report",  "report_loops", "sections", "menu_entry",
    "next_program", "request_file", "source_file"};

// What the derivation needs of one screen: its layout, its definitions and
// which fields have DISPLAY statements.
struct ScreenFacts {
  dictionary::ScreenLayout layout;
  std::vector<dictionary::FieldDefinition> definitions;
  std::set<int> withSayStatements;  // field numbers (bytes 72-73)
};

bool describedScreen(const Description& d, const std::string& name, ScreenFacts& out) {
  for (const ScreenDescription& s : d.screens) {
    if (s.name != name) continue;
    out.layout = s.layout;
    out.definitions = s.definitions;
    for (const ScreenStatements& g : s.statements)
      if (g.process == 1 && !g.lines.empty()) out.withSayStatements.insert(g.field);
    return true;
  }
  return false;
}

// A screen the data directory holds (written earlier, or by the screen
// designer).
bool storedScreen(const std::string& directory, const std::string& name, ScreenFacts& out) {
  const std::string stem = (fs::path(directory) / name).string();
  if (dictionary::readScreenLayout(stem + ".SD", out.layout) != dictionary::LayoutReadStatus::kOk)
    return false;
  if (dictionary::readFieldDefinitions(stem + ".FD", out.definitions) != dictionary::FieldReadStatus::kOk)
    return false;
  if (fs::exists(stem + ".VP")) {
    dictionary::KeyedFile vp(kReadChannel);
    if (vp.open(stem + ".VP")) {
      for (const dictionary::FieldDefinition& def : out.definitions)
        if (!dictionary::readStatements(vp, def.fieldNumber, 1).empty())
          out.withSayStatements.insert(def.fieldNumber);
      vp.close();
    }
  }
  return true;
}

std::string twoDigits(int value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

// The get text of a screen field (the request's get_specification): an
// apostrophe, the attribute text of its get call (row, column, type,
// length, decimals, picture, the two colour flags) and an apostrophe.
std::string getCallText(const dictionary::LayoutField& at, const dictionary::FieldDefinition& d) {
  static const char* const kTypes[] = {"AN", "NA", "AO", "NU", "DA", "CA", "LG", "MO"};
  char type = '0';
  for (int i = 0; i < 8; ++i)
    if (d.type == kTypes[i]) type = static_cast<char>('1' + i);
  std::string a = "'" + twoDigits(at.row - 1) + twoDigits(at.column - 1) + type + twoDigits(d.length);
  a += d.type == "MO" || d.type == "NU" ? twoDigits(d.decimals) : "00";
  if (d.type == "DA" || d.type == "NU" || d.pictureFlag() != 'Y') {
    a += "N.";
  } else {
    a += 'Y';
    a += d.pictureLetter() == '\0' || d.pictureLetter() == ' ' ? '.' : d.pictureLetter();
  }
  a += d.flag48 == 'Y' ? 'Y' : 'N';
  a += d.flag49 == 'Y' ? 'Y' : 'N';
  return a + "'";
}

// The texts of a request are UTF-8; the description's are read as code page 437.
std::string utf8(const std::string& cp437) { return cforge::cp437ToUtf8Text(cp437); }

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool hasListArea(const dictionary::ScreenLayout& layout, char delimiter) {
  for (const std::string& row : layout.rowText)
    if (row.find(delimiter) != std::string::npos) return true;
  return false;
}

class ProgramReader {
 public:
  ProgramReader(Reader& r, Description& d, const ProgramContext& context)
      : r_(r), d_(d), context_(context) {}

  // A name the generated code writes as a procedure or command word: a
  // text that is an xBase name.
  void xbaseCheck(const std::string& name, const std::string& where, size_t most) {
    if (const std::string why = dictionary::checkXbaseName(name, most); !why.empty()) r_.fail(where, why);
  }
  std::string xbaseName(const json& p, const std::string& path, const char* key, size_t most, bool required,
                        const std::string& otherwise = "") {
    const std::string name = r_.text(p, path, key, most, required, otherwise, true);
    if (r_.ok() && (required || p.contains(key))) xbaseCheck(name, Reader::at(path, key), most);
    return name;
  }

  void read(const json& p, const std::string& path) {
    if (!p.is_object()) return r_.fail(path, "must be an object");
    for (auto it = p.begin(); it != p.end(); ++it)
      if (std::find(kProgramMembers.begin(), kProgramMembers.end(), it.key()) == kProgramMembers.end())
        return r_.fail(Reader::at(path, it.key()), cforge::unknownMember(it.key(), kProgramMembers));
    if (!d_.knowsSystem())
      return r_.fail(path, "no system for the program: describe one, or write into the data directory of one");
    json q;
    const std::string name = r_.name(p, path, "name", 8);
    if (r_.ok()) xbaseCheck(name, Reader::at(path, "name"), 8);
    q["system_name"] = utf8(d_.system.name);
    q["program_type"] = r_.integer(p, path, "type", 1, 6, true);
    q["generated_size"] = 0;
    q["program_name"] = utf8(name);
    q["program_option"] = utf8(r_.text(p, path, "option", 1, false, "N"));
    const json* master = r_.get(p, path, "master", false);
    if (master && !master->is_boolean()) r_.fail(Reader::at(path, "master"), "must be true or false");
    const bool isMaster = master && master->is_boolean() && master->get<bool>();
    q["master_program"] = isMaster ? 1 : 0;
    q["program_prefix"] = utf8(xbaseName(p, path, "prefix", 10, true));
    q["menu_file_stem"] = d_.hasMenu ? utf8(d_.menuStem) : "";
    q["file_procedure_prefix"] = utf8(xbaseName(p, path, "file_procedure_prefix", 10, false, "f_"));
    q["search_option"] = utf8(r_.text(p, path, "search_option", 1, false, "N"));
    q["array_open_bracket"] = "[";
    q["array_close_bracket"] = "]";
    q["argument_open_wrapper"] = "";
    q["argument_close_wrapper"] = "";
    q["parameters_keyword"] = "PARAMETERS";
    q["conditional_function_name"] = "IIF";
    q["declaration_keywords"] = {"PUBLIC", "PRIVATE"};
    if (!r_.ok()) return;
    q["files"] = files(p, path);
    screens(p, path, q);
    lists(p, path);
    const std::string report = r_.name(p, path, "report", 8, false);
    const std::vector<int> loops = reportLoops(p, path);
    q["section_flags"] = std::vector<int>(cforge::kSections, 0);
    std::vector<int> loopFlags(cforge::kReportLoops, 0);
    if (!report.empty())
      for (const auto& s : d_.programDefinition.loopStatements) loopFlags[s.loop - 1] = 1;
    for (int loop : loops) loopFlags[loop - 1] = 1;
    q["report_loops"] = loopFlags;
    q["report_name"] = utf8(report);
    q["next_program"] = utf8(r_.text(p, path, "next_program", 8, false, isMaster ? "RETURN" : masterName_));
    q["declarations_counter"] = 1000;
    q["source_file"] = utf8(r_.text(p, path, "source_file", 255, false, name + ".SRC"));
    q["program_definition_file"] = utf8(dataPath(d_.programDefinition.file));
    q["system_file"] = utf8(dataPath(d_.system.name + ".ZM"));
    q["line_end"] = "CRLF";
    sections(p, path, name);
    menuEntry(p, path, name);
    std::string file = name + ".json";
    if (p.contains("request_file")) file = r_.fileName(p, path, "request_file");
    if (!r_.ok()) return;
    cforge::GenerationRequest request;
    json parsed;
    std::string why;
    if (!cforge::parseRequest(q.dump(), request, parsed, why)) return r_.fail(path, why);
    d_.moreRequests.emplace_back(file, q);
  }

  void setMaster(const std::string& name) { masterName_ = name; }

 private:
  std::string dataPath(const std::string& name) const {
    const std::string& directory =
        context_.requestDataDirectory.empty() ? context_.dataDirectory : context_.requestDataDirectory;
    return directory.empty() ? name : (fs::path(directory) / name).string();
  }

  json files(const json& p, const std::string& path) {
    json out = json::array();
    const json* files = r_.array(p, path, "files", false, 99);
    for (size_t i = 0; files && i < files->size() && r_.ok(); ++i) {
      const json& f = (*files)[i];
      const std::string fp = Reader::at(Reader::at(path, "files"), i);
      const std::string name = r_.name(f, fp, "name", 10);
      const dictionary::FileRecord* record = nullptr;
      for (const auto& candidate : d_.system.files)
        if (candidate.name == name) record = &candidate;
      if (r_.ok() && !record) return r_.fail(Reader::at(fp, "name"), "the system has no file " + name), out;
      const std::string type = r_.text(f, fp, "type", 1, true);
      if (r_.ok() && std::string("UNRSI").find(type) == std::string::npos)
        return r_.fail(Reader::at(fp, "type"), "must be U, N, R, S or I"), out;
      json file;
      file["name"] = utf8(name);
      file["description"] = r_.ok() ? cforge::cp437ToUtf8Text(record->description) : "";
      file["type"] = utf8(type);
      std::vector<std::string> open(cforge::kKeysPerFile, "N"), expressions(cforge::kKeysPerFile),
          uniqueness(cforge::kKeysPerFile);
      for (const auto& x : d_.system.indexes) {
        if (x.file != name || x.number < 1 || x.number > cforge::kKeysPerFile) continue;
        expressions[x.number - 1] = cforge::cp437ToUtf8Text(x.construction);
        uniqueness[x.number - 1] = std::string(1, x.dupFlag);
        open[x.number - 1] = "Y";
      }
      // "open_keys" names the indexes the program opens; by default every one.
      if (const json* keys = r_.array(f, fp, "open_keys", false, cforge::kKeysPerFile)) {
        std::fill(open.begin(), open.end(), "N");
        for (size_t k = 0; k < keys->size() && r_.ok(); ++k) {
          const int number = r_.integerValue((*keys)[k], Reader::at(Reader::at(fp, "open_keys"), k), 1,
                                             cforge::kKeysPerFile);
          if (r_.ok() && expressions[number - 1].empty())
            r_.fail(Reader::at(Reader::at(fp, "open_keys"), k), "the file has no index " + std::to_string(number));
          else if (r_.ok()) open[number - 1] = "Y";
        }
      }
      file["key_open"] = open;
      file["key_number"] = r_.integer(f, fp, "key_number", 0, cforge::kKeysPerFile, false, 1);
      const int key = file["key_number"].get<int>();
      if (r_.ok() && key > 0 && expressions[key - 1].empty())
        r_.fail(Reader::at(fp, "key_number"), "the file has no index " + std::to_string(key));
      file["key_expressions"] = expressions;
      file["key_uniqueness"] = uniqueness;
      // A maintenance program searches its first file by its key: the first
      // file gets access code 1 when the key it uses is unique.
      const bool searchable = i == 0 && key > 0 && uniqueness[key - 1] == "U";
      file["access_code"] = r_.integer(f, fp, "access_code", -32768, 32767, false, searchable ? 1 : 0);
      out.push_back(file);
    }
    return out;
  }

  void screens(const json& p, const std::string& path, json& q) {
    q["screens"] = json::array();
    q["screen_field_table"] = json::array();
    const json* screens = r_.array(p, path, "screens", false, cforge::kMaxScreens);
    for (size_t i = 0; screens && i < screens->size() && r_.ok(); ++i) {
      const json& s = (*screens)[i];
      const std::string sp = Reader::at(Reader::at(path, "screens"), i);
      const std::string name = r_.name(s, sp, "name", 8);
      if (!r_.ok()) return;
      ScreenFacts facts;
      if (!describedScreen(d_, name, facts) && !storedScreen(context_.dataDirectory, name, facts))
        return r_.fail(Reader::at(sp, "name"), "no screen " + name + " in the description or the data directory");
      json screen;
      screen["name"] = utf8(name);
      screen["kind"] = hasListArea(facts.layout, d_.fieldDelimiter) ? 1 : 0;
      screen["flag"] = std::string(1, r_.flag(s, sp, "flag", 'N'));
      std::array<int, 3> position{};
      if (const json* given = r_.array(s, sp, "position", false, 3)) {
        if (given->size() != 3) return r_.fail(Reader::at(sp, "position"), "needs 3 numbers");
        for (size_t k = 0; k < 3; ++k)
          position[k] = r_.integerValue((*given)[k], Reader::at(Reader::at(sp, "position"), k), -32768, 32767);
      }
      screen["position"] = position;
      // Each screen field in layout order is one entry of the table; its
      // position there is its number in the generated code.
      const int first = static_cast<int>(q["screen_field_table"].size()) + 1;
      int reentry = first;
      std::vector<int> listMark(dictionary::kLayoutRows + 1, 0);
      for (int row = 1; row <= dictionary::kLayoutRows; ++row) {
        const size_t at = facts.layout.rowText[row - 1].find(d_.fieldDelimiter);
        listMark[row] = at == std::string::npos ? 0 : static_cast<int>(at + 1);
      }
      for (const dictionary::LayoutField& at : facts.layout.fields) {
        if (at.row <= 0 || at.record < 1 || at.record > static_cast<int>(facts.definitions.size())) continue;
        const dictionary::FieldDefinition& def = facts.definitions[at.record - 1];
        std::string element;
        if (def.array == 'Y')
          element = upper("[" + (def.element > 0 ? std::to_string(def.element) : def.elementName) + "]");
        json entry;
        entry["field_name"] = cforge::cp437ToUtf8Text(def.name);
        entry["screen_name"] = utf8(name);
        entry["element"] = cforge::cp437ToUtf8Text(element);
        entry["occurrence"] = def.sequence;
        entry["get_specification"] = cforge::cp437ToUtf8Text(getCallText(at, def));
        entry["flags"] = facts.withSayStatements.count(def.fieldNumber) ? 1 : 0;
        q["screen_field_table"].push_back(entry);
        // Entered from its last field, the screen starts at the last field
        // of its main part that opens a branch of the get procedure.
        const bool listField = at.row <= dictionary::kLayoutRows && listMark[at.row] > 0 &&
                               at.column > listMark[at.row];
        if (!listField && def.input != 'N') reentry = static_cast<int>(q["screen_field_table"].size());
      }
      const int last = static_cast<int>(q["screen_field_table"].size());
      screen["field_range"] = {first, last, reentry};
      q["screens"].push_back(screen);
    }
  }

  // Lists go into the program definition file, one per screen.
  void lists(const json& p, const std::string& path) {
    const json* lists = r_.array(p, path, "lists", false, cforge::kMaxScreens);
    for (size_t i = 0; lists && i < lists->size() && r_.ok(); ++i) {
      const json& l = (*lists)[i];
      const std::string lp = Reader::at(Reader::at(path, "lists"), i);
      dictionary::ListDefinition def;
      def.screen = r_.name(l, lp, "screen", 10);
      def.listFile = r_.name(l, lp, "list_file", 10, false);
      def.browse = r_.integer(l, lp, "browse", 0, 255, false);
      def.entriesPerPage = r_.integer(l, lp, "entries_per_page", 0, 255, true);
      for (const auto& other : d_.programDefinition.lists)
        if (r_.ok() && other.screen == def.screen)
          return r_.fail(Reader::at(lp, "screen"), "the list of " + def.screen + " is defined twice");
      if (!r_.ok()) return;
      d_.hasProgramDefinition = true;
      d_.programDefinition.lists.push_back(def);
      for (int kind : {1, 2}) {
        const char* key = kind == 1 ? "before_list" : "before_record";
        if (!l.contains(key)) continue;
        const auto texts = r_.lines(l, lp, key, 96, 255);
        d_.programDefinition.listStatementsGiven.insert({def.screen, kind});
        for (size_t j = 0; j < texts.size(); ++j)
          d_.programDefinition.listStatements.push_back({def.screen, kind, static_cast<char>(j + 1), texts[j]});
      }
    }
  }

  std::vector<int> reportLoops(const json& p, const std::string& path) {
    std::vector<int> loops;
    const json* given = r_.array(p, path, "report_loops", false, 20);
    for (size_t i = 0; given && i < given->size() && r_.ok(); ++i) {
      const json& l = (*given)[i];
      const std::string lp = Reader::at(Reader::at(path, "report_loops"), i);
      const int loop = r_.integer(l, lp, "loop", 1, 10, true);
      const int moment = r_.integer(l, lp, "moment", 1, 2, true);
      for (const auto& s : d_.programDefinition.loopStatements)
        if (r_.ok() && s.loop == loop && s.moment == moment)
          return r_.fail(lp, "the statements of this loop and moment are defined twice"), loops;
      const auto texts = r_.lines(l, lp, "lines", 105, 255);
      if (!r_.ok()) return loops;
      d_.hasProgramDefinition = true;
      d_.programDefinition.loopStatementsGiven.insert({loop, moment});
      for (size_t j = 0; j < texts.size(); ++j)
        d_.programDefinition.loopStatements.push_back({loop, moment, static_cast<char>(j + 1), texts[j]});
      loops.push_back(loop);
    }
    return loops;
  }

  void sections(const json& p, const std::string& path, const std::string& program) {
    const json* files = r_.get(p, path, "sections", false);
    if (!files) return;
    const std::string sp = Reader::at(path, "sections");
    if (!files->is_object()) return r_.fail(sp, "must be an object");
    std::map<int, std::vector<std::string>> out;
    for (auto it = files->begin(); it != files->end() && r_.ok(); ++it) {
      int n = 0;
      for (char c : it.key()) n = (c >= '0' && c <= '9' && n < 100) ? n * 10 + (c - '0') : 100;
      if (it.key().empty() || n < 1 || n > 19) return r_.fail(Reader::at(sp, it.key()), "the section must be 1 to 19");
      out[n] = r_.lines(*files, sp, it.key().c_str(), 255, 300);
    }
    d_.programSections.emplace_back(program, out);
  }

  void menuEntry(const json& p, const std::string& path, const std::string& program) {
    const json* e = r_.get(p, path, "menu_entry", false);
    if (!e) return;
    const std::string ep = Reader::at(path, "menu_entry");
    if (!d_.hasMenu) return r_.fail(ep, "the description has no menu to add it to");
    const size_t items = d_.menu.version2 ? 4 : 3;
    if (!e->is_array() || e->size() != items)
      return r_.fail(ep, "must be an array of " + std::to_string(items) + " texts (the program's name comes first by itself)");
    for (const auto& other : d_.menu.entries)
      if (other.items[0] == program) return r_.fail(ep, "the menu lists " + program + " already");
    dictionary::MenuEntry entry;
    entry.items[0] = program;
    for (size_t k = 0; k < items && r_.ok(); ++k) entry.items[k + 1] = r_.textValue((*e)[k], Reader::at(ep, k), 80, true);
    d_.menu.entries.push_back(entry);
  }

  Reader& r_;
  Description& d_;
  const ProgramContext& context_;
  std::string masterName_ = "RETURN";
};

}  // namespace

std::string requestDataDirectory(const std::string& directory) {
  std::error_code ec;
  fs::path given = fs::absolute(directory, ec).lexically_normal();
  if (given.filename().empty()) given = given.parent_path();  // "data/"
  const fs::path workspace = given.parent_path();
  std::ifstream fd01(workspace / "FD01", std::ios::binary);
  std::string line;
  if (!std::getline(fd01, line)) return directory;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return directory;
  const fs::path named = fs::path(line).is_absolute() ? fs::path(line) : workspace / line;
  if (!fs::equivalent(named, given, ec) || ec) return directory;
  return line;
}

bool readPrograms(const json& document, Description& d, const ProgramContext& context,
                  std::string& message) {
  Reader r;
  const json* programs = r.array(document, "", "programs", false, 50);
  if (!programs) {
    message = r.message();
    return r.ok();
  }
  // Every program shares one program definition file: the description's, or
  // PROGDEF.
  if (!d.hasProgramDefinition) {
    d.programDefinition.file = "PROGDEF";
    d.programDefinitionIfMissing = true;
  }
  ProgramReader reader(r, d, context);
  for (const json& p : *programs)
    if (p.is_object() && p.contains("master") && p["master"] == true && p.contains("name") &&
        p["name"].is_string())
      reader.setMaster(p["name"].get<std::string>());
  std::set<std::string> names;
  for (size_t i = 0; i < programs->size() && r.ok(); ++i) {
    const std::string path = Reader::at("programs", i);
    reader.read((*programs)[i], path);
    if (r.ok() && !names.insert(d.moreRequests.back().first).second)
      r.fail(Reader::at(path, "name"), "a second program with the request file " + d.moreRequests.back().first);
  }
  message = r.message();
  return r.ok();
}

}  // namespace zelmir::tools
