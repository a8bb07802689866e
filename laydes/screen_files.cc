// The screen's files: read through the export's reading of a screen, written
// through the definition writer from a drawn layout, so that the designer
// and zmdefs write a screen the same way byte for byte.
#include <set>

#include "cforge/request_json.h"
#include "console/ask.h"
#include "console/file_names.h"
#include "console/messages.h"
#include "console/runtime_error.h"
#include "laydes/laydes.h"
#include "zmdefs/apply.h"
#include "zmdefs/existing_system.h"
#include "zmdefs/export_parts.h"

namespace zelmir::laydes {

using nlohmann::json;

namespace {

std::string cp437(const std::string& utf8) {
  std::string out;
  return cforge::utf8ToCp437(utf8, out) ? out : utf8;
}

std::string text(const json& o, const char* key) {
  return o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : "";
}

// The members of a stored field the canvas shows or derives itself.
const char* const kDrawnMembers[] = {"name", "row", "column", "number", "input", "element",
                                     "element_name", "array", "sequence", "file"};

// An element as the drawn layout reads it back: up to three digits are a number.
bool elementIsNumber(const std::string& element) {
  return !element.empty() && element.size() <= 3 && element.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void message(const std::string& text) { console::showMessages("", text); }

const dictionary::FieldRecord* Designer::systemField(const std::string& fileName, const std::string& name) const {
  for (const auto& f : system.fields)
    if (f.name == name && (fileName.empty() || f.file == fileName)) return &f;
  return nullptr;
}

std::string readSystem(Designer& d) {
  json document = json::object();
  if (!d.systemName.empty()) document["screens"] = json::array({{{"system", d.systemName}}});
  std::string why;
  try {
    d.system = {};
    if (!tools::readExistingSystem(document, d.directory, d.system, why)) return why;
  } catch (const RuntimeError& e) {
    return e.what();
  }
  if (d.system.name.empty())
    return d.systemName.empty() ? "No system in the data directory: define one first (option B)"
                                : "System " + d.systemName + " not found";
  d.systemName = d.system.name;
  return "";
}

bool loadScreen(Designer& d, std::string& why) {
  json s;
  try {
    tools::exporting::SystemRecords records;
    tools::exporting::Notes notes;
    const bool haveSystem = tools::exporting::readSystemRecords(d.directory + d.systemName + ".ZM", records, notes);
    s = tools::exporting::screenDescription(d.directory, d.screenName, d.systemName, haveSystem ? &records : nullptr,
                                            notes);
  } catch (const RuntimeError& e) {
    why = e.what();
    return false;
  }
  d.description = cp437(text(s, "description"));
  std::array<std::string, kCanvasRows> rows;
  if (s.contains("rows"))
    for (size_t r = 0; r < s["rows"].size() && r < rows.size(); ++r) rows[r] = cp437(s["rows"][r].get<std::string>());
  // In a drawing [ and { open field marks: a screen with them as text would
  // not be saved as it stands.
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].find_first_of("[{") != std::string::npos) {
      why = "Row " + std::to_string(r + 1) + " of " + d.screenName +
            " holds [ or { as text, which a drawing cannot keep: change it with zmdefs";
      return false;
    }
  std::vector<PlacedField> fields;
  d.storedNames.clear();
  const json& given = s.contains("fields") ? s["fields"] : json::array();
  for (size_t i = 0; i < given.size(); ++i) {
    const json& e = given[i];
    PlacedField f;
    f.name = cp437(text(e, "name"));
    f.file = cp437(text(e, "file"));
    f.row = e.value("row", 1);
    f.column = e.value("column", 1);
    f.number = e.contains("number") ? e["number"].get<int>() : static_cast<int>(i + 1);
    if (e.contains("element")) f.element = std::to_string(e["element"].get<int>());
    else f.element = cp437(text(e, "element_name"));
    f.shownOnly = text(e, "input") == "N";
    const dictionary::FieldRecord* sys = d.systemField(f.file, f.name);
    const int width = e.contains("width") ? e["width"].get<int>() : sys ? sys->width : 1;
    f.width = markWidth(f.name, f.element, width);
    f.kept = e;
    for (const char* member : kDrawnMembers) f.kept.erase(member);
    d.storedNames[f.number] = f.shownName();
    if (d.file.empty() && !f.file.empty() && f.file != "TMPFLD") d.file = f.file;
    fields.push_back(f);
  }
  d.canvas.load(rows, fields);
  d.statements = s.contains("statements") ? s["statements"] : json::array();
  d.list = nullptr;
  try {
    tools::exporting::Notes notes;
    const json definition = tools::exporting::programDefinitionDescription(d.directory, kProgramDefinition, notes);
    for (const json& l : definition.value("lists", json::array()))
      if (text(l, "screen") == d.screenName) d.list = l;
  } catch (const RuntimeError& e) {
    why = e.what();
    return false;
  }
  d.stored = true;
  return true;
}

json screenDocument(const Designer& d, std::vector<std::string>& dropped) {
  json screen;
  screen["name"] = d.screenName;
  screen["description"] = cforge::cp437ToUtf8Text(d.description);
  if (!d.file.empty()) screen["file"] = d.file;
  if (!d.systemName.empty()) screen["system"] = d.systemName;
  json layout = json::array();
  for (const std::string& row : d.canvas.drawnRows()) layout.push_back(cforge::cp437ToUtf8Text(row));
  screen["layout"] = layout;
  // Fields keep their numbers (their statements are found by them); a new
  // field takes the lowest number free, in reading order.
  std::set<int> used;
  for (const PlacedField& f : d.canvas.fields())
    if (f.number > 0) used.insert(f.number);
  json fields = json::array();
  int next = 1;
  std::set<int> onScreen;
  for (const PlacedField& f : d.canvas.fields()) {
    int number = f.number;
    if (number <= 0 || onScreen.count(number)) {
      while (used.count(next)) ++next;
      number = next;
      used.insert(number);
    }
    onScreen.insert(number);
    json e = f.kept;
    e["name"] = cforge::cp437ToUtf8Text(f.name);
    if (!f.file.empty()) e["file"] = cforge::cp437ToUtf8Text(f.file);
    e["number"] = number;
    if (elementIsNumber(f.element)) e["element"] = std::stoi(f.element);
    else if (!f.element.empty()) e["element_name"] = cforge::cp437ToUtf8Text(f.element);
    fields.push_back(e);
  }
  if (!fields.empty()) screen["fields"] = fields;
  json statements = json::array();
  std::set<std::string> gone;
  for (const json& g : d.statements) {
    const int number = g.value("field", 0);
    if (onScreen.count(number) && d.storedNames.count(number)) {
      statements.push_back(g);
    } else {
      auto name = d.storedNames.find(number);
      gone.insert(name == d.storedNames.end() ? "field " + std::to_string(number) : name->second);
    }
  }
  dropped.assign(gone.begin(), gone.end());
  // The definition writer keeps the statements of the fields still on the
  // screen by itself; only when some go with their fields are the others
  // named, which replaces what the file held.
  if (!dropped.empty()) screen["statements"] = statements;
  json document = {{"screens", json::array({screen})}};
  // The screen's list goes to the program definition file while the screen
  // has a row of a list, and goes from it once it has none.
  if (!d.list.is_null()) {
    bool listRow = false;
    for (const std::string& row : d.canvas.drawnRows()) {
      std::string outside = row;
      for (size_t open = outside.find_first_of("[{"); open != std::string::npos; open = outside.find_first_of("[{", open)) {
        const size_t close = outside.find(outside[open] == '[' ? ']' : '}', open);
        outside.erase(open, close == std::string::npos ? std::string::npos : close - open + 1);
      }
      listRow = listRow || outside.find(d.fieldDelimiter) != std::string::npos;
    }
    tools::exporting::Notes notes;
    json definition = tools::exporting::programDefinitionWithout(d.directory, kProgramDefinition, {d.screenName}, notes);
    if (listRow) definition["lists"].push_back(d.list);
    document["program_definition"] = definition;
  }
  return document;
}

bool holdScreen(Designer& d) {
  for (auto [hold, extension] : {std::pair{&d.layoutHold, ".SD"}, std::pair{&d.statementHold, ".VP"}}) {
    const std::string path = d.path(extension);
    if (!console::fileExists(path)) continue;
    if (!hold->take(console::resolveFileName(path))) {
      releaseScreen(d);
      return false;
    }
  }
  return true;
}

void releaseScreen(Designer& d) {
  d.layoutHold.release();
  d.statementHold.release();
}

bool saveScreen(Designer& d) {
  // A new screen is never saved over one another program made meanwhile.
  if (!d.stored && console::fileExists(d.path(".SD"))) {
    message("Screen " + d.screenName + " was made by another program meanwhile: nothing saved");
    return false;
  }
  std::vector<std::string> dropped;
  const json document = screenDocument(d, dropped);
  if (!dropped.empty()) {
    std::string names;
    for (const std::string& name : dropped) names += (names.empty() ? "" : ", ") + name;
    const console::AskResult a = console::ask(("Remove the statements of " + names + " with the fields").substr(0, 58),
                                              "NYN", true);
    if (a.escape || a.answer != 'Y') {
      message("Nothing saved: F5 puts a field back, or answer Y to remove its statements");
      return false;
    }
  }
  // The writer refuses a file anybody holds, this designer too: the holds
  // are given up for the moment of writing and taken again on the new files.
  releaseScreen(d);
  const tools::ApplyResult result = tools::applyDescription(document, d.directory, "", d.fieldDelimiter);
  const bool held = holdScreen(d);
  if (result.status != 0) {
    message(result.message);
    return false;
  }
  std::string why;
  if (!loadScreen(d, why)) {
    message(why);
    return false;
  }
  std::string text = "Screen " + d.screenName + " saved";
  if (!dropped.empty()) {
    text += "; statements removed with their fields:";
    for (const std::string& name : dropped) text += " " + name;
  }
  if (!held) text += "; it is now in use by another program";
  message(text.substr(0, 80));
  return true;
}

}  // namespace zelmir::laydes
