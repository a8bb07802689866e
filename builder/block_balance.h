// A check that an xBase text's blocks pair up, line by line: IF with ENDIF
// (ELSE inside), DO CASE with ENDCASE (CASE and OTHERWISE inside), DO WHILE
// with ENDDO, FOR with NEXT, BEGIN SEQUENCE with END, no LOOP or EXIT
// outside a loop, every block closed before the next PROCEDURE or
// FUNCTION, and every procedure ending with a RETURN outside its blocks;
// statements before the first procedure are the program's entry and need
// one too (a library text of procedures only has none). Comment lines and
// "&&" comments outside quotes are passed over; a line ending in ";" goes
// on in the next. Used on generated programs and library texts of both
// dialects, where no compiler is at hand; it compiles nothing.
//
// FoxBASE text has procedures only: in it a statement that starts with a
// word the keyword table writes as another for FoxBASE (FUNCTION, which
// it writes as PROCEDURE) is a fault, so is a RETURN with a value (a
// procedure gives its results in its parameters), and so is a procedure
// of the text called as a function ("SET_CLR(" where SET_CLR is a
// procedure): such a text would not run.
#pragma once

#include <string>

namespace zelmir::builder {

enum class TextDialect { kClipper, kFoxbase };

// "" when the text balances (and, for FoxBASE, keeps to procedures), else
// the first fault with the number of the line it was found on ("line 12:
// ENDIF without IF").
std::string checkBlockBalance(const std::string& program, TextDialect dialect = TextDialect::kClipper);

}  // namespace zelmir::builder
