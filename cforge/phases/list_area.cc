/*
 * Finds the list area by scanning the layout rows from the top, then turns its positions, which
 * count from 1, into call arguments that count from 0.
 */
#include "cforge/phases/list_area.h"

#include "cforge/text_helpers.h"

namespace zelmir::cforge {

ListArea findListArea(const dictionary::ScreenLayout& layout, char delimiter) {
  ListArea area;
  bool inRun = false;
  for (int row = 1; row <= dictionary::kLayoutRows; ++row) {
    const std::string& text = layout.rowText[row - 1];
    const size_t mark = text.find(delimiter);
    if (mark == std::string::npos) {
      inRun = false;
      continue;
    }
    if (!inRun) {
      // A new run: a lower one replaces the one found before it.
      area.found = true;
      area.column = static_cast<int>(mark) + 1;
      area.firstRow = row;
      inRun = true;
    }
    area.lastRow = row;
  }
  return area;
}

std::string listGeometry(const ListArea& area, const ProgramScreen& screen, int entriesPerPage,
                         bool clipper) {
  // With the area on rows 6 to 7 from column 4, screen position 1 and 5 entries per page, the last
  // row is 2 * 5 + 6 - 2 = 14, so the text begins ", 3, 5, 0, 14".
  return "," + numberWithBlank(area.column - 1) + "," + numberWithBlank(area.firstRow - 1) + "," +
         numberWithBlank(screen.position[0] - 1) + "," +
         numberWithBlank(area.rowsPerEntry() * entriesPerPage + area.firstRow - 2) + ", " +
         columnExpression(clipper, screen.position[1] - 1) + "," + numberWithBlank(area.rowsPerEntry());
}

std::string logicalArgument(bool value) { return value ? ", .t." : ", .f."; }

}  // namespace zelmir::cforge
