// zmdefs beside a system it did not describe: the system file of the data
// directory, read (never written) for a description without a system
// member, and the words that name who holds a file zmdefs would replace.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "zmdefs/description.h"

namespace zelmir::tools {

// The system a description without a system member works with: the one a
// screen names (its "system"), else the only system file of the directory.
// True with `out` filled, or with out.name empty when there is none; false
// with `message` when that system file cannot be read. ORLA faults while
// reading are run-time errors naming the file.
bool readExistingSystem(const nlohmann::json& document, const std::string& directory,
                        SystemDescription& out, std::string& message);

// Who holds a file of the data directory, as far as its kind tells:
// "DICTMT or MKDATA works on this system", "STMTED edits this screen", or "" when
// its kind does not tell.
std::string holderOf(const std::string& path);

}  // namespace zelmir::tools
