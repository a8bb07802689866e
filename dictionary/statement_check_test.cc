// The statement check on its own, with the system's fields in a table, and
// once over a real system file.
#include "dictionary/statement_check.h"

#include <gtest/gtest.h>

#include <map>

#include "dictionary/system_file.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::dictionary {
namespace {

// The system of the table: CODE and NAME plain, QTY an array.
StatementCheckContext context(const std::string& edited = "QTY(2)", bool hasSystem = true) {
  static const std::map<std::string, char> fields = {{"CODE", 'N'}, {"NAME", 'N'}, {"QTY", 'Y'}};
  StatementCheckContext c;
  c.delimiter = "~";
  c.commandSign = "#";
  c.editedField = edited;
  c.hasSystem = hasSystem;
  c.lookup = [](const std::string& name, char& array) {
    const auto it = fields.find(name);
    if (it == fields.end()) return false;
    array = it->second;
    return true;
  };
  return c;
}

struct Case {
  const char* statement;
  const char* message;  // "" when it passes
};

TEST(StatementCheck, MessagesInTheirOrder) {
  const Case cases[] = {
      // Comments and strings.
      {"  * anything ~ ( \"", ""},
      {"x = \"a ~ ( ' b\" + ~CODE~", ""},       // delimiter, bracket, apostrophe hidden
      {"x = 'it''s'", ""},                      // two closed strings
      {"x = \"abc", "Unmatched quotes \"\""},
      {"x = 1 && it's a comment", ""},          // the apostrophe is after "&&"
      {"x = 'it && y", "Unmatched quotes \"\""}, // the "&&" is inside the string
      {"x = ~CODE~ && ~ ( unbalanced", ""},
      // Delimiters and brackets.
      {"x = ~CODE", "Unmatched field delimiter '~'"},
      {"x = (~CODE~", "Unmatched brackets ()"},
      {"x = ~CODE~ + ~CODE", "Unmatched field delimiter '~'"},  // delimiters before brackets
      // The edited field.
      {"x = ~~ + 1", ""},
      {"x = ~~(1)", "No array element can be specified after '~~'"},
      // Field look-ups.
      {"x = ~code~ + ~name~", ""},             // lower case is found
      {"x = ~PRICE~", "Field PRICE not defined in the System"},
      {"x = ~CODE~(1)", "Field CODE is not an array"},
      {"x = ~QTY~", "Field QTY is defined as an array"},
      {"x = ~QTY~(3)", ""},
      {"x = sum(1) + ~QTY~", ""},               // "SUM(" anywhere
      {"x = #S(~QTY~)", ""},                    // command sign + "S("
      {"x = ~CODE~ + ~PRICE~ + ~QTY~", "Field PRICE not defined in the System"},
      {"x = ~ABCDEFGHIJK~", "Field ABCDEFGHIJK not defined in the System"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkStatement(c.statement, context()), c.message) << c.statement;
}

TEST(StatementCheck, WithoutSystemOnlyTheFieldReferencesFail) {
  const StatementCheckContext c = context("CODE", false);
  EXPECT_EQ(checkStatement("x = ~CODE~", c), "No system has been associated with this screen");
  EXPECT_EQ(checkStatement("x = ~~ + 1", c), "");
  EXPECT_EQ(checkStatement("x = (1", c), "Unmatched brackets ()");
}

TEST(StatementCheck, TheEditedFieldStandsInForThePair) {
  // The display name replaces "~~" and is not looked up itself.
  EXPECT_EQ(checkStatement("x = ~~", context("NOWHERE")), "");
  // A joined continued statement is one text.
  EXPECT_EQ(checkStatement("x = ~CODE~ + ;~NAME~", context()), "");
}

TEST(StatementCheck, LooksFieldsUpInTheSystemFile) {
  orla::testing::TestDir dir;
  SystemFile system(1);
  ASSERT_TRUE(system.create(dir.file("DEMO.ZM")));
  system.writeHeader(nullptr, SystemHeader{"Demo", ""});
  FieldRecord code;
  code.name = "ABCDEFGHIJ";  // ten characters: no zero byte after the name
  code.file = "CUSTOM";
  code.type = "AN";
  code.width = 4;
  system.writeField(nullptr, code);
  FieldRecord qty = code;
  qty.name = "QTY";
  qty.array = 'Y';
  qty.elements = 3;
  system.writeField(nullptr, qty);

  StatementCheckContext c;
  c.delimiter = "~";
  c.commandSign = "#";
  c.editedField = "X";
  c.hasSystem = true;
  c.lookup = systemFieldLookup(system);
  EXPECT_EQ(checkStatement("x = ~ABCDEFGHIJ~", c), "");
  EXPECT_EQ(checkStatement("x = ~ABCDEFGHI~", c), "Field ABCDEFGHI not defined in the System");
  EXPECT_EQ(checkStatement("x = ~QT~", c), "Field QT not defined in the System");
  EXPECT_EQ(checkStatement("x = ~QTY~", c), "Field QTY is defined as an array");
  EXPECT_EQ(checkStatement("x = ~ZZZ~", c), "Field ZZZ not defined in the System");
  system.close();
  orla::closeAllChannels();
}

}  // namespace
}  // namespace zelmir::dictionary
