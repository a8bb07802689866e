#include "zmdefs/system_inventory.h"

#include <algorithm>
#include <filesystem>

#include "cforge/request_json.h"
#include "console/file_names.h"
#include "console/runtime_error.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "zmdefs/export_parts.h"

namespace zelmir::tools {

namespace fs = std::filesystem;
using exporting::sameName;
using exporting::stemsWithExtension;

namespace {
std::string join(const std::string& directory, const std::string& name) {
  return (fs::path(directory) / name).string();
}
}  // namespace

std::string systemFileStem(const std::string& directory, const std::string& system) {
  for (const std::string& stem : stemsWithExtension(directory, ".ZM"))
    if (sameName(stem, system)) return stem;
  return "";
}

std::vector<std::string> systemScreens(const std::string& directory, const std::string& system,
                                       std::vector<std::string>* unreadable) {
  std::vector<std::string> screens;
  for (const std::string& stem : stemsWithExtension(directory, ".SD")) {
    dictionary::ScreenLayout layout;
    auto status = dictionary::LayoutReadStatus::kMissing;
    try {
      status = dictionary::readScreenLayout(join(directory, stem + ".SD"), layout);
    } catch (const RuntimeError&) {
      if (!unreadable) throw;
      unreadable->push_back(stem);
      continue;
    }
    // A layout that does not read whole still names its system (line 48).
    if (status != dictionary::LayoutReadStatus::kMissing && sameName(layout.systemName, system))
      screens.push_back(stem);
    else if (unreadable && status == dictionary::LayoutReadStatus::kTruncated && layout.systemName.empty())
      unreadable->push_back(stem);
  }
  return screens;
}

std::vector<std::string> systemReports(const std::string& directory, const std::string& system) {
  std::vector<std::string> reports;
  for (const std::string& stem : stemsWithExtension(directory, ".RD")) {
    dictionary::ReportDefinition def;
    if (dictionary::readReportDefinition(join(directory, stem + ".RD"), def) &&
        sameName(def.header.systemName, system))
      reports.push_back(stem);
  }
  return reports;
}

std::vector<ProgramRequest> programRequests(const std::string& directory, const std::string& system,
                                            const std::string& program) {
  std::vector<ProgramRequest> found;
  for (const std::string& stem : stemsWithExtension(directory, ".json")) {
    ProgramRequest r;
    std::string why;
    r.file = stem + ".json";
    if (!cforge::loadRequest(join(directory, r.file), r.request, r.document, why)) continue;
    const bool wanted = program.empty() ? sameName(r.request.systemName, system)
                                        : sameName(r.request.programName, program);
    if (wanted) found.push_back(std::move(r));
  }
  const auto master = std::find_if(found.begin(), found.end(),
                                   [](const ProgramRequest& r) { return r.request.masterProgram == 1; });
  if (master != found.end()) std::rotate(found.begin(), master, master + 1);
  return found;
}

std::string programDefinitionIn(const std::string& directory, const cforge::GenerationRequest& request) {
  const std::string file = fs::path(request.programDefinitionFile).filename().string();
  return !file.empty() && console::fileExists(join(directory, file)) ? file : "";
}

}  // namespace zelmir::tools
