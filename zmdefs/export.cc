#include "zmdefs/export.h"

#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <iostream>

#include "cforge/request_json.h"
#include "cforge/startup_files.h"
#include "console/runtime_error.h"
#include "dictionary/colour_file.h"
#include "dictionary/menu_file.h"
#include "dictionary/statement_file.h"
#include "zmdefs/description.h"
#include "zmdefs/system_inventory.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools {

namespace fs = std::filesystem;
using exporting::Json;
using exporting::Notes;

namespace {

std::string join(const std::string& directory, const std::string& name) {
  return (fs::path(directory) / name).string();
}

void exportMenu(const std::string& directory, const std::string& stem, Json& out, Notes& notes) {
  if (stem.empty()) return;
  const std::string path = join(directory, stem + ".QXF");
  dictionary::MenuFile menu;
  const dictionary::MenuReadStatus status = dictionary::readMenuFile(path, menu);
  if (status == dictionary::MenuReadStatus::kMissing) return;
  if (status == dictionary::MenuReadStatus::kTruncated)
    notes.push_back(stem + ".QXF: ends inside an entry; the entry is completed with empty items");
  Json m;
  m["stem"] = exporting::utf8(stem);
  m["version2"] = menu.version2;
  Json entries = Json::array();
  for (const dictionary::MenuEntry& e : menu.entries) {
    Json items = Json::array();
    for (size_t k = 0; k < (menu.version2 ? 5u : 4u); ++k) items.push_back(exporting::utf8(e.items[k]));
    entries.push_back(items);
  }
  m["entries"] = entries;
  out["menu"] = m;
}

void exportColours(const std::string& directory, const std::string& system, Json& out, Notes& notes) {
  dictionary::ColourTable table{};
  const std::string path = join(directory, system + ".CLR");
  const dictionary::ColourReadStatus status = dictionary::readColourFile(path, table);
  if (status == dictionary::ColourReadStatus::kMissing) return;
  if (status == dictionary::ColourReadStatus::kTruncated) {
    notes.push_back(system + ".CLR: holds fewer than 48 numbers; not exported");
    return;
  }
  Json c;
  c["system"] = exporting::utf8(system);
  Json settings = Json::array();
  for (const auto& setting : table) {
    Json values = Json::array();
    for (int v : setting) {
      if (v < 0 || v > 255) notes.push_back(system + ".CLR: the number " + std::to_string(v) + " is outside 0 to 255");
      values.push_back(v);
    }
    settings.push_back(values);
  }
  c["settings"] = settings;
  out["colours"] = c;
}

void exportSections(const std::string& directory, const std::string& program, Json& out, Notes& notes) {
  Json files;
  for (int n = 1; n <= cforge::kSections; ++n) {
    std::vector<std::string> lines;
    const std::string name = dictionary::statementFileName(program, n);
    if (!dictionary::readStatementFile(join(directory, name), lines)) continue;
    // What zmdefs takes: 300 lines of at most 255 characters.
    if (lines.size() > 300) notes.push_back(name + ": holds more than 300 lines; zmdefs refuses it");
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].size() > 255) notes.push_back(name + ":" + std::to_string(i + 1) + ": longer than 255 characters; zmdefs refuses it");
    Json texts = Json::array();
    for (const std::string& line : lines) texts.push_back(exporting::utf8(line));
    files[std::to_string(n)] = texts;
  }
  if (files.empty()) return;
  Json s;
  s["program"] = exporting::utf8(program);
  s["files"] = files;
  out["sections"] = s;
}

Json requestDescription(const ProgramRequest& r) {
  Json request;
  request["file"] = exporting::utf8(r.file);
  request["values"] = Json::parse(r.document.dump());
  return request;
}

bool hasSections(const std::string& directory, const std::string& program) {
  for (int n = 1; n <= cforge::kSections; ++n)
    if (fs::exists(join(directory, dictionary::statementFileName(program, n)))) return true;
  return false;
}

// The programs' parts: the main program's definition records, menu,
// sections and request; the other programs' requests. A description holds
// one program definition file, one menu and one program's sections: what
// the other programs have of their own is named.
void exportProgram(const ExportOptions& o, Json& out, Notes& notes) {
  const std::vector<ProgramRequest> programs = programRequests(o.directory, o.system, o.program);
  if (programs.empty()) {
    if (!o.program.empty()) {
      notes.push_back("no generation request of program " + o.program + "; its section files only");
      exportSections(o.directory, o.program, out, notes);
    }
    return;
  }
  const ProgramRequest& main = programs[0];
  const std::string definitionFile = programDefinitionIn(o.directory, main.request);
  if (!definitionFile.empty())
    out["program_definition"] = exporting::programDefinitionDescription(o.directory, definitionFile, notes);
  exportMenu(o.directory, main.request.menuFileStem, out, notes);
  exportSections(o.directory, main.request.programName, out, notes);
  out["request"] = requestDescription(main);
  Json more = Json::array();
  for (size_t i = 1; i < programs.size(); ++i) {
    const cforge::GenerationRequest& r = programs[i].request;
    const std::string name = r.programName;
    const std::string definitions = programDefinitionIn(o.directory, r);
    if (!definitions.empty() && definitions != definitionFile)
      notes.push_back(definitions + ": the program definition file of " + name + " is not kept");
    if (r.menuFileStem != main.request.menuFileStem && fs::exists(join(o.directory, r.menuFileStem + ".QXF")))
      notes.push_back(r.menuFileStem + ".QXF: the menu of " + name + " is not kept");
    if (name != main.request.programName && hasSections(o.directory, name))
      notes.push_back(name + ".P<n>: the section files of " + name + " are not kept");
    more.push_back(requestDescription(programs[i]));
  }
  if (!more.empty()) out["requests"] = more;
}

