#include "builder/index_keys.h"

#include <gtest/gtest.h>

namespace zelmir::builder {
namespace {

TEST(IndexKeysTest, FieldsBetweenDelimitersBecomeFieldsAndMemoryVariables) {
  struct Case {
    const char* construction;
    const char* index;
    const char* seek;
  };
  const Case cases[] = {
      {"STR(~CUSTNO~,6)", "STR(CUSTNO,6)", "STR(M->CUSTNO,6)"},
      {"STR(~CUSTNO~,6)+DTOS(~ODATE~)", "STR(CUSTNO,6)+DTOS(ODATE)", "STR(M->CUSTNO,6)+DTOS(M->ODATE)"},
      {"~area~", "AREA", "M->AREA"},
      // An element of an array field is the field of that element.
      {"~CODE~(2)+~NAME~", "CODE2+NAME", "CODE[2]+M->NAME"},
      // A bracket that is no element stands as written.
      {"UPPER(~CNAME~)", "UPPER(CNAME)", "UPPER(M->CNAME)"},
      {"LEFT(~CNAME~,(3))", "LEFT(CNAME,(3))", "LEFT(M->CNAME,(3))"},
      {"'X'", "'X'", "'X'"},
      // An unmatched delimiter leaves the rest as it stands.
      {"~CUSTNO~+~REST", "CUSTNO+~REST", "M->CUSTNO+~REST"},
  };
  for (const Case& c : cases) {
    std::string index, seek;
    keyExpressions(c.construction, '~', index, seek);
    EXPECT_EQ(index, c.index) << c.construction;
    EXPECT_EQ(seek, c.seek) << c.construction;
  }
}

TEST(IndexKeysTest, IndexFileNamesAreTheDictionarysNames) {
  EXPECT_EQ(indexFileName("CUST", 1, true), "CUST1.NTX");
  EXPECT_EQ(indexFileName("CUST", 10, false), "CUST10.IDX");
  EXPECT_EQ(indexFileName("CUSTOMERS", 2, true), "CUSTOMER.NTX");
}

TEST(IndexKeysTest, OpenedKeysComeFromTheIndexRecordsElseTheRequest) {
  cforge::DeclaredFile declared;
  declared.name = "CUST";
  declared.keyOpen.fill("N");
  declared.keyOpen[0] = declared.keyOpen[2] = declared.keyOpen[3] = "Y";
  declared.keyExpressions[2] = "~CITY~";
  FileDefinition definition;
  definition.indexes[0].construction = "STR(~CUSTNO~,6)";
  definition.indexes[1].construction = "~CNAME~";  // not opened by the program
  std::vector<std::string> faults;
  const std::vector<IndexUse> opened = indexesOpened(declared, definition, '~', true, faults);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].number, 1);
  EXPECT_EQ(opened[0].order, 1);
  EXPECT_EQ(opened[0].indexExpression, "STR(CUSTNO,6)");
  EXPECT_EQ(opened[1].number, 3);
  EXPECT_EQ(opened[1].order, 2);
  EXPECT_EQ(opened[1].fileName, "CUST3.NTX");
  EXPECT_EQ(opened[1].seekExpression, "M->CITY");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "file CUST opens key 4, which has no index key construction");
}

}  // namespace
}  // namespace zelmir::builder
