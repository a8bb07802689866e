// Which files' records refer to the records of a file: a program of the
// system that reads file X as a reference (file type "R" or "S") beside a
// file Y it writes (type "U" or "N"), where Y has every field of the key X
// is read by, declares that Y's records refer to X's. A record of X is not
// deleted while a live record of Y holds its key.
//
// The system's programs are the generation requests beside the one being
// built (every *.json of its folder that reads as a request of the same
// system), the one being built included.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"

namespace zelmir::builder {

// The references to the files the program declares, each pair once, in
// the order of the declared files and then of the referring file's name.
std::vector<FileReference> findReferences(const BuildContext& c, const std::string& requestPath);

}  // namespace zelmir::builder
