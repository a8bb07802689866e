/*
 * Fills one StartupSettings from the installation files, each reader setting its own members.
 */
#include "cforge/startup_files.h"

#include "console/configuration.h"
#include "console/key_table.h"
#include "console/runtime_error.h"
#include "console/screen_keys.h"
#include "console/workspace_files.h"

namespace zelmir::cforge {


void readScreenKeys(const std::string& path, StartupSettings& settings) {
  const console::ScreenKeys keys = console::readScreenKeys(path);
  settings.commandSign = keys.commandSign;
  settings.fieldDelimiter = keys.fieldDelimiter;
}

void readConfiguration(const std::string& path, StartupSettings& settings) {
  // The load goes into the configuration shared by the whole console; the values needed here are
  // then copied out of it.
  console::loadConfiguration(path);
  const console::Configuration& config = console::configuration();
  settings.dataDirectory = config.dataDirectory;
  settings.foreground = config.foreground;
  settings.background = config.background;
  settings.dialect = std::string(1, config.dialectLetter());
}

StartupSettings readStartupFiles(const std::string& directory) {
  StartupSettings settings;
  // Only the current directory is checked beforehand; with a named directory the readers meet a
  // missing file themselves.
  if (directory.empty()) {
    // A missing file is still "File not found", but named with the
    // directory it was looked for in.
    const std::string missing = console::missingWorkspaceFile({"FD01", "TABLE.KYS", "SCREEN.KYS"});
    if (!missing.empty()) throw RuntimeError(rterr::kFileNotFound, __LINE__, missing);
  }
  // The names are simply joined, so a directory must end with its separator: "x/" gives
  // "x/TABLE.KYS".
  console::loadKeyTable(directory + "TABLE.KYS");
  readScreenKeys(directory + "SCREEN.KYS", settings);
  readConfiguration(directory + "FD01", settings);
  return settings;
}

}  // namespace zelmir::cforge
