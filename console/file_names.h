// File names compare without regard to case, as on the original platform:
// opening, testing and deleting a file resolve its name case-insensitively
// within its directory, an exact match first. New files get the name as
// given. Paths are never cut.
#pragma once

#include <string>

namespace zelmir::console {

// The existing file that path names: path itself when it exists, else the
// entry of its directory whose name equals the last component without
// regard to case (the first in byte order when there are several). When
// nothing matches, path unchanged.
std::string resolveFileName(const std::string& path);

// True when a regular file (or something that can be opened as one) of that
// name, case-insensitively, exists.
bool fileExists(const std::string& path);

// Case-insensitive comparison of two names, byte by byte (ASCII letters).
bool sameNameIgnoringCase(const std::string& a, const std::string& b);

}  // namespace zelmir::console
