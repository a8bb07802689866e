#include "tools/workspace.h"

#include "console/day_number.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

namespace zelmir::tools {

namespace fs = std::filesystem;

namespace {

// Files every workspace needs; the rest of the installation directory's
// files (the library texts ...) are copied when present.
const std::vector<std::string> kRequired = {"TABLE.KYS", "SCREEN.KYS"};

// Whole names and extensions are compared with case, so "table.kys" is passed over.
bool isInstallationFile(const fs::path& p) {
  const std::string name = p.filename().string();
  const std::string ext = p.extension().string();
  return name == "TABLE.KYS" || name == "SCREEN.KYS" || name == "RESERVED" ||
         name == "standard.slb" || ext == ".ltC" || ext == ".ltF";
}

}  // namespace

std::vector<std::string> installDirectories() {
  std::vector<std::string> dirs;
  // A non-empty ZMINSTALL replaces the built-in directories rather than being searched ahead of
  // them; an empty one counts as unset.
  if (const char* env = std::getenv("ZMINSTALL"); env && *env) return {env};
#ifdef ZELMIR_BUILD_INSTALL_DIR
  dirs.push_back(ZELMIR_BUILD_INSTALL_DIR);
#endif
#ifdef ZELMIR_INSTALL_DIR
  dirs.push_back(ZELMIR_INSTALL_DIR);
#endif
  return dirs;
}

std::string findInstallDirectory() {
  for (const std::string& dir : installDirectories())
    if (fs::exists(fs::path(dir) / "TABLE.KYS")) return dir;
  return "";
}

bool isWorkingDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  const int day = std::stoi(text.substr(0, 2)), month = std::stoi(text.substr(3, 2));
  const int year = std::stoi(text.substr(6));
  const console::Date date = console::dateOfDayNumber(console::dayNumber(year, month, day));
  return date == console::Date{year, month, day};
}

std::string defaultConfiguration(const std::string& today) {
  const char* lines[] = {
      "data/",                       // 1 data directory
      "",                            // 2
      today.c_str(),                 // 3 working date
      "0",                           // 4
      "ZELMIR Development System",   // 5 installation title
      "",                            // 6
      "0",                           // 7
      "3",                           // 8 blank lines between printed pages
      "66",                          // 9 page length
      "\"\",80",                     // 10 normal print: set-up text, width
      "\"\",132",                    // 11 compressed print
      "7",                           // 12 foreground: white
      "1",                           // 13 background: blue
      "C",                           // 14 dialect
  };
  std::string text;
  for (const char* l : lines) text += std::string(l) + "\r\n";
  return text;
}

std::string initWorkspace(const InitOptions& options) {
  const fs::path dir = options.directory;
  std::error_code ec;
  if (fs::exists(dir / "FD01") && !options.force)
    return dir.string() + " is already a workspace (use --force to renew its installation files)";
  // Each installation file from the first directory that has it.
  std::map<std::string, fs::path> files;
  for (const std::string& d : options.installDirectories) {
    // With ec passed, a directory that cannot be opened gives an empty walk; the check for
    // required files decides whether that matters.
    for (const auto& entry : fs::directory_iterator(d, ec)) {
      // emplace leaves an existing key alone, which is what gives the earlier directory
      // precedence.
      if (entry.is_regular_file() && isInstallationFile(entry.path()))
        files.emplace(entry.path().filename().string(), entry.path());
    }
    ec.clear();
  }
  for (const std::string& f : kRequired)
    if (!files.count(f)) return "installation file missing: " + f + " (set ZMINSTALL)";

  // Making data also makes the workspace directory above it.
  fs::create_directories(dir / "data", ec);
  if (ec) return "cannot create " + (dir / "data").string() + ": " + ec.message();
  for (const auto& [name, from] : files) {
    fs::copy_file(from, dir / name, fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy " + from.string() + ": " + ec.message();
  }

  // Binary mode keeps the CR LF line ends as built; a text stream on Windows would add another CR.
  std::ofstream fd01(dir / "FD01", std::ios::binary | std::ios::trunc);
  fd01 << defaultConfiguration(options.today);
  fd01.close();
  // Tested after close, so that a failed flush of buffered output is noticed too.
  if (!fd01) return "cannot write " + (dir / "FD01").string();
  return "";
}

}  // namespace zelmir::tools
