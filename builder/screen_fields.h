// The fields of one of the program's screens as its layout places them:
// what the screen commands blank and what the batch logic asks for. Read
// from the screen's layout (.SD) and field definitions (.FD) in the data
// directory.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"

namespace zelmir::builder {

struct ScreenField {
  std::string name;     // upper case, without a file part ("CNAME")
  std::string element;  // an array field's element ("2", "IDX"); empty for a plain field
  bool array = false;
  int elementNumber = 0;  // the element by number; 0 when it is given by name
  std::string type;     // "AN" ... "MO"
  int length = 0;
  int decimals = 0;
  std::string description;  // the dictionary's, as the field definition holds it
  std::string file;     // upper case; "TMPFLD" or empty for a work field
  bool list = false;    // in the list area of a list screen
  bool input = false;   // entered on the screen, not display only
  // The memory variable the seek procedures name: "M->CNAME", "QTY[2]".
  std::string seekVariable() const { return array ? name + "[" + element + "]" : "M->" + name; }
};

// The fields of screen n (1 ..) in the layout's order. A screen whose
// files are missing has none; entries naming no definition are left out.
std::vector<ScreenField> readScreenFields(const BuildContext& c, int n);

}  // namespace zelmir::builder
