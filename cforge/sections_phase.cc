#include "cforge/sections_phase.h"

#include "cforge/statement_sections.h"
#include "cforge/translate/system_field_finder.h"
#include "cforge/translate/writer_services.h"
#include "dictionary/system_file.h"

namespace zelmir::cforge {

void runSectionsPhase(GenerationContext& context) {
  dictionary::SystemFile system(kSystemChannel);
  translate::WriterServices services(context.writer, context.settings.dataDirectory,
                                     context.systemFileOpen ? translate::systemFieldFinder(system)
                                                            : translate::FieldFinder{},
                                     [&context](std::string_view message) { context.errors.report(message); });
  translate::TranslatorContext translator;
  translator.request = &context.request;
  translator.dialect = context.settings.dialect;
  translator.commandSign = context.settings.commandSign;
  translator.fieldDelimiter = context.settings.fieldDelimiter;
  translator.sectionKind = translate::SectionKind::kNoCurrentField;
  generateSections(context, translator, services);
}

}  // namespace zelmir::cforge
