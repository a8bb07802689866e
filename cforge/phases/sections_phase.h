// The statement-section phase as the driver runs it (its `sections` hook):
// the translator is set up over the run's line writer, error report and
// system file (field look-ups on the system channel), and the sections are
// generated with it. Statements of the sections have no current field: a
// current-field reference in them is a fault, whatever phase ran before.
#pragma once

#include "cforge/generation_context.h"

namespace zelmir::cforge {

// Runs generateSections() with a translator context and services of its
// own. The colour settings and library texts come from the data directory.
void runSectionsPhase(GenerationContext& context);

}  // namespace zelmir::cforge
