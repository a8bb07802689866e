#include "cforge/startup_files.h"

#include "console/configuration.h"
#include "console/key_table.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "console/workspace_files.h"

namespace zelmir::cforge {

using console::TextFileReader;

namespace {

constexpr int kIllegalFunctionCall = 5;

// An empty sign or delimiter would put NUL bytes into the source and leave
// every library line untranslated: the installation is unusable. A control
// character (NUL among them) does the same.
char firstCharOf(const std::string& item, const TextFileReader& in, const char* what) {
  if (item.empty())
    throw RuntimeError(kIllegalFunctionCall, __LINE__, in.path() + ": the " + what + " is empty");
  const auto c = static_cast<unsigned char>(item[0]);
  if (c < 32 || c == 127)
    throw RuntimeError(kIllegalFunctionCall, __LINE__,
                       in.path() + ": the " + what + " is a control character");
  return item[0];
}

}  // namespace

void readScreenKeys(const std::string& path, StartupSettings& settings) {
  TextFileReader in(path);
  const std::string sign = in.readItem();
  const std::string delimiter = in.readItem();
  settings.commandSign = firstCharOf(sign, in, "command sign");
  settings.fieldDelimiter = firstCharOf(delimiter, in, "field delimiter");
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
  if (directory.empty()) {
    // A missing file is still "File not found", but named with the
    // directory it was looked for in.
    const std::string missing = console::missingWorkspaceFile({"FD01", "TABLE.KYS", "SCREEN.KYS"});
    if (!missing.empty()) throw RuntimeError(rterr::kFileNotFound, __LINE__, missing);
  }
  console::loadKeyTable(directory + "TABLE.KYS");
  readScreenKeys(directory + "SCREEN.KYS", settings);
  readConfiguration(directory + "FD01", settings);
  return settings;
}

}  // namespace zelmir::cforge
