#include "builder/block_balance.h"

#include <fstream>
#include <sstream>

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
      {"FOR i = 1 TO 3\n  IF i = 2\n    EXIT\n  ENDIF\nNEXT\nRETURN\n", ""},
      // A comment line and a comment after the code are passed over; a
      // text in quotes is no statement.
      {"* IF this were code\nIF x  && ENDIF in a comment\nENDIF\nRETURN\n\x1a", ""},
      {"x = 'ENDIF'\nNOTE IF\nRETURN\n", ""},
      // A statement goes on after a ";" at its end.
      {"IF x .AND. ;\n   y\n  z = 1\nENDIF\nRETURN\n", ""},
      // Procedures without an entry: a library text.
      {"* a library text\nPROCEDURE a\n  RETURN\nFUNCTION f\nRETURN 1\n", ""},
      {"IF x\nRETURN\n", "line 2: IF not closed at the end"},
      {"ENDIF\nRETURN\n", "line 1: ENDIF without IF"},
      {"IF x\nENDCASE\n", "line 2: ENDCASE without DO CASE"},
      {"IF x\nENDDO\nENDIF\nRETURN\n", "line 2: ENDDO without DO WHILE"},
      {"FOR i = 1 TO 3\nENDDO\nRETURN\n", "line 2: ENDDO without DO WHILE"},
      {"DO WHILE .t.\nNEXT\nRETURN\n", "line 2: NEXT without FOR"},
      {"DO CASE\nELSE\n", "line 2: ELSE without IF"},
      {"IF x\nCASE y\n", "line 2: CASE without DO CASE"},
      {"IF x\n  LOOP\nENDIF\nRETURN\n", "line 2: LOOP outside a loop"},
      {"DO WHILE .t.\n  EXIT\nENDDO\nRETURN\nPROCEDURE a\n  EXIT\n  RETURN\n", "line 6: EXIT outside a loop"},
      {"x = 1\nPROCEDURE a\n  RETURN\n", "line 2: the procedure before ends without RETURN"},
      {"RETURN\nPROCEDURE a\n  IF x\nPROCEDURE b\n", "line 4: IF still open at a new procedure"},
      {"RETURN\nPROCEDURE a\n  IF x\n    RETURN\n  ENDIF\n", "line 5: the last procedure ends without RETURN"},
      {"RETURN\nFUNCTION f\nRETURN 1\n", ""},
      {"RETURN\nFUNCTION f\n  IF x .OR. ;\n     y\n    ENDDO\n", "line 5: ENDDO without DO WHILE"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkBlockBalance(c.program), c.fault) << c.program;
}

std::string readInstalled(const std::string& name) {
  std::ifstream in(std::string(ZELMIR_INSTALL_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The FoxBASE library texts have no compiler to check them here.
TEST(BlockBalanceTest, FoxbaseLibraryTextsBalance) {
  for (const char* name : {"runtime.ltF", "errorsys.ltF", "printer.ltF"}) {
    const std::string text = readInstalled(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(checkBlockBalance(text), "") << name;
  }
}

}  // namespace
}  // namespace zelmir::builder
