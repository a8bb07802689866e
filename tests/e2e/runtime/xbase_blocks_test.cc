#include "xbase_blocks.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace zelmir::xbase {
namespace {

std::string readInstalled(const std::string& name) {
  std::ifstream in(std::string(ZELMIR_INSTALL_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The FoxBASE library texts that hold procedures balance their blocks.
TEST(XbaseBlocks, FoxbaseLibraryTextsBalance) {
  for (const char* name : {"runtime.ltF", "errorsys.ltF", "printer.ltF"}) {
    std::string text = readInstalled(name);
    ASSERT_FALSE(text.empty()) << name;
    auto faults = checkBlocks(text);
    EXPECT_TRUE(faults.empty()) << name << ": " << faults.front();
  }
}

struct Case {
  const char* text;
  const char* fault;  // the first fault expected, "" for none
};

TEST(XbaseBlocks, FindsEachKindOfFault) {
  const Case cases[] = {
      {"PROCEDURE a\nIF x\n  y = 1\nELSE\n  y = 2\nENDIF\nRETURN\n", ""},
      {"PROCEDURE a\nDO CASE\nCASE x\nOTHERWISE\nENDCASE\nDO WHILE .t.\nEXIT\nENDDO\nRETURN\n", ""},
      {"PROCEDURE a\nIF x && a comment: ENDIF\nRETURN\n", "line 2: no ENDIF before line 4"},
      {"PROCEDURE a\nIF x\nENDDO\nENDIF\nRETURN\n", "line 3: ENDDO where ENDIF belongs"},
      {"PROCEDURE a\nLOOP\nRETURN\n", "line 2: LOOP outside a loop"},
      {"PROCEDURE a\nIF x\nEXIT\nENDIF\nRETURN\n", "line 3: EXIT outside a loop"},
      {"PROCEDURE a\nCASE x\nRETURN\n", "line 2: CASE outside DO CASE"},
      {"PROCEDURE a\nx = 1\nPROCEDURE b\nRETURN\n", "line 1: procedure without RETURN"},
      {"PROCEDURE a\nIF x\nRETURN\nENDIF\n", "line 1: procedure without RETURN"},
      {"PROCEDURE a\nIF x .AND. ;\n  y\nENDIF\nRETURN\n", ""},
      {"PROCEDURE a\n* IF in a comment\nx = 'ENDIF'\nRETURN\n", ""},
      {"ENDCASE\n", "line 1: ENDCASE without an open block"},
  };
  for (const auto& c : cases) {
    auto faults = checkBlocks(c.text);
    if (std::string(c.fault).empty()) {
      EXPECT_TRUE(faults.empty()) << c.text << "gave: " << faults.front();
    } else {
      ASSERT_FALSE(faults.empty()) << c.text;
      EXPECT_EQ(faults.front(), c.fault) << c.text;
    }
  }
}

}  // namespace
}  // namespace zelmir::xbase
