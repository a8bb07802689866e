// What a data directory holds for one system: the stem of its system file,
// the screens whose layout (.SD) names it, the reports whose definition
// (.RD) names it, and the generation requests of its programs (*.json files
// that read as a request). Names compare as file names do, without regard
// to case. The export and the statement check both start from here.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cforge/generation_request.h"

namespace zelmir::tools {

// The stem of <system>.ZM as it is in the directory; empty when there is none.
std::string systemFileStem(const std::string& directory, const std::string& system);
// The name of an entry <system>.ZM (any case) that is there but is no
// regular file (a directory ...); empty when there is none.
std::string systemFileNotAFile(const std::string& directory, const std::string& system);

// Screen and report stems in name order. A layout that cannot be read as
// far as the system it names is a run-time error, or, when `unreadable` is
// given, its stem goes there (whose screen it is cannot be told).
std::vector<std::string> systemScreens(const std::string& directory, const std::string& system,
                                       std::vector<std::string>* unreadable = nullptr);
std::vector<std::string> systemReports(const std::string& directory, const std::string& system);

// The definition files of the directory that may be the system's and
// cannot be read whole, each "NAME: why" (NAME as it is in the directory):
// a definition file's name (.ZM .SD .FD .VP .RD .RV .CLR .QXF) that is no
// regular file (a directory, a device); a report definition (.RD) too short
// to name its system, or one of the system's whose tables end before their
// last record or whose used slot names a field record before the first or
// past the end of the file; a field definition file (.FD) of one of the
// system's screens that ends inside a record; a request (.json) that is
// no JSON at all, or one naming the system that does not read as a
// request. What a layout (.SD) cannot be read of is systemScreens' to say.
std::vector<std::string> damagedDefinitionFiles(const std::string& directory, const std::string& system);

struct ProgramRequest {
  std::string file;  // the request file's name in the directory
  cforge::GenerationRequest request;
  nlohmann::json document;
};

// The requests of program `program` (any system), or, when it is empty, the
// requests whose system is `system`. The first is the system's main
// program: its master program (the menu holder) when there is one, else
// the first by file name; the others follow in file name order.
std::vector<ProgramRequest> programRequests(const std::string& directory, const std::string& system,
                                            const std::string& program);

// The program definition file a request names, as a file of the directory
// (the request's path is the build's; its last part is the file). Empty
// when it is not there.
std::string programDefinitionIn(const std::string& directory, const cforge::GenerationRequest& request);

}  // namespace zelmir::tools
