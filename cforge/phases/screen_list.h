// What the list pre-scan, the screen phase and the list phase read about
// the list of one list screen: the list area of its layout, its list
// definition in the program definition file (ORLA channel 1) and whether
// list statements of either kind exist.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cforge/generation_context.h"
#include "cforge/phases/list_area.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/screen_layout.h"

namespace zelmir::cforge {

constexpr int kBeforeList = 1;    // list statements before the list starts
constexpr int kBeforeRecord = 2;  // list statements before a record is displayed

struct ScreenList {
  ListArea area;
  bool defined = false;  // the list definition was found
  dictionary::ListDefinition definition;
  bool beforeList = false;
  bool beforeRecord = false;
  // A list the browser pages through: defined with entries per page above 0.
  bool paged() const { return defined && definition.entriesPerPage != 0; }
};

// The list of screen `n` (1..10) whose layout is `layout`. When the layout
// has a list area the list definition is read; a missing one is reported
// as "LIST FOR SCREEN <name> - DETAILS NOT FOUND" when `reportMissing`.
ScreenList readScreenList(GenerationContext& context, int n, const dictionary::ScreenLayout& layout,
                          bool reportMissing);

// Calls visit(n, list) for every list screen n of the request (kind 1) whose
// layout exists and whose list the browser pages through, in screen order,
// while `more()` holds. A missing list definition is reported as above.
void forEachPagedList(GenerationContext& context, const std::function<bool()>& more,
                      const std::function<void(int n, const ScreenList& list)>& visit);

// The list statements of one screen and kind, in key order, at most 300.
std::vector<std::string> readListStatements(GenerationContext& context, const std::string& screen,
                                            int kind);

// The posting command's arguments for screen `n`: n, the two statement
// flags and the list geometry.
std::string listPostingArguments(GenerationContext& context, int n, const ScreenList& list);

}  // namespace zelmir::cforge
