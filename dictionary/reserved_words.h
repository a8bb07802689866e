// The reserved words of both dialects, from the ORLA file RESERVED (key
// length 10, a word a key, code 0 after it): no field may be named after one.
#pragma once

#include <set>
#include <string>

namespace zelmir::dictionary {

// Reads every word of the file on `channel`, which is closed afterwards.
// False when the file cannot be opened.
bool readReservedWords(const std::string& path, int channel, std::set<std::string>& words);

}  // namespace zelmir::dictionary
