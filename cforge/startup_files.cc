#include "cforge/startup_files.h"

#include "console/configuration.h"
#include "console/key_table.h"
#include "console/text_file.h"

namespace zelmir::cforge {

using console::TextFileReader;

void readScreenKeys(const std::string& path, StartupSettings& settings) {
  TextFileReader in(path);
  const std::string sign = in.readItem();
  const std::string delimiter = in.readItem();
  settings.commandSign = sign.empty() ? '\0' : sign[0];
  settings.fieldDelimiter = delimiter.empty() ? '\0' : delimiter[0];
}

void readConfiguration(const std::string& path, StartupSettings& settings) {
  console::loadConfiguration(path);
  const console::Configuration& config = console::configuration();
  settings.dataDirectory = config.dataDirectory;
  settings.foreground = config.foreground;
  settings.background = config.background;
  settings.dialect = std::string(1, config.dialectLetter());
}

StartupSettings readStartupFiles(const std::string& directory) {
  StartupSettings settings;
  console::loadKeyTable(directory + "TABLE.KYS");
  readScreenKeys(directory + "SCREEN.KYS", settings);
  readConfiguration(directory + "FD01", settings);
  return settings;
}

}  // namespace zelmir::cforge
