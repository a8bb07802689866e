// The screen-free rules of field and index definition.
#include "dictmt/field_rules.h"

#include <gtest/gtest.h>

#include <map>

namespace zelmir::dictmt {
namespace {

TEST(FieldRulesTest, ElementDigitsAndNames) {
  // A name and its element digits share ten characters, with three digits at most: seven letters
  // leave three, eight leave two and ten leave none.
  EXPECT_EQ(elementDigits("A"), 3);
  EXPECT_EQ(elementDigits("ABCDEFG"), 3);
  EXPECT_EQ(elementDigits("ABCDEFGH"), 2);
  EXPECT_EQ(elementDigits("ABCDEFGHIJ"), 0);
  EXPECT_EQ(nines(2), "99");
  EXPECT_EQ(indexName("CUST", 10, true), "CUST10  .NTX");
  EXPECT_EQ(indexName("ORDERS", 14, false), "ORDERS14.IDX");
  // An eight-letter name already fills the part before the extension, so the slot number 3 is cut
  // off.
  EXPECT_EQ(indexName("LONGNAME", 3, true), "LONGNAME.NTX");
  EXPECT_TRUE(isTypeCode("MO"));
  EXPECT_FALSE(isTypeCode("XX"));
  dictionary::FieldRecord f;
  f.width = 4;
  f.array = 'Y';
  f.elements = 12;
  // Twelve elements of width 4 take 48 characters; once the field is no array, the 12 left in
  // elements is ignored.
  EXPECT_EQ(fieldLength(f), 48);
  f.array = 'N';
  EXPECT_EQ(fieldLength(f), 4);
}

TEST(FieldRulesTest, ConstructionCheckGivesTheFirstError) {
  // NAME is a plain field and CODE an array of three elements, so subscripts 1 to 3 are in bounds
  // while 4 and 0 are refused below.
  const std::map<std::string, IndexField> fields = {{"NAME", {false, 0}}, {"CODE", {true, 3}}};
  const IndexFieldLookup lookup = [&](const std::string& name) -> std::optional<IndexField> {
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    return it->second;
  };
  struct Case { const char* construction; const char* message; };
  // An empty message means the construction is accepted.
  const Case cases[] = {
      {"", ""},
      {"DTOS(DATE())+\"X\"", ""},
      {"~NAME~+~CODE~(3)", ""},
      {"UPPER(~NAME~)+STR(~CODE~(1.0),4)", ""},
      {"~NAME", "UNMATCHED FIELD DELIMITER '~'"},
      {"~NAME~+(", "UNMATCHED BRACKETS '()'"},
      {"~NAME~~CODE~(1)", "SYNTAX ~~ CANNOT BE USED"},
      {"~ABCDEFGHIJK~", "Field ABCDEFGHIJK is longer than the maximum of 10 characters"},
      {"~OTHER~", "FIELD OTHER NOT DEFINED"},
      {"~NAME~(1)", "FIELD NAME IS NOT AN ARRAY"},
      {"~CODE~(4)", "ARRAY ELEMENT FOR FIELD CODE IS NOT WITH DEFINED BOUNDS"},
      {"~CODE~(0)", "ARRAY ELEMENT FOR FIELD CODE IS NOT WITH DEFINED BOUNDS"},
      {"~CODE~", "FIELD CODE IS AN ARRAY"},
      {"~NAME~+~CODE~", "FIELD CODE IS AN ARRAY"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(checkConstruction(c.construction, '~', lookup), c.message) << c.construction;
}

}  // namespace
}  // namespace zelmir::dictmt
