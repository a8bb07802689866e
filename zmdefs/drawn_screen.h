// A screen drawn as text: the rows as the user sees them, each field drawn
// in place as its name between brackets ("[CNAME      ]", entered in the
// EDIT process) or braces ("{ANAME}", shown only), the mark as wide as the
// field (its brackets included) or, for a field narrower than its name, the
// name and its brackets alone. An array element is drawn with its element:
// "[MONTHS(1)]", "{MONTHS(CUR_MON)}". A row of a list area holds the field
// delimiter before its first field, as the screen designer's layouts mark it;
// there the marks become runs of the delimiter in the stored row text, on
// other rows blanks.
#pragma once

#include <string>
#include <vector>

namespace zelmir::tools {

struct DrawnField {
  int row = 0;     // 1..23
  int column = 0;  // 1..80, of the opening bracket
  int width = 0;   // the mark's width, brackets included
  std::string name;
  std::string element;  // the text between "(" and ")" after the name, or ""
  bool shownOnly = false;
};

// Reads the drawn rows (row 1 first). Fills rowText with the rows as stored
// (marks replaced, trailing blanks cut) and fields in reading order (row by
// row, left to right). False with message "row R, column C: ..." naming the
// first mark that is not closed or holds no name.
bool readDrawnLayout(const std::vector<std::string>& rows, char fieldDelimiter,
                     std::vector<std::string>& rowText, std::vector<DrawnField>& fields,
                     std::string& message);

}  // namespace zelmir::tools
