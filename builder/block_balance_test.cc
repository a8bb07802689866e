#include "builder/block_balance.h"

#include <gtest/gtest.h>

namespace zelmir::builder {
namespace {

struct Case {
  const char* program;
  const char* fault;  // "" when it balances
};

TEST(BlockBalanceTest, PairsBlocksAndFindsTheFirstFault) {
  const Case cases[] = {
      {"x = 1\nRETURN\nPROCEDURE a\n  IF x\n    y = 1\n  ELSE\n    y = 2\n  ENDIF\n  RETURN\n", ""},
      {"DO CASE\n  CASE x = 1\n  OTHERWISE\nENDCASE\nRETURN\n", ""},
      {"BEGIN SEQUENCE\n  DO WHILE .t.\n    IF x\n      LOOP\n    ENDIF\n    EXIT\n  ENDDO\nEND\nRETURN\n", ""},
      // A comment line and a comment after the code are passed over.
      {"* IF this were code\nIF x  && ENDIF in a comment\nENDIF\nRETURN\n\x1a", ""},
      {"IF x\nRETURN\n", "line 2: IF not closed at the end"},
      {"ENDIF\nRETURN\n", "line 1: ENDIF without IF"},
      {"IF x\nENDCASE\n", "line 2: ENDCASE without DO CASE"},
      {"DO CASE\nELSE\n", "line 2: ELSE without IF"},
      {"IF x\n  LOOP\nENDIF\nRETURN\n", "line 2: LOOP outside a loop"},
      {"DO WHILE .t.\n  EXIT\nENDDO\nRETURN\nPROCEDURE a\n  EXIT\n  RETURN\n", "line 6: EXIT outside a loop"},
      {"x = 1\nPROCEDURE a\n  RETURN\n", "line 2: the procedure before ends without RETURN"},
      {"RETURN\nPROCEDURE a\n  IF x\nPROCEDURE b\n", "line 4: IF still open at a new procedure"},
      {"RETURN\nPROCEDURE a\n  IF x\n    RETURN\n  ENDIF\n", "line 5: the last procedure ends without RETURN"},
      {"RETURN\nFUNCTION f\nRETURN 1\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(checkBlockBalance(c.program), c.fault) << c.program;
}

}  // namespace
}  // namespace zelmir::builder
