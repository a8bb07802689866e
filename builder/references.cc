#include "builder/references.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "builder/index_keys.h"
#include "cforge/request_json.h"
#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

bool writes(const cforge::DeclaredFile& f) { return f.type == "U" || f.type == "N"; }
bool reads(const cforge::DeclaredFile& f) { return f.type == "R" || f.type == "S"; }

// The requests of the system: the one being built and every other request
// of the same system in its folder, in name order (a request that does not
// read is no program of the system).
std::vector<cforge::GenerationRequest> systemPrograms(const BuildContext& c, const std::string& requestPath) {
  std::vector<cforge::GenerationRequest> programs{c.request};
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path self = fs::absolute(requestPath, error);
  fs::path folder = self.parent_path();
  std::vector<fs::path> paths;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& p = it->path();
    std::string extension = p.extension().string();
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (extension != ".json" || p == self || !it->is_regular_file(error)) continue;
    paths.push_back(p);
  }
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    cforge::GenerationRequest other;
    nlohmann::json document;
    std::string message;
    if (!cforge::loadRequest(p.string(), other, document, message)) continue;
    if (cforge::upperCase(other.systemName) != cforge::upperCase(c.request.systemName)) continue;
    programs.push_back(std::move(other));
  }
  return programs;
}

// The field names of `variables` ("M->CUSTNO"); empty when one of them is
// an element of an array, which no plain condition can name.
std::vector<std::string> fieldNames(const std::vector<std::string>& variables) {
  std::vector<std::string> names;
  for (const std::string& v : variables) {
    if (v.rfind("M->", 0) != 0) return {};
    names.push_back(cforge::upperCase(v.substr(3)));
  }
  return names;
}

}  // namespace

std::vector<FileReference> findReferences(const BuildContext& c, const std::string& requestPath) {
  std::vector<FileReference> found;
  const std::vector<cforge::GenerationRequest> programs = systemPrograms(c, requestPath);
  for (size_t i = 0; i < c.request.files.size() && i < c.definitions.files.size(); ++i) {
    const std::string referred = cforge::upperCase(c.request.files[i].name);
    if (referred.empty()) continue;
    std::vector<FileReference> mine;
    for (const cforge::GenerationRequest& program : programs) {
      for (const cforge::DeclaredFile& x : program.files) {
        if (!reads(x) || cforge::upperCase(x.name) != referred) continue;
        std::string index, seek;
        std::vector<std::string> variables;
        const int key = x.keyNumber > 0 ? x.keyNumber : 1;
        keyExpressions(keyConstruction(x, c.definitions.files[i], key), c.settings.fieldDelimiter, index, seek,
                       &variables);
        const std::vector<std::string> fields = fieldNames(variables);
        if (fields.empty()) continue;
        for (const cforge::DeclaredFile& y : program.files) {
          if (!writes(y) || y.name.empty() || cforge::upperCase(y.name) == referred) continue;
          const bool known = std::any_of(mine.begin(), mine.end(), [&](const FileReference& r) {
            return r.referring == cforge::upperCase(y.name);
          });
          if (known) continue;
          // Y's fields from the system file.
          cforge::GenerationRequest probe = program;
          probe.files = {y};
          probe.screens = {};
          probe.reportName.clear();
          probe.systemFile = c.request.systemFile;
          ProgramDefinitions definitions;
          if (!readProgramDefinitions(probe, c.settings.dataDirectory, definitions).empty() ||
              definitions.files.empty())
            continue;
          const auto has = [&](const std::string& name) {
            for (const dictionary::FieldRecord& f : definitions.files[0].fields)
              if (cforge::upperCase(f.name) == name && f.array != 'Y') return true;
            return false;
          };
          if (!std::all_of(fields.begin(), fields.end(), has)) continue;
          mine.push_back(FileReference{referred, cforge::upperCase(y.name), y.description, fields});
        }
      }
    }
    std::sort(mine.begin(), mine.end(), [](const FileReference& a, const FileReference& b) { return a.referring < b.referring; });
    found.insert(found.end(), mine.begin(), mine.end());
  }
  return found;
}

}  // namespace zelmir::builder
