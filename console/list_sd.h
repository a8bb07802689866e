// LISTSD: the pick list of the screen layouts of a directory (the mask is
// "*.SD"), each name blank-filled to 10 and shown with the screen's
// description, the first line of its layout file, in the array engine.
#pragma once

#include <string>

#include "console/key_table.h"

namespace zelmir::console {

// result: the chosen screen name; unchanged when nothing was chosen or no
// name matched (then nothing is shown). fileNumber is the text file the
// descriptions are read through (kept for the callers; the engine reads
// each description whole).
void LISTSD(int top, int left, int bottom, int right, const std::string& directory,
            const std::string& mask, std::string& result, int fileNumber, const KeyTable& keys);

}  // namespace zelmir::console
