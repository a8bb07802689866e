#include "zmdefs/existing_system.h"

#include <filesystem>

#include "zmdefs/export_parts.h"

namespace zelmir::tools {

namespace fs = std::filesystem;

namespace {

std::string extensionOf(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

}  // namespace

bool readExistingSystem(const nlohmann::json& document, const std::string& directory,
                        SystemDescription& out, std::string& message) {
  out = SystemDescription{};
  std::string name;
  if (document.contains("screens") && document["screens"].is_array())
    for (const auto& s : document["screens"])
      if (name.empty() && s.is_object() && s.contains("system") && s["system"].is_string())
        name = s["system"].get<std::string>();
  if (name.empty()) {
    const std::vector<std::string> systems = exporting::stemsWithExtension(directory, ".ZM");
    if (systems.size() != 1) return true;
    name = systems[0];
  }
  std::string path = (fs::path(directory) / (name + ".ZM")).string();
  std::error_code ec;
  // Names are compared without regard to case, as on DOS.
  for (const auto& entry : fs::directory_iterator(directory, ec))
    if (exporting::sameName(entry.path().filename().string(), name + ".ZM")) path = entry.path().string();
  if (!fs::exists(path)) return true;
  exporting::SystemRecords records;
  exporting::Notes notes;
  if (!exporting::readSystemRecords(path, records, notes)) {
    message = path + ": the system file cannot be read";
    return false;
  }
  out.name = name;
  out.header = records.header;
  out.files = records.files;
  out.fields = records.fields;
  out.indexes = records.indexes;
  return true;
}

std::string holderOf(const std::string& path) {
  const std::string ext = extensionOf(path);
  if (ext == ".ZM") return "DICTMT or MKDATA works on this system";
  if (ext == ".VP") return "STMTED edits this screen";
  return "";
}

}  // namespace zelmir::tools
