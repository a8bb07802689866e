// LISTAFD: the pick list of every field of a system, shown while a
// statement is typed. The system file is open on the caller's channel; the
// list holds one window of "C" records at a time (the field name
// blank-filled to 12, its file blank-filled to 12, the description) and
// fetches neighbours as the cursor reaches the window's edges.
#pragma once

#include <string>

#include "console/key_table.h"

namespace zelmir::dictionary {

// The line text of a field key: name and file each blank-filled to 12, then
// the description, every part cut before its first code 0.
std::string fieldListText(const std::string& key);

// field and file on entry name where the list starts (both empty: the
// first field). Return sets them to the chosen entry's field and file; ESC,
// or a system without fields (nothing is shown), leaves them unchanged.
// REQUIRES: a terminal; bottom - top >= 2.
void LISTAFD(int top, int left, int bottom, int right, std::string& field, std::string& file,
             int channel, const console::KeyTable& keys);

}  // namespace zelmir::dictionary
