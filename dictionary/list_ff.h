// LISTFF and LISTFD: the pick lists of a system file open on the caller's
// channel. LISTFF lists the database files ("B" records: the name
// blank-filled to 8, then the description); LISTFD the fields of one file in
// field order ("D" records of the file, each completed with the description
// of the field's "C" record in that file: the name blank-filled to 12, then
// the description), stopping at the file's last field.
#pragma once

#include <string>

#include "console/key_table.h"

namespace zelmir::dictionary {

// result: the chosen file name, "" when nothing was chosen or the system has
// no files (then nothing is shown).
void LISTFF(int top, int left, int bottom, int right, std::string& result, int channel,
            const console::KeyTable& keys);

// result: the chosen field name, "" when nothing was chosen or the file has
// no fields (then nothing is shown).
void LISTFD(int top, int left, int bottom, int right, const std::string& file,
            std::string& result, int channel, const console::KeyTable& keys);

}  // namespace zelmir::dictionary
