// Creating a system: the empty system file with its header, and the
// companions every system gets (its statement library, a copy of
// standard.slb, and the statement library texts *.lt? of the current
// directory copied into the development directory). The copies are made
// directly, never through a command processor; their outcome is ignored.
#pragma once

#include <string>

namespace zelmir::dictmt {

// Creates <directory><name>.ZM on channel 1 with key length 110, makes the
// copies, and adds the "A" entry with an empty description (record 1); the
// file is closed again. False when the file could not be created.
bool createSystem(const std::string& directory, const std::string& name);

// The copies alone: standard.slb to <directory><name>.slb and, when the
// directory is not empty, every *.lt? of the current directory into it.
void copySystemCompanions(const std::string& directory, const std::string& name);

}  // namespace zelmir::dictmt
