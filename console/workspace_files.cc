#include "console/workspace_files.h"

#include <filesystem>
#include <system_error>

#include "console/file_names.h"

namespace zelmir::console {

std::string missingWorkspaceFile(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    if (fileExists(file)) continue;
    std::error_code ec;
    const std::string here = std::filesystem::current_path(ec).string();
    const std::string where = file + " not found in " + (ec ? std::string(".") : here);
    // Without FD01 the directory is no workspace at all; without one of the
    // key files it is a workspace whose installation files are incomplete.
    if (file == "FD01") return where + ": not a ZELMIR workspace (make one with: zelmir init DIR)";
    return where + " (renew the installation files with: zelmir init DIR --force)";
  }
  return "";
}

}  // namespace zelmir::console
