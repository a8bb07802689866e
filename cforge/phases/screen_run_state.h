// What the screen and list phases share across the run: the key fields of
// the declared files with their entered and searched marks, the list posting
// arguments the list pre-scan builds for the posting command, and whether
// the once-per-run return block has been written. The driver keeps it in the
// generation context from the start-up to the sections phase.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cforge/generation_request.h"

namespace zelmir::cforge {

constexpr int kMaxKeyFields = 36;

struct KeyField {
  std::string name;       // the text between the two field delimiters
  std::string subscript;  // array open bracket + number + close bracket, or empty
  bool entered = false;
};

struct FileKeyFields {
  std::vector<KeyField> fields;  // at most kMaxKeyFields
  bool searched = false;         // program type 3: the search is written
};

struct ScreenRunState {
  // One entry per declared file; filled for program types 1 and 3 only.
  std::vector<FileKeyFields> keyFields;
  // Per screen 1..10: the posting command's argument text; empty when the
  // screen has no list.
  std::array<std::string, kMaxScreens> listPostingArguments;
  bool returnBlockWritten = false;
};

}  // namespace zelmir::cforge
