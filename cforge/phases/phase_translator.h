// The translator as a generation phase uses it: a context over the run's
// request and start-up settings, and services over the run's line writer,
// error report and system file (field look-ups on the system channel, none
// when the system file did not open).
#pragma once

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"
#include "cforge/translate/writer_services.h"
#include "dictionary/system_file.h"

namespace zelmir::cforge {

class PhaseTranslator {
 public:
  // The context starts with the section kind `kind` and the list posting
  // arguments of the pre-scan.
  PhaseTranslator(GenerationContext& context, translate::SectionKind kind);
  PhaseTranslator(const PhaseTranslator&) = delete;
  PhaseTranslator& operator=(const PhaseTranslator&) = delete;

  translate::TranslatorContext& context() { return translator_; }
  translate::TranslatorServices& services() { return services_; }

 private:
  dictionary::SystemFile system_;
  translate::WriterServices services_;
  translate::TranslatorContext translator_;
};

}  // namespace zelmir::cforge
