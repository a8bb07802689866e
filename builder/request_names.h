// The names of a request that the build writes into generated code as
// procedure names, file names and command words: the program name, its
// prefixes, the declared files and the programs of the master's menu. Each
// must be an xBase name, so that no text of a request ever becomes another
// command ("A;RM", "X;touch PWNED;").
#pragma once

#include <string>

#include "cforge/generation_request.h"

namespace zelmir::builder {

// "" when every name is an xBase name; else the first that is not, as one
// line ("program name 'A;RM' must be an xBase name: ..."). The menu file is
// read from `dataDirectory` when the request names one.
std::string requestNameFault(const cforge::GenerationRequest& request, const std::string& dataDirectory);

}  // namespace zelmir::builder
