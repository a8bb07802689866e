/*
 * Counts the leading named screens; entries after a gap are ignored.
 */
#include "cforge/generation_request.h"

namespace zelmir::cforge {

int GenerationRequest::screenCount() const {
  int n = 0;
  while (n < kMaxScreens && !screens[n].name.empty()) ++n;
  return n;
}

}  // namespace zelmir::cforge
