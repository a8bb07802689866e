// A field of a program's form: one field input at a place on the screen,
// with the clock of the screen heading (row 2, column 72) kept running while
// it waits. DICTMT and STMTED build their every input on it.
#pragma once

#include <string>

#include "console/field_input.h"

namespace zelmir::console {

constexpr int kHeadingClockRow = 2, kHeadingClockCol = 72;

// The field input at (row, col) of the type and width, starting from `start`,
// with its prompt and help lines; options beyond these are set on the
// returned request before running it.
FieldInput fieldAt(int row, int col, int type, int width, const std::string& start,
                   const std::string& prompt = "", const std::string& help = "");

// Shows a value in a field's place (display mode), as a field shows it.
void display(int row, int col, int type, int width, const std::string& value);

}  // namespace zelmir::console
