// The statement library texts: <data directory><name>.lt<dialect>, plain
// text files of statement lines supplied with the suite and copied into
// the data directory when a system is created.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelmir::cforge::translate {

// The file name of library `name` for `dialect`.
std::string libraryPath(std::string_view dataDirectory, std::string_view name, std::string_view dialect);

// Reads the library's lines (the name resolves without regard to case).
// Returns false, leaving `lines` empty, when the file does not exist. A
// fault reading an existing file is a run-time error (RuntimeError).
bool readLibraryText(std::string_view dataDirectory, std::string_view name, std::string_view dialect,
                     std::vector<std::string>& lines);

}  // namespace zelmir::cforge::translate
