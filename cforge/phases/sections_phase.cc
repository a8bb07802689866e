/*
 * Builds a phase translator that has no current field and hands its context and services to the
 * section generator.
 */
#include "cforge/phases/sections_phase.h"

#include "cforge/phases/phase_translator.h"
#include "cforge/phases/statement_sections.h"

namespace zelmir::cforge {

void runSectionsPhase(GenerationContext& context) {
  PhaseTranslator translator(context, translate::SectionKind::kNoCurrentField);
  generateSections(context, translator.context(), translator.services());
}

}  // namespace zelmir::cforge
