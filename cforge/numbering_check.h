// The check of the numbering blocks at the end of a run. Each block holds
// the numbers from its first number up to the next block's first number,
// and a line number has five digits; a block that outgrows its room mixes
// with the next block, or wraps to 00000, once the lines are sorted. The
// blocks keep their numbers (the line sort depends on them); every overrun
// is reported in the error listing, naming the block, and the run goes on.
#pragma once

#include "cforge/generation_context.h"

namespace zelmir::cforge {

// Reports every block whose counter has passed the next block's first
// number, and every block (the declarations too) past 99999.
void checkNumberingBlocks(GenerationContext& context);

}  // namespace zelmir::cforge
