#include "zmdefs/writer.h"

#include <filesystem>
#include <functional>
#include <optional>

#include "cforge/request_json.h"
#include "console/file_hold.h"
#include "console/replacement_set.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/statement_file.h"
#include "dictionary/statement_keys.h"
#include "dictionary/system_file.h"
#include "orla/orla_file.h"
#include "zmdefs/kept_statements.h"

namespace zelmir::tools {

namespace fs = std::filesystem;

namespace {

constexpr int kChannel = 1;

std::string join(const std::string& directory, const std::string& name) {
  return (fs::path(directory) / name).string();
}

// An ORLA fault stops the writer (there is no terminal for the ISAM report).
void refuseFaults(dictionary::KeyedFile& file, const std::string& path) {
  file.setFaultHandler([path](int code) {
    throw RuntimeError(rterr::kDeviceIo, __LINE__, path + ": ORLA error " + std::to_string(code));
  });
}

void createKeyed(dictionary::KeyedFile& file, const std::string& path) {
  refuseFaults(file, path);
  if (!file.create(path))
    throw RuntimeError(rterr::kDeviceIo, __LINE__, "cannot create " + path);
}

// The files of one description are replaced together (console/replacement_set.h).
console::ReplacementSet* replacements = nullptr;

// Writes a file in one step: write() fills a new file beside it, which then
// replaces the old one (a program holding the old file is never left
// writing into a removed one, and a failure leaves the old file whole).
// Within a description the new files are put in place together.
void replace(const std::string& path, const std::function<void(const std::string&)>& write) {
  std::optional<RuntimeError> fault;
  const auto writeBeside = [&](const std::string& beside) {
    try {
      write(beside);
    } catch (const RuntimeError& e) {
      fault = e;
      return std::string(e.what());
    }
    return std::string();
  };
  const std::string why =
      replacements ? replacements->stage(path, writeBeside) : console::replaceHeldFile(path, writeBeside);
  if (fault) throw *fault;
  if (!why.empty()) throw RuntimeError(rterr::kPermissionDenied, __LINE__, why);
}

void copyFile(const fs::path& from, const std::string& to) {
  replace(to, [&](const std::string& beside) {
    std::error_code ec;
    fs::copy_file(from, beside, fs::copy_options::overwrite_existing, ec);
    if (ec) raiseFromErrno(ec.value(), __LINE__, from.string());
  });
}

void writeSystem(const SystemDescription& s, const std::string& directory,
                 const std::string& install, std::vector<std::string>& written) {
  replace(join(directory, s.name + ".ZM"), [&](const std::string& path) {
    dictionary::SystemFile file(kChannel);
    if (!file.create(path))
      throw RuntimeError(rterr::kDeviceIo, __LINE__, "cannot create " + path);
    file.writeHeader(nullptr, s.header);
    for (const auto& f : s.files) file.writeFile(nullptr, f);
    for (const auto& f : s.fields) file.addFieldAsRead(f);
    for (const auto& x : s.indexes) {
      dictionary::IndexSet stored{}, now{};
      now[x.number - 1] = x;
      file.storeIndexes(x.file, stored, now);
    }
    file.close();
  });
  written.push_back(s.name + ".ZM");

  // The companions a new system gets: its statement library and the
  // library texts.
  if (install.empty()) return;
  std::error_code ec;
  const fs::path slb = fs::path(install) / "standard.slb";
  if (fs::is_regular_file(slb, ec)) {
    copyFile(slb, join(directory, s.name + ".slb"));
    written.push_back(s.name + ".slb");
  }
  for (const auto& entry : fs::directory_iterator(install, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || name.size() != dot + 4 || name.compare(dot, 3, ".lt") != 0 ||
        !entry.is_regular_file())
      continue;
    copyFile(entry.path(), join(directory, name));
    written.push_back(name);
  }
}

void writeKeyed(const std::string& path, const std::function<void(dictionary::KeyedFile&)>& fill) {
  replace(path, [&](const std::string& beside) {
    dictionary::KeyedFile file(kChannel);
    createKeyed(file, beside);
    fill(file);
    file.close();
  });
}

void writeScreen(const ScreenDescription& s, const std::string& directory,
                 std::vector<std::string>& written) {
  replace(join(directory, s.name + ".SD"),
          [&](const std::string& path) { dictionary::writeScreenLayout(path, s.layout); });
  replace(join(directory, s.name + ".FD"),
          [&](const std::string& path) { dictionary::writeFieldDefinitions(path, s.definitions); });
  writeKeyed(join(directory, s.name + ".VP"), [&](dictionary::KeyedFile& vp) {
    for (const ScreenStatements& g : s.statements) dictionary::writeStatements(vp, g.field, g.process, g.lines);
  });
  for (const char* ext : {".SD", ".FD", ".VP"}) written.push_back(s.name + ext);
}

void writeReport(const ReportDescription& r, const std::string& directory,
                 std::vector<std::string>& written) {
  replace(join(directory, r.name + ".RD"),
          [&](const std::string& path) { dictionary::writeReportDefinition(path, r.definition); });
  writeKeyed(join(directory, r.name + ".RV"), [&](dictionary::KeyedFile& rv) {
    for (const ReportStatements& g : r.statements) dictionary::writeStatements(rv, g.key, g.process, g.lines);
  });
  written.push_back(r.name + ".RD");
  written.push_back(r.name + ".RV");
}

void writeProgramDefinition(const ProgramDefinitionDescription& p, const std::string& directory,
                            std::vector<std::string>& written) {
  writeKeyed(join(directory, p.file), [&](dictionary::KeyedFile& file) {
    for (const auto& l : p.lists) file.add(dictionary::encode(l));
    for (const auto& s : p.listStatements) file.add(dictionary::encode(s));
    for (const auto& s : p.loopStatements) file.add(dictionary::encode(s));
  });
  written.push_back(p.file);
}

void writeSections(const std::string& program, const std::map<int, std::vector<std::string>>& sections,
                   const std::string& directory, std::vector<std::string>& written) {
  for (const auto& section : sections) {
    const std::string name = dictionary::statementFileName(program, section.first);
    const std::vector<std::string>& lines = section.second;
    replace(join(directory, name), [&](const std::string& path) { dictionary::writeStatementFile(path, lines); });
    written.push_back(name);
  }
}

void writeFiles(const Description& d, const std::string& directory, const std::string& install,
                std::vector<std::string>& written);

}  // namespace

std::vector<std::string> filesToWrite(const Description& d, const std::string& directory) {
  std::vector<std::string> names;
  if (d.hasSystem) names.push_back(d.system.name + ".ZM");
  for (const auto& s : d.screens)
    for (const char* ext : {".SD", ".FD", ".VP"}) names.push_back(s.name + ext);
  for (const auto& r : d.reports) {
    names.push_back(r.name + ".RD");
    names.push_back(r.name + ".RV");
  }
  if (d.hasProgramDefinition || d.programDefinitionIfMissing) names.push_back(d.programDefinition.file);
  if (d.hasMenu) names.push_back(d.menuStem + ".QXF");
  if (d.hasColours) names.push_back(d.colourStem + ".CLR");
  for (const auto& [n, lines] : d.sections) names.push_back(dictionary::statementFileName(d.sectionProgram, n));
  for (const auto& [program, sections] : d.programSections)
    for (const auto& [n, lines] : sections) names.push_back(dictionary::statementFileName(program, n));
  if (d.hasRequest) names.push_back(d.requestFile);
  for (const auto& [file, values] : d.moreRequests) names.push_back(file);
  for (std::string& name : names) name = join(directory, name);
  return names;
}

std::string completeInterruptedWrite(const std::string& directory) {
  return console::completeReplacements(console::definitionJournal(directory));
}

std::vector<std::string> writeDescription(const Description& given, const std::string& directory,
                                          const std::string& install) {
  // A description made without readDescription (a program's own) keeps the
  // stored statements here.
  Description kept;
  if (!given.storedStatementsKept) {
    kept = given;
    std::string refusal = keepScreenAndReportStatements(kept, directory);
    if (refusal.empty()) refusal = keepProgramDefinitionStatements(kept, directory);
    if (!refusal.empty()) throw RuntimeError(rterr::kPermissionDenied, __LINE__, refusal + "; nothing written");
  }
  const Description& d = given.storedStatementsKept ? given : kept;
  std::vector<std::string> written;
  std::error_code ec;
  fs::create_directories(directory, ec);
  if (ec) raiseFromErrno(ec.value(), __LINE__, directory);
  if (const std::string why = completeInterruptedWrite(directory); !why.empty())
    throw RuntimeError(rterr::kPermissionDenied, __LINE__, why);
  console::ReplacementSet set(console::definitionJournal(directory));
  struct Staging {
    explicit Staging(console::ReplacementSet* s) { replacements = s; }
    ~Staging() { replacements = nullptr; }
  } staging(&set);
  writeFiles(d, directory, install, written);
  replacements = nullptr;
  if (const std::string why = set.commit(); !why.empty())
    throw RuntimeError(rterr::kPermissionDenied, __LINE__, why);
  return written;
}

namespace {

void writeFiles(const Description& d, const std::string& directory, const std::string& install,
                std::vector<std::string>& written) {
  if (d.hasSystem) writeSystem(d.system, directory, install, written);
  for (const auto& s : d.screens) writeScreen(s, directory, written);
  for (const auto& r : d.reports) writeReport(r, directory, written);
  if (d.hasProgramDefinition ||
      (d.programDefinitionIfMissing && !fs::exists(join(directory, d.programDefinition.file))))
    writeProgramDefinition(d.programDefinition, directory, written);
  if (d.hasMenu) {
    replace(join(directory, d.menuStem + ".QXF"),
            [&](const std::string& path) { dictionary::writeMenuFile(path, d.menu); });
    written.push_back(d.menuStem + ".QXF");
  }
  if (d.hasColours) {
    replace(join(directory, d.colourStem + ".CLR"),
            [&](const std::string& path) { dictionary::writeColourFile(path, d.colours); });
    written.push_back(d.colourStem + ".CLR");
  }
  writeSections(d.sectionProgram, d.sections, directory, written);
  for (const auto& [program, sections] : d.programSections) writeSections(program, sections, directory, written);
  std::vector<std::pair<std::string, nlohmann::json>> requests = d.moreRequests;
  if (d.hasRequest) requests.insert(requests.begin(), {d.requestFile, d.request});
  for (const auto& request : requests) {
    const std::string& file = request.first;
    const nlohmann::json& values = request.second;
    replace(join(directory, file), [&](const std::string& path) {
      console::TextFileWriter out(path);
      out.write(cforge::requestText(values));
      out.close();
    });
    written.push_back(file);
  }
}

}  // namespace

}  // namespace zelmir::tools
