// The report phase: the report procedures of a program that prints a report.
//
// Report field procedures: for every used slot of the report definition
// file <report>.RD whose field has statements (process 1) in the report
// processing file <report>.RV, Clipper gets "PROCEDURE rstm_<slot>" and
// FoxBASE one CASE "rep_num = <slot>" of a single "PROCEDURE rep_stm" (which
// FoxBASE gets even when no field has statements). Inside, the statement
// words BEFORE and AFTER open the branches "CASE io_type = 1" and
// "CASE io_type = 2" of a DO CASE; the AFTER branch is not closed before
// it, so it stands two places deeper.
//
// Report loop procedures: for every loop the request says exists, and for
// each moment that has statements in the program definition file ("J1"
// records), "PROCEDURE brls_<loop>" (before the loop starts) or
// "PROCEDURE brlp_<loop>" (before a record of it is printed).
//
// Every group of lines goes to the field procedures block, whose counter
// and indentation are exchanged with the writer's around it; declaration
// statements of the loops go to the declarations block.
#pragma once

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge {

// The ORLA channel of the report processing file while the phase runs.
constexpr int kReportProcessingChannel = 3;

// Runs the phase for the request's report (nothing when its name is empty).
// The system name of the report definition's header, when it has one,
// becomes the run's system name (field look-ups and the colour file follow
// it). A missing report definition file is reported and creates nothing;
// the field procedures are then those of a report without statements and
// the loop procedures are generated as usual.
//
// Report field statements are translated in the report kind with the field
// as current field; the loop statements in the no-current-field kind, so a
// current-field reference in them is reported as a fault. `translator` is
// left in the no-current-field kind.
void generateReports(GenerationContext& context, translate::TranslatorContext& translator,
                     translate::TranslatorServices& services);

// The driver's `reports` hook: generateReports() with a translator context
// and services of its own over the run's writer, error report and system
// file.
void runReportsPhase(GenerationContext& context);

}  // namespace zelmir::cforge
