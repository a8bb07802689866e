// The translator's field look-up over the system file: the "C" record of
// the field in the first file (in name order) that defines it, as the
// system file open on its channel answers it.
#pragma once

#include "cforge/translate/writer_services.h"
#include "dictionary/system_file.h"

namespace zelmir::cforge::translate {

// A finder that asks `system` ("find field anywhere"). REQUIRES: system is
// open and outlives the finder. A fault other than "not found" goes to the
// ISAM error report and does not come back.
FieldFinder systemFieldFinder(dictionary::SystemFile& system);

}  // namespace zelmir::cforge::translate