// The field delimiter of the workspace (its SCREEN.KYS), '~' without one.
char workspaceFieldDelimiter() {
  if (!fs::exists("SCREEN.KYS")) return '~';
  try {
    cforge::StartupSettings keys;
    cforge::readScreenKeys("SCREEN.KYS", keys);
    return keys.fieldDelimiter;
  } catch (const RuntimeError&) {
    return '~';
  }
}

// The file an element of the description comes from: "screens[2]..." the
// screen's layout, "reports[0]..." the report's definition, "system..." the
// system file; else the directory.
std::string sourceOfElement(const std::string& directory, const Json& d, const std::string& element) {
  for (const char* part : {"screens", "reports"}) {
    const std::string prefix = std::string(part) + "[";
    if (element.rfind(prefix, 0) != 0) continue;
    const size_t index = std::strtoul(element.c_str() + prefix.size(), nullptr, 10);
    if (d.contains(part) && index < d[part].size() && d[part][index].contains("name"))
      return join(directory, d[part][index]["name"].get<std::string>() + (part[0] == 's' ? ".SD" : ".RD"));
  }
  if (element.rfind("system", 0) == 0 && d.contains("system"))
    return join(directory, d["system"]["name"].get<std::string>() + ".ZM");
  return directory;
}

// "" when zmdefs reads the description back into an empty directory (as a
// system kept in version control is made again); else the refusal, naming
// the file the refused element comes from.
std::string refusalOfExport(const std::string& directory, const Json& d) {
  const char* tmp = std::getenv("TMPDIR");
  std::string empty = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelmir-export-XXXXXX";
  if (!::mkdtemp(empty.data())) return directory + ": no scratch directory to read the export back in";
  DefinitionContext context;
  context.fieldDelimiter = workspaceFieldDelimiter();
  context.dataDirectory = empty;
  Description again;
  std::string why;
  const bool loads = readDescription(nlohmann::json::parse(exportText(d)), again, why, context);
  std::error_code ec;
  fs::remove_all(empty, ec);
  if (loads) return "";
  return sourceOfElement(directory, d, why) + ": cannot be exported as it stands (" + why + ")";
}

}  // namespace

ExportResult exportSystem(const ExportOptions& options) {
  ExportResult result;
  const std::string stem = systemFileStem(options.directory, options.system);
  exporting::SystemRecords records;
  if (const std::string odd = systemFileNotAFile(options.directory, options.system); stem.empty() && !odd.empty()) {
    result.error = join(options.directory, odd) + ": cannot be read (it is no file)";
    result.readFault = true;
    return result;
  }
  if (stem.empty()) {
    result.error = "no system " + options.system + " in " + options.directory;
    return result;
  }
  if (!exporting::readSystemRecords(join(options.directory, stem + ".ZM"), records, result.notes)) {
    result.error = join(options.directory, stem + ".ZM") + ": cannot be read (it holds no system header)";
    result.readFault = true;
    return result;
  }
  // An export never leaves out what it could not read.
  if (const std::vector<std::string> damaged = damagedDefinitionFiles(options.directory, stem); !damaged.empty()) {
    result.error = join(options.directory, damaged.front());
    for (size_t i = 1; i < damaged.size(); ++i) result.error += "; " + damaged[i];
    result.readFault = true;
    return result;
  }
  Json& d = result.description;
  d["system"] = exporting::systemDescription(stem, records, result.notes);
  Json screens = exporting::screenDescriptions(options.directory, stem, &records, result.notes);
  if (!screens.empty()) d["screens"] = screens;
  Json reports = exporting::reportDescriptions(options.directory, stem, &records, result.notes);
  if (!reports.empty()) d["reports"] = reports;
  exportColours(options.directory, stem, d, result.notes);
  exportProgram(options, d, result.notes);
  // What the export writes loads back: a description zmdefs would refuse is
  // a fault of the file it came from, never text on standard output.
  if (const std::string why = refusalOfExport(options.directory, d); !why.empty()) {
    result.error = why;
    result.readFault = true;
    return result;
  }
  result.ok = true;
  return result;
}

std::string exportText(const Json& description) { return description.dump(2) + "\n"; }

int runExport(const std::vector<std::string>& arguments) {
  ExportOptions options;
  std::vector<std::string> positional;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--program" && i + 1 < arguments.size() && options.program.empty())
      options.program = arguments[++i];
    else
      positional.push_back(arguments[i]);
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "zmdefs: usage: zmdefs --export DIR SYSTEM [--program NAME]\n");
    return 1;
  }
  options.directory = positional[0];
  options.system = positional[1];
  ExportResult result;
  try {
    result = exportSystem(options);
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zmdefs: run-time error %d: %s\n", e.number(), e.what());
    return 2;
  }
  if (!result.ok) {
    std::fprintf(stderr, "zmdefs: %s\n", result.error.c_str());
    return result.readFault ? 2 : 1;
  }
  for (const std::string& note : result.notes) std::fprintf(stderr, "zmdefs: note: %s\n", note.c_str());
  std::cout << exportText(result.description);
  std::cout.flush();
  return std::cout ? 0 : 2;
}

}  // namespace zelmir::tools
