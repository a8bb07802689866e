// The statement-section phase: the free statements a program definition
// carries for fixed moments of the generated program (before and after the
// files are opened, the batch logic, user procedures ...), one statement
// file <program>.P<n> per section, each written as a procedure of its own.
//
// Numbering: the sections block (from 70000) runs from section to section;
// section 11 (batch logic) is written in the batch-logic block (from 1500);
// section 17 (user procedures, without program prefix) and the sections
// after it in the user-procedures block (from 96000). Declarations go to
// the declarations block. Section 1 of a program in library mode starts
// with the library texts "global" and "text" with the colour settings
// between them, and for Clipper is followed by "errorsys" and "printer".
#pragma once

#include <string>
#include <vector>

#include "cforge/generation_context.h"
#include "cforge/translate/translator.h"

namespace zelmir::cforge {

// Reads the statement file at `path`, one statement a line. Returns false,
// leaving `lines` empty, when the file does not exist; an existing empty
// file gives true and no lines. A fault reading an existing file is a
// run-time error.
bool readStatementFile(const std::string& path, std::vector<std::string>& lines);

// Runs the phase: sections 1 to 19 in order. Sets the request's section
// flag of every section that took a statement, and leaves the counters of
// the sections, batch-logic and user-procedure blocks where the phase
// ended them. `translator` is the run's translator context (its section
// kind and the library state are used as they stand) and `services` the
// translator's services over the writer; translator faults are reported
// through `services` with the section's header text and ":  " in front.
void generateSections(GenerationContext& context, translate::TranslatorContext& translator,
                      translate::TranslatorServices& services);

}  // namespace zelmir::cforge
