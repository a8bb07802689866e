// A check that a generated program's blocks pair up, line by line: IF with
// ENDIF (ELSE inside), DO CASE with ENDCASE (CASE and OTHERWISE inside),
// DO WHILE and FOR with ENDDO and NEXT, BEGIN SEQUENCE with END, no LOOP or
// EXIT outside a loop, every block closed before the next PROCEDURE or
// FUNCTION, and every procedure (the program's entry too) ending with a
// RETURN outside its blocks. Comment lines and "&&" comments are passed
// over. Used on both dialects, where no compiler is at hand.
#pragma once

#include <string>

namespace zelmir::builder {

// "" when the text balances, else the first fault with its line number
// ("line 12: ENDIF without IF").
std::string checkBlockBalance(const std::string& program);

}  // namespace zelmir::builder
