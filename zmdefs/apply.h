// A description written into a data directory the way zmdefs writes it: the
// system of the directory read when the description has none, the whole
// description checked, the files another program holds refused, then every
// file written beside its old one and renamed over it. zmdefs and the
// suite's own designers (screens, programs) write through this one path.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelmir::tools {

struct ApplyResult {
  int status = 0;  // 0 written, 1 refused (nothing written), 2 a fault while writing
  std::string message;  // why, for status 1 and 2 (no "zmdefs: " in front)
  std::vector<std::string> written;  // the names written, without the directory
  bool descriptionFault = false;  // message names an element of the description
  // What became of the statements the files held: kept, or replaced.
  std::vector<std::string> notes;
};

// An installation file from `install`, else from the first installation
// directory that has it; the `install` path when none has it.
std::string installationFile(const std::string& name, const std::string& install);

// `fieldDelimiter` finds drawn list rows and checks index constructions;
// `install` gives a new system its library texts and the reserved words.
ApplyResult applyDescription(const nlohmann::json& document, const std::string& directory,
                             const std::string& install, char fieldDelimiter);

}  // namespace zelmir::tools
