#include "zmdefs/apply.h"

#include <filesystem>

#include "console/file_hold.h"
#include "console/runtime_error.h"
#include "dictionary/reserved_words.h"
#include "tools/workspace.h"
#include "zmdefs/description.h"
#include "zmdefs/existing_system.h"
#include "zmdefs/program.h"
#include "zmdefs/writer.h"

namespace zelmir::tools {

namespace {
constexpr int kReservedChannel = 9;  // for the moment of reading only

ApplyResult refused(int status, const std::string& message) {
  ApplyResult r;
  r.status = status;
  r.message = message;
  return r;
}

std::string runtimeText(const RuntimeError& e) {
  return "run-time error " + std::to_string(e.number()) + ": " + e.what();
}
}  // namespace

std::string installationFile(const std::string& name, const std::string& install) {
  std::vector<std::string> dirs = installDirectories();
  dirs.insert(dirs.begin(), install);
  for (const std::string& dir : dirs)
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / name))
      return (std::filesystem::path(dir) / name).string();
  return (std::filesystem::path(install) / name).string();
}

ApplyResult applyDescription(const nlohmann::json& document, const std::string& directory,
                             const std::string& install, char fieldDelimiter) {
  ApplyResult out;
  // A system is checked as DICTMT checks it: its field names against the
  // installation's reserved words.
  DefinitionContext context;
  context.fieldDelimiter = fieldDelimiter;
  SystemDescription existing;
  std::string message;
  if (document.is_object() && document.contains("system")) {
    const std::string reserved = installationFile("RESERVED", install);
    if (!dictionary::readReservedWords(reserved, kReservedChannel, context.reservedWords))
      return refused(1, reserved + ": the reserved word file cannot be opened");
  } else if (document.is_object()) {
    // Without a system member the definitions come from the system file of
    // the data directory, which is then only read.
    try {
      if (!readExistingSystem(document, directory, existing, message)) return refused(1, message);
    } catch (const RuntimeError& e) {
      return refused(2, runtimeText(e));
    }
    if (!existing.name.empty()) context.existingSystem = &existing;
  }
  Description description;
  context.dataDirectory = directory;
  context.requestDataDirectory = requestDataDirectory(directory);
  if (!readDescription(document, description, message, context)) {
    out.status = 1;
    out.message = message;
    out.descriptionFault = true;
    return out;
  }
  // A file another program holds (DICTMT its system, STMTED the screen it
  // edits) is not replaced under it: nothing is written at all.
  for (const std::string& path : filesToWrite(description, directory)) {
    if (!console::heldElsewhere(path)) continue;
    const std::string holder = holderOf(path);
    return refused(1, path + " is in use by another program" + (holder.empty() ? "" : " (" + holder + ")") +
                   "; nothing written");
  }
  try {
    out.written = writeDescription(description, directory, install);
    out.notes = description.statementNotes;
  } catch (const RuntimeError& e) {
    return refused(2, runtimeText(e));
  }
  return out;
}

}  // namespace zelmir::tools
