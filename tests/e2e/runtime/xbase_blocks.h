// Block balance of an xBase source text: IF/ENDIF, DO CASE/ENDCASE,
// DO WHILE/ENDDO, FOR/NEXT, PROCEDURE and FUNCTION closed by a RETURN at
// their outer level, CASE and OTHERWISE only inside DO CASE, ELSE only
// inside IF, LOOP and EXIT only inside a loop. The check reads lines only
// (comments and the text after "&&" are passed over, a line ending in ";"
// goes on in the next); it does not compile anything.
#pragma once

#include <string>
#include <vector>

namespace zelmir::xbase {

// Every fault found, each as "line N: what is wrong"; empty when the blocks
// balance.
std::vector<std::string> checkBlocks(const std::string& text);

}  // namespace zelmir::xbase
