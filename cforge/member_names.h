// The answer to a member a JSON input does not know: its name and, when a
// known member is a slip of the keys away, that one ("program_prefx:
// unknown member; did you mean program_prefix?").
#pragma once

#include <string>
#include <vector>

namespace zelmir::cforge {

// The known name nearest to `name` (at most two letters added, dropped or
// changed, and less than half the name), or "" when none is near.
std::string nearestName(const std::string& name, const std::vector<std::string>& known);

// "unknown member" followed by "; did you mean X?" when a known name is near.
std::string unknownMember(const std::string& name, const std::vector<std::string>& known);

}  // namespace zelmir::cforge
