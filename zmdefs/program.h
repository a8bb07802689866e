// A program described the way the program definition step takes it: name,
// type, prefix, master flag, option, search option, its screens in order,
// its declared files (type, access code, key number), its lists and report,
// its sections and its menu entry. From it, the screens and the system the
// generation request is derived, so that no one writes the request's
// bookkeeping by hand: the screen field table (name, screen, element,
// occurrence, get text, flags), the field ranges, the file
// procedure prefix, fresh section flags, the declarations counter.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "zmdefs/description.h"

namespace zelmir::tools {

// Where the derived request looks and points: the data directory as the
// request names it (its paths are relative to the workspace, where CFORGE
// runs) and the one it is read from now.
struct ProgramContext {
  std::string dataDirectory;         // where zmdefs reads and writes now
  std::string requestDataDirectory;  // as the requests name it ("data/"); dataDirectory when empty
};

// The data directory as a request names it: FD01's first line when the
// directory is the data directory of the workspace it stands in (a request's
// paths are relative to the workspace, where the programs run), else the
// directory as given.
std::string requestDataDirectory(const std::string& directory);

// Reads document["programs"] (when there is one) into `description`: a
// checked request per program (moreRequests, after the description's own),
// the lists and report loops into the program definition file, the section
// files, the menu entries. Screens not in the description are read from the
// data directory. False with `message` naming the first invalid element
// ("programs[0].files[1].name: the system has no file NOFILE").
bool readPrograms(const nlohmann::json& document, Description& description,
                  const ProgramContext& context, std::string& message);

}  // namespace zelmir::tools
