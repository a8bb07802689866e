// ERROR, the run-time error screen: it explains an error the program's own
// code did not handle, lets the user look at the screen as it was (Space
// toggles between the two), closes every file and keyed file, and then
// either returns (the caller goes to the main menu) or, for "Out of memory"
// and "Out of string space", ends the user's work with ZELMIR1.BAT.
#pragma once

#include <string>

namespace zelmir::console {

// The text shown for an error number; "Unprintable error" for a number
// without one.
std::string errorText(int number);

// Shows the report for the error at location in program, and waits for the
// user. Returns for every error but 7 and 14, which end the program (status
// 1) after writing ZELMIR1.BAT. Everything is closed either way. A file the
// error met (a workspace file that cannot be read) is named on row 12.
void ERROR(int location, int number, const std::string& program, const std::string& file = "");

// Whether an error number ends the work instead of returning to the menu.
bool errorEndsWork(int number);

}  // namespace zelmir::console
