// The statement translator on its own, for trying statements against a
// program's generation request: `cforge --translate REQUEST.json` reads
// statements from standard input, one a line, and translates each as a
// statement of a program section (no current field, indentation 2, the
// sections block from 70000), after what a generation sets up before its
// sections: the request's texts cleaned and the list pre-scan, so that a
// posting command finds its list. A program definition file the request
// names that cannot be opened is said in one line ("program definition
// file: not open"); the set-up's faults are printed as "report:" lines
// before the first statement. For each statement it prints:
//
//   statement: <the statement>
//   wrote: <a numbered line the translator wrote itself>     (0 or more)
//   report: <a fault handed to the error report>             (0 or more)
//   returned: <the returned line>                            (not when written)
//   status: ok | written | error - <message>
//
// A statement that names a statement library is followed by the same block
// for every non-empty line of the library, each "statement:" line reading
// "library statement:".
#pragma once

#include <istream>
#include <ostream>

#include "cforge/generation_context.h"
#include "cforge/generation_request.h"
#include "cforge/translate/writer_services.h"

namespace zelmir::cforge::translate {

// Returns 0 when every statement came back ok or written, 1 when at least
// one gave status error. `finder` looks up field names in the system file
// (empty: no field is defined); library texts are read from the data
// directory of `settings`.
int runTranslateTool(const GenerationRequest& request, const StartupSettings& settings,
                     const FieldFinder& finder, std::istream& in, std::ostream& out);

// The same with the request's system file as the field dictionary: it is
// opened on channel 2 for the run and closed afterwards. When the request
// names none, or it cannot be opened, the tool says so in one line
// ("system file: not open") and every delimited field name is undefined.
int runTranslateTool(const GenerationRequest& request, const StartupSettings& settings, std::istream& in,
                     std::ostream& out);

}  // namespace zelmir::cforge::translate
