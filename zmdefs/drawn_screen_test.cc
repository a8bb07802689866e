// Screens drawn as text: places and widths read from the drawing, every
// kind of field, a list row, array elements, and the marks that are refused
// naming their row and column.
#include "zmdefs/drawn_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "zmdefs/description.h"

namespace zelmir::tools {
namespace {

using nlohmann::json;

TEST(DrawnLayoutTest, MarksGiveRowColumnAndWidthAndLeaveTheText) {
  std::vector<std::string> rows, text;
  std::vector<DrawnField> fields;
  std::string message;
  rows = {"", " Name: [CNAME    ] {ANAME}", "", "  ~[ORDNO ] [MONTHS(CUR_MON)]", "  ~~~~~"};
  ASSERT_TRUE(readDrawnLayout(rows, '~', text, fields, message)) << message;
  EXPECT_EQ(text, (std::vector<std::string>{"", " Name:", "", "  ~~~~~~~~~ ~~~~~~~~~~~~~~~~~", "  ~~~~~"}));
  ASSERT_EQ(fields.size(), 4u);
  const struct {
    int row, column, width;
    const char* name;
    const char* element;
    bool shownOnly;
  } expected[] = {{2, 8, 11, "CNAME", "", false},
                  {2, 20, 7, "ANAME", "", true},
                  {4, 4, 8, "ORDNO", "", false},
                  {4, 13, 17, "MONTHS", "CUR_MON", false}};
  for (size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(fields[i].row, expected[i].row);
    EXPECT_EQ(fields[i].column, expected[i].column);
    EXPECT_EQ(fields[i].width, expected[i].width);
    EXPECT_EQ(fields[i].name, expected[i].name);
    EXPECT_EQ(fields[i].element, expected[i].element);
    EXPECT_EQ(fields[i].shownOnly, expected[i].shownOnly);
  }
}

TEST(DrawnLayoutTest, AMarkThatIsNoFieldIsRefusedNamingItsPlace) {
  const struct {
    const char* row;
    const char* message;
  } cases[] = {
      {"  [CNAME ", "row 2, column 3: the field mark has no closing ]"},
      {"  {ANAME]", "row 2, column 3: the field mark has no closing }"},
      {"  [ ]", "row 2, column 3: a field mark must start with the field's name"},
      {"  x [CNAME x]", "row 2, column 5: the mark of CNAME holds more than the name: pad it with blanks only"},
      {"  [MONTHS()]", "row 2, column 3: the element of MONTHS must stand between ( and )"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> text;
    std::vector<DrawnField> fields;
    std::string message;
    EXPECT_FALSE(readDrawnLayout({"", c.row}, '~', text, fields, message)) << c.row;
    EXPECT_EQ(message, c.message);
  }
}

json sampleSystem() {
  std::ifstream in(ZELMIR_SAMPLE_FILE);
  return json::parse(in)["system"];
}

// A customer screen drawn with a field of every type, an own array of two
// elements and a display-only field of another file.
json drawnScreen() {
  return json::parse(R"json({"name": "DRAWN", "description": "Drawn", "file": "CUST",
    "layout": ["",
               " Number [CUSTNO]  Name [CNAME                       ]",
               " Code   [CODE]    Phone [PHONE     ]  Area [AREA]{ANAME             }",
               " Since  [SINCE ]  Active [ACTIVE]  Credit [CREDIT ]",
               " Month  [MONTHS(1)] {MONTHS(CUR_MON)}",
               " Notes  [NOTES                                 ]"],
    "fields": [{"name": "CNAME", "flag48": "Y"},
               {"name": "MONTHS", "element": 1, "file": "TMPFLD", "description": "This month",
                "type": "NU", "decimals": 2},
               {"name": "MONTHS", "element_name": "CUR_MON", "file": "TMPFLD",
                "description": "Chosen month", "type": "NU", "width": 9, "decimals": 2},
               {"name": "NOTES", "decimals": 3}]})json");
}

bool readDrawn(const json& screen, Description& d, std::string& message) {
  json document = {{"system", sampleSystem()}, {"screens", {screen}}};
  return readDescription(document, d, message);
}

TEST(DrawnScreenTest, EveryKindOfFieldIsPlacedAndDefinedAsDrawn) {
  Description d;
  std::string message;
  ASSERT_TRUE(readDrawn(drawnScreen(), d, message)) << message;
  const ScreenDescription& s = d.screens.at(0);
  EXPECT_EQ(s.layout.rowText[1], " Number           Name");
  const struct {
    const char* name;
    int row, column, width;
    const char* type;
    char input;
    const char* file;
  } expected[] = {
      {"CUSTNO", 2, 9, 6, "NU", 'Y', "CUST"},   {"CNAME", 2, 24, 30, "AN", 'Y', "CUST"},
      {"CODE", 3, 9, 4, "AO", 'Y', "CUST"},     {"PHONE", 3, 25, 12, "NA", 'Y', "CUST"},
      {"AREA", 3, 44, 3, "CA", 'Y', "CUST"},    {"ANAME", 3, 50, 20, "AN", 'N', "AREA"},
      {"SINCE", 4, 9, 8, "DA", 'Y', "CUST"},    {"ACTIVE", 4, 26, 1, "LG", 'Y', "CUST"},
      {"CREDIT", 4, 43, 9, "NU", 'Y', "CUST"},  {"MONTHS", 5, 9, 11, "NU", 'Y', "TMPFLD"},
      {"MONTHS", 5, 21, 9, "NU", 'N', "TMPFLD"}, {"NOTES", 6, 9, 40, "MO", 'Y', "CUST"},
  };
  ASSERT_EQ(s.layout.fields.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    const dictionary::LayoutField& at = s.layout.fields[i];
    const dictionary::FieldDefinition& def = s.definitions[i];
    EXPECT_EQ(at.row, expected[i].row);
    EXPECT_EQ(at.column, expected[i].column);
    EXPECT_EQ(def.name, expected[i].name);
    EXPECT_EQ(def.length, expected[i].width);
    EXPECT_EQ(def.type, expected[i].type);
    EXPECT_EQ(def.input, expected[i].input);
    EXPECT_EQ(def.file, expected[i].file);
    EXPECT_EQ(def.sequence, static_cast<int>(i + 1));
  }
  EXPECT_EQ(s.definitions[1].flag48, 'Y');
  EXPECT_EQ(s.definitions[9].array, 'Y');
  EXPECT_EQ(s.definitions[9].element, 1);
  EXPECT_EQ(s.definitions[10].elementName, "CUR_MON");
  EXPECT_EQ(s.definitions[11].decimals, 3);
}

TEST(DrawnScreenTest, AListRowKeepsItsMarkAndItsFieldsStandRightOfIt) {
  json screen = {{"name", "LIST"}, {"description", "Orders"}, {"file", "ORDERS"},
                 {"layout", {"", "  Customer [CUSTNO]", "", "   ~[ORDNO ] [ODATE ] [AMOUNT  ]"}}};
  Description d;
  std::string message;
  ASSERT_TRUE(readDrawn(screen, d, message)) << message;
  const ScreenDescription& s = d.screens.at(0);
  EXPECT_EQ(s.layout.rowText[3], "   ~~~~~~~~~ ~~~~~~~~ ~~~~~~~~~~");
  ASSERT_EQ(s.layout.fields.size(), 4u);
  // The list mark is column 4; every list field stands right of it.
  for (size_t i = 1; i < 4; ++i) EXPECT_GT(s.layout.fields[i].column, 4);
  EXPECT_EQ(s.definitions[0].file, "ORDERS");
}

TEST(DrawnScreenTest, ADrawnFieldTheSystemDoesNotDefineIsRefusedNamingRowAndColumn) {
  const struct {
    std::function<void(json&)> spoil;
    const char* message;
  } cases[] = {
      {[](json& s) { s["layout"][1] = " Number [CUSTNX]"; },
       "screens[0].layout row 2, column 9: CUSTNX is not a field of the system"},
      {[](json& s) { s["layout"][2] = " Code [CODE   ]"; },
       "screens[0].layout row 3, column 7: the mark of CODE must be 6 characters wide, brackets included "
       "(the field is 4 wide)"},
      {[](json& s) { s["layout"][1] = " Name [CNAME]"; },
       "screens[0].layout row 2, column 7: the mark of CNAME must be 30 characters wide, brackets included "
       "(the field is 30 wide)"},
      {[](json& s) {
         s.erase("file");
         s["layout"][1] = " [CUSTNO]";
       },
       "screens[0].layout row 2, column 2: CUSTNO is a field of more than one file (CUST, ORDERS): give its file "
       "in the screen's file or in its fields entry"},
      {[](json& s) { s["fields"].push_back({{"name", "CITY"}}); },
       "screens[0].fields[4]: no field of this name is drawn in the layout"},
      {[](json& s) { s["layout"][3] = " Since [SINCE"; },
       "screens[0].layout: row 4, column 8: the field mark has no closing ]"},
      {[](json& s) { s["rows"] = json::array(); }, "screens[0].rows: a drawn screen gives its rows in layout"},
  };
  for (const auto& c : cases) {
    json screen = drawnScreen();
    c.spoil(screen);
    Description d;
    std::string message;
    EXPECT_FALSE(readDrawn(screen, d, message)) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace zelmir::tools
