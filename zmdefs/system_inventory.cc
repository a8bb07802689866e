#include "zmdefs/system_inventory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "cforge/request_json.h"
#include "console/file_names.h"
#include "console/runtime_error.h"
#include "dictionary/field_definition_file.h"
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

std::string systemFileNotAFile(const std::string& directory, const std::string& system) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(directory, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code kind;
    if (sameName(name, system + ".ZM") && !entry.is_regular_file(kind)) return name;
  }
  return "";
}

namespace {

// The size of a regular file, -1 when it cannot be told.
long long regularFileSize(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? -1 : static_cast<long long>(size);
}

// Why a report definition the system may own cannot be read whole; "" when
// it can, or when it is another system's.
std::string reportFault(const std::string& path, const std::string& system) {
  using dictionary::kReportRecordLength;
  const long long size = regularFileSize(path);
  if (size < 0) return "cannot be read";
  const long long records = size / kReportRecordLength;
  if (records < 2) return "ends before its header: whose report it is cannot be told";
  dictionary::ReportDefinition def;
  if (!dictionary::readReportDefinition(path, def) || !sameName(def.header.systemName, system)) return "";
  if (records < 14) return "its slot tables end at record " + std::to_string(records) + " of 14";
  for (int slot = 1; slot <= dictionary::kReportSlots; ++slot) {
    const int record = def.fieldRecord[slot - 1];
    if (def.slotUse[slot - 1] <= 0) continue;
    if (record < 15 || record > records)
      return "slot " + std::to_string(slot) + " names field record " + std::to_string(record) +
             (record < 15 ? ", which is no field record" : ", past the end of the file (" + std::to_string(records) +
                                                               " records)");
  }
  return "";
}

// Why a request the system may own cannot be read; "" when it reads, or
// when it is another system's or no request at all (a description).
std::string requestFault(const std::string& path, const std::string& system) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json document;
  std::string why;
  if (!cforge::parseJson(text, document, why)) return "cannot be read as a request: whose program it is cannot be told (" + why + ")";
  if (!document.is_object() || !document.contains("system_name") || !document["system_name"].is_string() ||
      !sameName(document["system_name"].get<std::string>(), system))
    return "";
  cforge::GenerationRequest request;
  if (!cforge::loadRequest(path, request, document, why)) return "a request of the system that cannot be read (" + why + ")";
  return "";
}

}  // namespace

std::vector<std::string> damagedDefinitionFiles(const std::string& directory, const std::string& system) {
  std::vector<std::string> damaged;
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory, ec)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  const auto hasExtension = [](const std::string& name, const std::string& extension) {
    return name.size() > extension.size() && sameName(name.substr(name.size() - extension.size()), extension);
  };
  for (const std::string& name : names) {
    for (const char* extension : {".ZM", ".SD", ".FD", ".VP", ".RD", ".RV", ".CLR", ".QXF"}) {
      if (!hasExtension(name, extension)) continue;
      std::error_code kindError;
      if (!fs::is_regular_file(join(directory, name), kindError))
        damaged.push_back(name + ": is no file (" +
                          std::string(fs::is_directory(join(directory, name), kindError) ? "a directory" : "not a regular file") +
                          "): whose definition it is cannot be told");
    }
    if (hasExtension(name, ".RD") && fs::is_regular_file(join(directory, name), ec))
      if (const std::string why = reportFault(join(directory, name), system); !why.empty())
        damaged.push_back(name + ": " + why);
    if (hasExtension(name, ".json") && fs::is_regular_file(join(directory, name), ec))
      if (const std::string why = requestFault(join(directory, name), system); !why.empty())
        damaged.push_back(name + ": " + why);
  }
  std::vector<std::string> screens;
  try {
    screens = systemScreens(directory, system, nullptr);
  } catch (const RuntimeError&) {
    // The layout's own fault is told where the layouts are read.
  }
  for (const std::string& stem : screens) {
    const std::string fd = console::resolveFileName(join(directory, stem + ".FD"));
    const long long size = regularFileSize(fd);
    if (size > 0 && size % dictionary::kFieldDefinitionLength != 0)
      damaged.push_back(fs::path(fd).filename().string() + ": ends inside record " +
                        std::to_string(size / dictionary::kFieldDefinitionLength + 1));
  }
  return damaged;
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
