// Creating a system: the empty system file with its header, and the
// companions every system gets (its statement library, a copy of
// standard.slb, and the statement library texts *.lt? of the current
// directory copied into the development directory). The copies are made
// directly, never through a command processor; their outcome is ignored.
#pragma once

#include <string>

#include "console/file_hold.h"
#include "dictionary/keyed_file.h"

namespace zelmir::dictmt {

// Creates <directory><name>.ZM on channel 1 with key length 110 and its
// "A" entry with an empty description (record 1), and makes the copies;
// the file is closed again. The file is made beside and moved into place
// only when whole, with hold taken on it first, and never over a file that
// is there: kExists then (another program made the system meanwhile),
// and kFailed when it could not be made (nothing is left behind).
using SystemCreation = dictionary::KeyedFile::Created;
SystemCreation createSystem(const std::string& directory, const std::string& name,
                            console::FileHold& hold);

// The copies alone: standard.slb to <directory><name>.slb and, when the
// directory is not empty, every *.lt? of the current directory into it.
void copySystemCompanions(const std::string& directory, const std::string& name);

}  // namespace zelmir::dictmt
