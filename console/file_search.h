// SEARCH: looking up file names with a DOS wildcard pattern. The pattern is
// a path whose last part may hold "*" (any run of characters) and "?" (one
// character); "*.*" matches every name, with or without an extension.
// Names compare without regard to case. Only regular files match: not
// directories, not hidden (dot) files, not devices.
//
// The search position (the matches of the last find first) is the only
// state, one per program. Matches come in byte order of their names, so a
// listing is the same on every file system.
#pragma once

#include <string>

namespace zelmir::console {

// name in: the pattern (any length; paths are never cut). On a match:
// found = 1 and name = the first matching name, without its path, as the
// directory spells it. Nothing matches (or the directory cannot be read):
// found = 0 and name unchanged.
void FindFirst(std::string& name, int& found);

// The next match of the last find first, in the same way; found = 0 and
// name unchanged when there are no more (or there was no find first).
void FindNext(std::string& name, int& found);

// True when a name matches a DOS wildcard pattern, case-insensitively.
bool wildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace zelmir::console
