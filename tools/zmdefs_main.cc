// zmdefs DESCRIPTION.json DIR [--install DIR]: writes into DIR the files the
// description names (system file, screens, statements, reports, program
// definition records, menu, colours, section statements, a request), as the
// suite's sibling programs would. The statement library and the library
// texts a new system gets come from --install, else from the installation
// directory the build knows of.
//
// Exit status: 0 written (the names on stdout, one a line); 1 refused (one
// line on stderr naming the invalid element; nothing written); 2 a fault
// while writing (one line on stderr).
//
// zmdefs --export DIR SYSTEM [--program NAME]: the description of what DIR
// holds for the system, on stdout (zmdefs_export.h).
#include <cstdio>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

#include "cforge/request_json.h"
#include "console/runtime_error.h"
#include "tools/workspace.h"
#include "tools/zmdefs_description.h"
#include "tools/zmdefs_export.h"
#include "tools/zmdefs_writer.h"

using namespace zelmir;

int main(int argc, char** argv) {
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
  tools::Description description;
  if (!tools::readDescription(document, description, message)) {
    std::fprintf(stderr, "zmdefs: %s: %s\n", positional[0].c_str(), message.c_str());
    return 1;
  }
  if (install.empty()) install = tools::findInstallDirectory();
  try {
    for (const std::string& name : tools::writeDescription(description, positional[1], install))
      std::printf("%s\n", name.c_str());
  } catch (const RuntimeError& e) {
    std::fprintf(stderr, "zmdefs: run-time error %d: %s\n", e.number(), e.what());
    return 2;
  }
  return 0;
}
