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

// FoxBASE text has procedures only: what a Clipper text may hold is a
// fault there, the balance rules hold as in Clipper.
TEST(BlockBalanceTest, FoxbaseTextHoldsProceduresOnly) {
  const Case cases[] = {
      {"RETURN\nPROCEDURE a\n  PARAMETERS x, y\n  y = x\nRETURN\n", ""},
      {"RETURN\nFUNCTION f\nRETURN 1\n",
       "line 2: FUNCTION in FoxBASE text, which has procedures only (FoxBASE writes it PROCEDURE)"},
      {"RETURN\nSTATIC FUNCTION f\nRETURN\n",
       "line 2: FUNCTION in FoxBASE text, which has procedures only (FoxBASE writes it PROCEDURE)"},
      {"RETURN\nPROCEDURE a\n  IF x\n    RETURN .t.\n  ENDIF\nRETURN\n",
       "line 4: RETURN with a value in FoxBASE text: a procedure gives its result in a parameter"},
      {"DO a\nRETURN TO MASTER\nPROCEDURE a\nRETURN\n", ""},
      // A procedure of the text called in an expression, also after a line
      // that goes on; a name in a text, a DO of it, a field of that name
      // and a longer name that holds it are no calls.
      {"c_screen = SET_CLR(white, blue)\nRETURN\nPROCEDURE set_clr\nRETURN\n",
       "line 1: SET_CLR( calls the procedure SET_CLR as a function in FoxBASE text"},
      {"IF x .AND. ;\n  zm_holds(a)\nENDIF\nRETURN\nPROCEDURE zm_holds\nRETURN\n",
       "line 1: ZM_HOLDS( calls the procedure ZM_HOLDS as a function in FoxBASE text"},
      {"x = 'SET_CLR(a)'\nDO set_clr WITH (a), b\ny = M->SET_CLR(1)\nz = my_set_clr(1)\nRETURN\n"
       "PROCEDURE set_clr\nRETURN\n",
       ""},
      {"IF x\nRETURN\n", "line 2: IF not closed at the end"},
  };
  for (const Case& c : cases) EXPECT_EQ(checkBlockBalance(c.program, TextDialect::kFoxbase), c.fault) << c.program;
  // In Clipper the same text is sound.
  EXPECT_EQ(checkBlockBalance("RETURN\nFUNCTION f\nRETURN 1\n", TextDialect::kClipper), "");
}

std::string readInstalled(const std::string& name) {
  std::ifstream in(std::string(ZELMIR_INSTALL_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The FoxBASE library texts have no compiler to check them here; they
// hold procedures only, each text alone and the procedure texts together
// (a program carries them side by side). The statement texts (global,
// text, bell) are copied into a procedure: there they end with its RETURN.
TEST(BlockBalanceTest, FoxbaseLibraryTextsBalanceAndHoldProceduresOnly) {
  std::string together;
  for (const char* name : {"runtime.ltF", "errorsys.ltF", "printer.ltF"}) {
    const std::string text = readInstalled(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(checkBlockBalance(text, TextDialect::kFoxbase), "") << name;
    together += text + "\n";
  }
  EXPECT_EQ(checkBlockBalance(together, TextDialect::kFoxbase), "");
  for (const char* name : {"global.ltF", "text.ltF", "bell.ltF"}) {
    const std::string text = readInstalled(name);
    ASSERT_FALSE(text.empty()) << name;
    EXPECT_EQ(checkBlockBalance(text + "\nRETURN\n" + together, TextDialect::kFoxbase), "") << name;
  }
}

}  // namespace
}  // namespace zelmir::builder
