// zmdefs DESCRIPTION.json DIR [--install DIR]: writes into DIR the files the
// description names (system file, screens, statements, reports, program
// definition records, menu, colours, section statements, the requests of
// its programs), as the suite's sibling programs would. The statement
// library and the library texts a new system gets come from --install, else
// from the installation directory the build knows of. Without a system
// member the system file of DIR gives the definitions and is not written.
// Statements DIR holds for what the description leaves out are kept (a
// note on stderr says which); statements of fields no longer described
// refuse the run (zmdefs/kept_statements.h).
//
// Exit status: 0 written (the names on stdout, one a line); 1 refused (one
// line on stderr naming the invalid element, or a file another program
// holds; nothing written); 2 a fault while writing (one line on stderr).
//
// zmdefs --export DIR SYSTEM [--program NAME]: the description of what DIR
// holds for the system, on stdout (zmdefs_export.h).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

#include "cforge/request_json.h"
#include "cforge/startup_files.h"
#include "console/command_help.h"
#include "console/file_hold.h"
#include "console/runtime_error.h"
#include "dictionary/reserved_words.h"
#include "tools/workspace.h"
#include "zmdefs/description.h"
#include "zmdefs/program.h"
#include "zmdefs/existing_system.h"
#include "zmdefs/export.h"
#include "zmdefs/writer.h"

using namespace zelmir;

namespace {

constexpr int kReservedChannel = 9;  // for the moment of reading only

// An installation file from --install, else from the first installation
// directory that has it (the build's own holds RESERVED, the sources' the
// rest); the --install path when none has it.
std::string installationFile(const std::string& name, const std::string& install) {
  std::vector<std::string> dirs = tools::installDirectories();
  dirs.insert(dirs.begin(), install);
  for (const std::string& dir : dirs)
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / name))
      return (std::filesystem::path(dir) / name).string();
  return (std::filesystem::path(install) / name).string();
}

}  // namespace

constexpr console::CommandUsage kUsage[] = {
    {"zmdefs DESCRIPTION.json DIR [--install DIR]", "writes the definition files a description names into DIR"},
    {"zmdefs --export DIR SYSTEM [--program NAME]", "prints the description of what DIR holds for a system"},
    {"zmdefs --help, zmdefs -h", "prints this list"},
};

int main(int argc, char** argv) {
  if (console::asksForHelp(argc, argv)) {
    console::printUsage(stdout, kUsage);
    return 0;
  }
  if (argc > 1 && std::string(argv[1]) == "--export")
    return tools::runExport(std::vector<std::string>(argv + 2, argv + argc));
  std::string install;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--install" && i + 1 < argc) install = argv[++i];
    else positional.push_back(arg);
  }
  if (positional.size() != 2) {
    std::fprintf(stderr, "zmdefs: usage: zmdefs DESCRIPTION.json DIR [--install DIR]\n");
    return 1;
  }
  std::ifstream in(positional[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zmdefs: %s: cannot be read\n", positional[0].c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  std::string message;
  if (!cforge::parseJson(text.str(), document, message)) {
    std::fprintf(stderr, "zmdefs: %s: %s\n", positional[0].c_str(), message.c_str());
    return 1;
  }
  if (install.empty()) install = tools::findInstallDirectory();
  const std::string directory = positional[1];
  // A system is checked as DICTMT checks it: its index constructions with
  // the installation's field delimiter, its field names against the
  // installation's reserved words. Drawn screens and list areas are found
  // with the same delimiter.
  tools::DefinitionContext context;
  try {
    cforge::StartupSettings keys;
    cforge::readScreenKeys(installationFile("SCREEN.KYS", install), keys);
    context.fieldDelimiter = keys.fieldDelimiter;
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zmdefs: run-time error %d: %s\n", e.number(), e.what());
    return 1;
  }
  tools::SystemDescription existing;
  if (document.is_object() && document.contains("system")) {
    const std::string reserved = installationFile("RESERVED", install);
    if (!dictionary::readReservedWords(reserved, kReservedChannel, context.reservedWords)) {
      std::fprintf(stderr, "zmdefs: %s: the reserved word file cannot be opened\n", reserved.c_str());
      return 1;
    }
  } else if (document.is_object()) {
    // Without a system member the definitions come from the system file of
    // the data directory, which zmdefs then only reads.
    try {
      if (!tools::readExistingSystem(document, directory, existing, message)) {
        std::fprintf(stderr, "zmdefs: %s\n", message.c_str());
        return 1;
      }
    } catch (const RuntimeError& e) {
      std::fprintf(stderr, "zmdefs: run-time error %d: %s\n", e.number(), e.what());
      return 2;
    }
    if (!existing.name.empty()) context.existingSystem = &existing;
  }
  tools::Description description;
  context.dataDirectory = directory;
  context.requestDataDirectory = tools::requestDataDirectory(directory);
  if (!tools::readDescription(document, description, message, context)) {
    std::fprintf(stderr, "zmdefs: %s: %s\n", positional[0].c_str(), message.c_str());
    return 1;
  }
  // A file another program holds (DICTMT its system, STMTED the screen it
  // edits) is not replaced under it: nothing is written at all.
  for (const std::string& path : tools::filesToWrite(description, directory)) {
    if (!console::heldElsewhere(path)) continue;
    const std::string holder = tools::holderOf(path);
    std::fprintf(stderr, "zmdefs: %s is in use by another program%s; nothing written\n", path.c_str(),
                 holder.empty() ? "" : (" (" + holder + ")").c_str());
    return 1;
  }
  try {
    for (const std::string& name : tools::writeDescription(description, directory, install))
      std::printf("%s\n", name.c_str());
    // What became of the statements stored before: kept, or replaced.
    for (const std::string& note : description.statementNotes) std::fprintf(stderr, "zmdefs: note: %s\n", note.c_str());
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zmdefs: run-time error %d: %s\n", e.number(), e.what());
    return 2;
  }
  return 0;
}
