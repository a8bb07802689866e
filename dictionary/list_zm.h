// LISTZM: the pick list of system files (<directory>*.ZM and the like), each
// shown with its system description, read through ORLA3 on the caller's
// channel as the cursor reaches it. Lives beside the dictionary readers
// because the console toolkit cannot reach the ORLA service.
#pragma once

#include <string>

#include "console/key_table.h"
#include "console/listfile.h"

namespace zelmir::dictionary {

// The reader the array engine needs for description kinds 1 and 4: opens
// path on channel with OrlaOpen, takes the key OrlaSearch finds for "A" and
// closes the channel. False when the file cannot be opened or searched.
bool readFirstKeyFromA(const std::string& path, int channel, std::string& key);
// readFirstKeyFromA as the engine takes it.
console::ListOrlaReader orlaListReader();

// result: the chosen system name, "" when nothing was chosen or no file
// matched (then nothing is shown). The channel must be free.
void LISTZM(int top, int left, int bottom, int right, const std::string& directory,
            const std::string& mask, std::string& result, int channel,
            const console::KeyTable& keys);

}  // namespace zelmir::dictionary
