// Block copy and block read of the statement editor: a range of lines
// written to <data directory><name>.$$$, one non-empty line per text line,
// and the lines of such a file read in at the cursor.
#pragma once

#include <optional>
#include <string>

#include "stmted/statement_buffer.h"

namespace zelmir::stmted {

// Asks for the block name on row 24 ("BLOCK" offered, the pick list over
// "*.$$$" behind the pick-list key or an empty name). Empty on ESC.
std::optional<std::string> askBlockName(const std::string& directory, const std::string& question);

// The block file of a name: <directory><name>.$$$. A name is a file stem
// only: one with a "/" (which would lead out of the data directory) is
// empty, and the block operations show their failure for it.
std::string blockPath(const std::string& directory, const std::string& name);

// Writes the non-empty lines first .. last (either order) to the block
// file; any file error shows "Block Copy Failed".
void writeBlock(const std::string& path, const StatementBuffer& buffer, int first, int last);
// Reads the block file in at line c; a file that cannot be read shows
// "Block Read Failed" and leaves the buffer as it was. So does a file with
// a control byte in a line ("Block Read Failed: line 3 holds a control
// character"): such a line would break the program generated from it.
// Lines longer than 100 characters are cut, and the message says how many
// ("2 lines cut at 100 characters"). At most 300 lines are read.
void readBlock(const std::string& path, StatementBuffer& buffer, int c);

}  // namespace zelmir::stmted
