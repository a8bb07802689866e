// The directory pick lists: the names of the files that match a mask in a
// directory, found with find first / find next in directory order, at most
// 256 of them, each without its extension. LISTDB lists them without
// descriptions (database files by mask, "*.DBF"); LISTZM, which describes
// each system from its file, builds on listDirectoryNames too.
#pragma once

#include <string>
#include <vector>

#include "console/key_table.h"

namespace zelmir::console {

constexpr int kMaxListNames = 256;

// The part before the first "." of each name matching directory + mask, in
// the order the search finds them, at most 256.
std::vector<std::string> listDirectoryNames(const std::string& directory, const std::string& mask);

// name followed by blanks up to width; a longer name stays whole, so that
// the list returns it unchanged.
std::string blankFilled(const std::string& name, size_t width);

// LISTDB: the names blank-filled to 8 in the array engine (no
// descriptions). result: the chosen name, "" when nothing was chosen or no
// name matched (then nothing is shown).
void LISTDB(int top, int left, int bottom, int right, const std::string& directory,
            const std::string& mask, std::string& result, const KeyTable& keys);

}  // namespace zelmir::console
