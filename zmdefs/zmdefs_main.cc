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
#include "console/runtime_error.h"
#include "tools/workspace.h"
#include "zmdefs/apply.h"
#include "zmdefs/export.h"

using namespace zelmir;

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
  // Drawn screens and list areas are found with the installation's field
  // delimiter.
  char fieldDelimiter = '~';
  try {
    cforge::StartupSettings keys;
    cforge::readScreenKeys(tools::installationFile("SCREEN.KYS", install), keys);
    fieldDelimiter = keys.fieldDelimiter;
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zmdefs: run-time error %d: %s\n", e.number(), e.what());
    return 1;
  }
  const tools::ApplyResult result = tools::applyDescription(document, directory, install, fieldDelimiter);
  if (result.descriptionFault)
    std::fprintf(stderr, "zmdefs: %s: %s\n", positional[0].c_str(), result.message.c_str());
  else if (result.status != 0)
    std::fprintf(stderr, "zmdefs: %s\n", result.message.c_str());
  for (const std::string& name : result.written) std::printf("%s\n", name.c_str());
  // What became of the statements stored before: kept, or replaced.
  for (const std::string& note : result.notes) std::fprintf(stderr, "zmdefs: note: %s\n", note.c_str());
  return result.status;
}
