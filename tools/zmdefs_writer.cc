/*
 * Turns a description held in memory into files under one directory, taking the parts in a fixed
 * order from the system file down to the requests. Each part writer appends the bare names of its
 * files to one shared list after writing them, so the result follows the order of writing. The
 * keyed files share one channel number, and each is closed before the next is opened. Failures
 * leave as exceptions, with no rollback: files finished earlier stay on disk and the list is lost.
 */
#include "tools/zmdefs_writer.h"

#include <filesystem>

#include "cforge/request_json.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/statement_file.h"
#include "dictionary/statement_keys.h"
#include "dictionary/system_file.h"
#include "orla/orla_file.h"

namespace zelmir::tools {

namespace fs = std::filesystem;

namespace {

constexpr int kChannel = 1;

std::string join(const std::string& directory, const std::string& name) {
  // An absolute name would replace the directory altogether, since that is how the path operator /
  // joins.
  return (fs::path(directory) / name).string();
}

void removeKeyed(const std::string& path) {
  if (fs::exists(path)) orla::removeOrlaFile(path);
}

// An ORLA fault stops the writer (there is no terminal for the ISAM report).
void refuseFaults(dictionary::KeyedFile& file, const std::string& path) {
  // The path is captured by value because the handler outlives this call. It also identifies the
  // file in the message, as __LINE__ is the same for every file.
  file.setFaultHandler([path](int code) {
    throw RuntimeError(rterr::kDeviceIo, __LINE__, path + ": ORLA error " + std::to_string(code));
  });
}

void createKeyed(dictionary::KeyedFile& file, const std::string& path) {
  // The handler goes in first so that it is already in place for faults during create; a plain
  // false from create is turned into an exception below.
  refuseFaults(file, path);
  removeKeyed(path);
  if (!file.create(path))
    throw RuntimeError(rterr::kDeviceIo, __LINE__, "cannot create " + path);
}

void writeSystem(const SystemDescription& s, const std::string& directory,
                 const std::string& install, std::vector<std::string>& written) {
  const std::string path = join(directory, s.name + ".ZM");
  removeKeyed(path);
  dictionary::SystemFile file(kChannel);
  if (!file.create(path))
    throw RuntimeError(rterr::kDeviceIo, __LINE__, "cannot create " + path);
  file.writeHeader(nullptr, s.header);
  for (const auto& f : s.files) file.writeFile(nullptr, f);
  for (const auto& f : s.fields) file.addFieldAsRead(f);
  // Index numbers count from 1 and slots from 0, so number 3 fills now[2]; a number of 0 would
  // fall outside the set. Each index gets its own call, with an empty stored set and a single
  // filled slot, even when several belong to the same file.
  for (const auto& x : s.indexes) {
    dictionary::IndexSet stored{}, now{};
    now[x.number - 1] = x;
    file.storeIndexes(x.file, stored, now);
  }
  file.close();
  written.push_back(s.name + ".ZM");

  // The companions a new system gets: its statement library and the
  // library texts.
  if (install.empty()) return;
  std::error_code ec;
  const fs::path slb = fs::path(install) / "standard.slb";
  // A missing library is skipped without error; only a failed copy raises.
  if (fs::is_regular_file(slb, ec)) {
    fs::copy_file(slb, join(directory, s.name + ".slb"), fs::copy_options::overwrite_existing, ec);
    if (ec) raiseFromErrno(ec.value(), __LINE__, slb.string());
    written.push_back(s.name + ".slb");
  }
  // If the installation directory cannot be opened, the iterator starts at its end and no texts
  // are copied.
  for (const auto& entry : fs::directory_iterator(install, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t dot = name.rfind('.');
    // Accepts ".lt" plus exactly one more character after the last dot. "texts.lt1" has its dot at
    // 5 and size 9, so it passes; "texts.lt" has size 8 and fails.
    if (dot == std::string::npos || name.size() != dot + 4 || name.compare(dot, 3, ".lt") != 0 ||
        !entry.is_regular_file())
      continue;
    fs::copy_file(entry.path(), join(directory, name), fs::copy_options::overwrite_existing, ec);
    if (ec) raiseFromErrno(ec.value(), __LINE__, entry.path().string());
    written.push_back(name);
  }
}

void writeScreen(const ScreenDescription& s, const std::string& directory,
                 std::vector<std::string>& written) {
  dictionary::writeScreenLayout(join(directory, s.name + ".SD"), s.layout);
  dictionary::writeFieldDefinitions(join(directory, s.name + ".FD"), s.definitions);
  dictionary::KeyedFile vp(kChannel);
  // Created even when the screen has no statements, so the three files always come as a set.
  createKeyed(vp, join(directory, s.name + ".VP"));
  for (const ScreenStatements& g : s.statements)
    dictionary::writeStatements(vp, g.field, g.process, g.lines);
  vp.close();
  for (const char* ext : {".SD", ".FD", ".VP"}) written.push_back(s.name + ext);
}

void writeReport(const ReportDescription& r, const std::string& directory,
                 std::vector<std::string>& written) {
  dictionary::writeReportDefinition(join(directory, r.name + ".RD"), r.definition);
  dictionary::KeyedFile rv(kChannel);
  createKeyed(rv, join(directory, r.name + ".RV"));
  for (const ReportStatements& g : r.statements)
    dictionary::writeStatements(rv, g.key, g.process, g.lines);
  rv.close();
  written.push_back(r.name + ".RD");
  written.push_back(r.name + ".RV");
}

void writeProgramDefinition(const ProgramDefinitionDescription& p, const std::string& directory,
                            std::vector<std::string>& written) {
  dictionary::KeyedFile file(kChannel);
  createKeyed(file, join(directory, p.file));
  // Three record types share this one file; the overload of encode is chosen by the element type.
  for (const auto& l : p.lists) file.add(dictionary::encode(l));
  for (const auto& s : p.listStatements) file.add(dictionary::encode(s));
  for (const auto& s : p.loopStatements) file.add(dictionary::encode(s));
  file.close();
  written.push_back(p.file);
}

}  // namespace

std::vector<std::string> writeDescription(const Description& d, const std::string& directory,
                                          const std::string& install) {
  std::vector<std::string> written;
  std::error_code ec;
  // An existing directory is no error here, which is why ec is tested and not the returned bool.
  fs::create_directories(directory, ec);
  if (ec) raiseFromErrno(ec.value(), __LINE__, directory);
  if (d.hasSystem) writeSystem(d.system, directory, install, written);
  for (const auto& s : d.screens) writeScreen(s, directory, written);
  for (const auto& r : d.reports) writeReport(r, directory, written);
  if (d.hasProgramDefinition) writeProgramDefinition(d.programDefinition, directory, written);
  if (d.hasMenu) {
    dictionary::writeMenuFile(join(directory, d.menuStem + ".QXF"), d.menu);
    written.push_back(d.menuStem + ".QXF");
  }
  if (d.hasColours) {
    dictionary::writeColourFile(join(directory, d.colourStem + ".CLR"), d.colours);
    written.push_back(d.colourStem + ".CLR");
  }
  for (const auto& [n, lines] : d.sections) {
    const std::string name = dictionary::statementFileName(d.sectionProgram, n);
    dictionary::writeStatementFile(join(directory, name), lines);
    written.push_back(name);
  }
  // Works on a copy because the description is const. The main request goes in front, and the
  // additional ones are written even when there is no main one.
  std::vector<std::pair<std::string, nlohmann::json>> requests = d.moreRequests;
  if (d.hasRequest) requests.insert(requests.begin(), {d.requestFile, d.request});
  for (const auto& [file, values] : requests) {
    console::TextFileWriter out(join(directory, file));
    out.write(values.dump(2));
    // dump(2) indents by two spaces but ends without a newline.
    out.write("\n");
    out.close();
    written.push_back(file);
  }
  return written;
}

}  // namespace zelmir::tools
