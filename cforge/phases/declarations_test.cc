#include "cforge/phases/declarations.h"

#include <gtest/gtest.h>

namespace zelmir::cforge {
namespace {

TEST(DeclarationsTest, CommandSignKeywordAndBlank) {
  struct Case {
    std::string statement;
    bool declaration;
    std::string rest;
  };
  const std::array<std::string, 2> keywords = {"PUBLIC", "PRIVATE"};
  for (const Case& c : {
           Case{"#PUBLIC x", true, "PUBLIC x"},
           Case{"  #public Total, count", true, "public Total, count"},  // case as written
           Case{"x = 1 #private y", true, "private y"},
           Case{"#PUBLICx", false, ""},
           Case{"#PUBLIC", false, ""},  // no blank after the keyword
           Case{"PUBLIC x", false, ""},
           Case{"#lib(x) #PRIVATE y #PUBLIC z", true, "PRIVATE y #PUBLIC z"},  // the first place counts
       }) {
    std::string rest = "unchanged";
    EXPECT_EQ(declarationStatement(c.statement, '#', keywords, rest), c.declaration) << c.statement;
    EXPECT_EQ(rest, c.declaration ? c.rest : "unchanged") << c.statement;
  }
}

TEST(DeclarationsTest, EmptyKeywordMatchesNothing) {
  std::string rest;
  EXPECT_FALSE(declarationStatement("# x = 1", '#', {"", ""}, rest));
  EXPECT_TRUE(declarationStatement("# x #PUBLIC y", '#', {"", "PUBLIC"}, rest));
  EXPECT_EQ(rest, "PUBLIC y");
}

}  // namespace
}  // namespace zelmir::cforge
