/*
 * Fills in a field input request from the place, type, width and texts given, adding the heading
 * clock; display runs such a request at once in display mode and drops its result.
 */
#include "console/form_field.h"

namespace zelmir::console {

FieldInput fieldAt(int row, int col, int type, int width, const std::string& start,
                   const std::string& prompt, const std::string& help) {
  FieldInput f;
  f.row = row;
  f.column = col;
  f.type = type;
  f.width = width;
  f.start = start;
  f.prompt = prompt;
  f.help = help;
  f.clockRow = kHeadingClockRow;
  f.clockColumn = kHeadingClockCol;
  return f;
}

void display(int row, int col, int type, int width, const std::string& value) {
  FieldInput f = fieldAt(row, col, type, width, value);
  f.mode = field::kDisplay;
  fieldInput(f);
}

}  // namespace zelmir::console
