#include "builder/index_keys.h"

#include <gtest/gtest.h>

namespace zelmir::builder {
namespace {

TEST(IndexKeysTest, FieldsBetweenDelimitersBecomeFieldsAndMemoryVariables) {
  struct Case {
    const char* construction;
    const char* index;
    const char* seek;
    const char* empty;  // the test that the key is empty
  };
  const Case cases[] = {
      // The empty test is over the fields, never over STR() of a number
      // (which is never empty) or DTOS() of a date (never empty either).
      {"STR(~CUSTNO~,6)", "STR(CUSTNO,6)", "STR(M->CUSTNO,6)", "EMPTY(M->CUSTNO)"},
      {"STR(~CUSTNO~,6)+DTOS(~ODATE~)", "STR(CUSTNO,6)+DTOS(ODATE)", "STR(M->CUSTNO,6)+DTOS(M->ODATE)",
       "EMPTY(M->CUSTNO) .AND. EMPTY(M->ODATE)"},
      {"~area~", "AREA", "M->AREA", "EMPTY(M->AREA)"},
      // An element of an array field is the field of that element.
      {"~CODE~(2)+~NAME~", "CODE2+NAME", "CODE[2]+M->NAME", "EMPTY(CODE[2]) .AND. EMPTY(M->NAME)"},
      // A bracket that is no element stands as written.
      {"UPPER(~CNAME~)", "UPPER(CNAME)", "UPPER(M->CNAME)", "EMPTY(M->CNAME)"},
      {"LEFT(~CNAME~,(3))", "LEFT(CNAME,(3))", "LEFT(M->CNAME,(3))", "EMPTY(M->CNAME)"},
      // A field named twice is tested once; literal text is never empty.
      {"~CITY~+UPPER(~CITY~)", "CITY+UPPER(CITY)", "M->CITY+UPPER(M->CITY)", "EMPTY(M->CITY)"},
      {"'X'", "'X'", "'X'", ""},
      // An unmatched delimiter leaves the rest as it stands.
      {"~CUSTNO~+~REST", "CUSTNO+~REST", "M->CUSTNO+~REST", "EMPTY(M->CUSTNO)"},
  };
  for (const Case& c : cases) {
    std::string index, seek;
    std::vector<std::string> variables;
    keyExpressions(c.construction, '~', index, seek, &variables);
    EXPECT_EQ(index, c.index) << c.construction;
    EXPECT_EQ(seek, c.seek) << c.construction;
    EXPECT_EQ(emptyKeyTest(variables), c.empty) << c.construction;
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
  EXPECT_EQ(opened[1].keyVariables, std::vector<std::string>{"M->CITY"});
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0], "file CUST opens key 4, which has no index key construction");
}

// A file the program writes keeps all its indexes up to date, whichever it
// names: a closed one would miss every record written meanwhile.
TEST(IndexKeysTest, AFileTheProgramWritesOpensEveryIndexItHas) {
  FileDefinition definition;
  definition.indexes[0].construction = "STR(~ORDNO~,6)";
  definition.indexes[1].construction = "STR(~CUSTNO~,6)";
  struct Case {
    const char* type;
    std::vector<int> numbers;
  };
  for (const Case& c : {Case{"U", {1, 2}}, Case{"N", {1, 2}}, Case{"R", {1}}, Case{"S", {1}}}) {
    cforge::DeclaredFile declared;
    declared.name = "ORDERS";
    declared.type = c.type;
    declared.keyOpen.fill("N");
    declared.keyOpen[0] = "Y";
    std::vector<std::string> faults;
    std::vector<int> numbers;
    for (const IndexUse& i : indexesOpened(declared, definition, '~', true, faults)) numbers.push_back(i.number);
    EXPECT_EQ(numbers, c.numbers) << c.type;
    EXPECT_TRUE(faults.empty()) << c.type;
  }
}

}  // namespace
}  // namespace zelmir::builder
