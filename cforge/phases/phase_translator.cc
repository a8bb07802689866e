/*
 * Sets up the translator for one generation phase: the constructor ties the services to the run's
 * writer and error report and copies the translation settings into the context.
 */
#include "cforge/phases/phase_translator.h"

#include "cforge/translate/system_field_finder.h"

namespace zelmir::cforge {

// system_ is declared before services_, so it exists when the field finder is made from it.
PhaseTranslator::PhaseTranslator(GenerationContext& context, translate::SectionKind kind)
    : system_(kSystemChannel),
      services_(context.writer, context.settings.dataDirectory,
                context.systemFileOpen ? translate::systemFieldFinder(system_) : translate::FieldFinder{},
                [&context](std::string_view message) { context.errors.report(message); }) {
  translator_.request = &context.request;
  translator_.dialect = context.settings.dialect;
  translator_.commandSign = context.settings.commandSign;
  translator_.fieldDelimiter = context.settings.fieldDelimiter;
  translator_.sectionKind = kind;
  translator_.listPostingArguments = context.screenRun.listPostingArguments;
}

}  // namespace zelmir::cforge
