// Declaration statements. The generation request names two declaration
// keywords; a statement whose upper-case form holds the command sign
// followed by one of them and a blank is a declaration: everything up to
// and including that command sign is cut off and the rest is written into
// the declarations block, whose counter is shared with the rest of the
// build. Sections, list statements and report loops test every statement,
// and every line of a library text, this way.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zelmir::cforge {

// Returns true and sets `declaration` to the statement after the first
// command sign that is followed by a keyword and a blank (keywords are
// compared with the upper-case statement as they stand). Returns false and
// leaves `declaration` alone when there is none. An empty keyword never
// matches: it would make every command sign followed by a blank a
// declaration.
bool declarationStatement(std::string_view statement, char commandSign,
                          const std::array<std::string, 2>& keywords, std::string& declaration);

}  // namespace zelmir::cforge
