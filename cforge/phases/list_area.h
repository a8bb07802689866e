// The list area of a list screen: the last run of layout rows that hold the
// field delimiter, where one entry of the list file is shown and repeated
// down the screen. Its geometry goes into the posting command's arguments
// and into the browser call of the list procedure.
#pragma once

#include <string>

#include "cforge/generation_request.h"
#include "dictionary/screen_layout.h"

namespace zelmir::cforge {

struct ListArea {
  bool found = false;
  int column = 0;    // position of the first delimiter in the run's first row
  int firstRow = 0;  // 1..23
  int lastRow = 0;
  int rowsPerEntry() const { return lastRow - firstRow + 1; }
};

ListArea findListArea(const dictionary::ScreenLayout& layout, char delimiter);

// The numbers both the posting arguments and the browser call end with:
// "," list column - 1, first row - 1, screen position 1 - 1, the last row of
// the page - 1, then ", " and the column expression of screen position 2 - 1,
// "," rows per entry; the numbers with the leading blank of a positive one.
std::string listGeometry(const ListArea& area, const ProgramScreen& screen, int entriesPerPage,
                         bool clipper);

// ", .t." or ", .f.".
std::string logicalArgument(bool value);

}  // namespace zelmir::cforge
