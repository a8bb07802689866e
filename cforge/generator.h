// The generator driver: one generation run from the request to the finish
// procedure. It sets up the driver state (line writer, numbering blocks,
// error report, progress display), runs the phases in their fixed order and
// says how the run ended. Reading the installation files, the request file
// and the ending itself (request written back, or the abort end) belong to
// the program around it (main.cc).
#pragma once

#include <functional>

#include "cforge/phases/finish_phase.h"
#include "cforge/generation_context.h"
#include "cforge/source_sink.h"

namespace zelmir::cforge {

enum class RunEnd {
  kNormal,   // every phase ran; the request holds the new size and flags
  kAborted,  // Tab was pressed while lines were written
};

// The phases that later steps of the generator fill in. An empty hook is a
// phase that writes nothing yet.
struct PhaseHooks {
  std::function<void(GenerationContext&)> listPrescan;  // start-up step 9 (and EXTERN zmpost)
  std::function<void(GenerationContext&)> keyFields;    // start-up step 11
  std::function<void(GenerationContext&)> screens;      // with the get_say frame (FoxBASE)
  std::function<void(GenerationContext&)> lists;
  std::function<void(GenerationContext&)> reports;
  std::function<void(GenerationContext&)> sections;     // with the colour settings block
};

// Runs one generation. Writes the lines to `sink`, shows progress and
// errors on `screen`; the error listing goes to the data directory.
// Returns how the run ended; on kNormal the request's generated size (and
// what the phases changed: section flags, declarations counter) is updated.
// Run-time errors (RuntimeError) pass to the caller. `faults`, when given,
// receives the number of faults the run's listing holds.
RunEnd runGeneration(GenerationRequest& request, const StartupSettings& settings,
                     SourceSink& sink, GeneratorScreen& screen, const PhaseHooks& hooks = {},
                     int* faults = nullptr);

// The settings of the line writer for a request and dialect.
WriterSettings writerSettings(const GenerationRequest& request, const StartupSettings& settings);

// The finish phase's input: the menu file's program names for a master
// program (a missing or truncated menu file is reported through `errors`).
MenuPrograms readMenuPrograms(GenerationContext& context);

}  // namespace zelmir::cforge
