// The list pre-scan of the start-up (its `listPrescan` hook): every list
// screen whose layout has a list area and whose list definition pages
// through entries gets its list posting arguments, which the translator
// puts into the posting command that names the screen. Clipper declares the
// posting procedure once ("EXTERN zmpost") when any screen has them.
#pragma once

#include "cforge/generation_context.h"

namespace zelmir::cforge {

// Fills context.screenRun.listPostingArguments. A screen whose layout file
// does not exist is passed over without a message.
void runListPrescan(GenerationContext& context);

}  // namespace zelmir::cforge
