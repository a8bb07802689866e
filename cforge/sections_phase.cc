/*
 * Runs generateSections with the context and services of a translator that lives just for that
 * call.
 */
#include "cforge/sections_phase.h"

#include "cforge/phase_translator.h"
#include "cforge/statement_sections.h"

namespace zelmir::cforge {

void runSectionsPhase(GenerationContext& context) {
  PhaseTranslator translator(context, translate::SectionKind::kNoCurrentField);
  generateSections(context, translator.context(), translator.services());
}

}  // namespace zelmir::cforge
