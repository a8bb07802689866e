// The field list of a screen from its layout and definition files.
#include "stmted/field_list.h"

#include <gtest/gtest.h>

#include "dictionary/screen_layout.h"
#include "orla/test_dir.h"

namespace zelmir::stmted {
namespace {

dictionary::FieldDefinition definition(const std::string& name, char input, int number) {
  dictionary::FieldDefinition d;
  d.name = name;
  d.description = name + " text";
  d.input = input;
  d.fieldNumber = number;
  return d;
}

TEST(FieldList, DisplayNamesOfArrayElements) {
  dictionary::FieldDefinition d = definition("QTY", 'Y', 1);
  EXPECT_EQ(displayName(d), "QTY");
  d.array = 'Y';
  d.element = 3;
  EXPECT_EQ(displayName(d), "QTY(3)");
  d.element = 0;
  d.elementName = "MONTH";
  EXPECT_EQ(displayName(d), "QTY(MONTH)");
}

TEST(FieldList, EditTakesInputFieldsInLayoutOrder) {
  orla::testing::TestDir dir;
  const std::string stem = dir.file("S");
  // Records in the file in another order than the layout's entries.
  dictionary::writeFieldDefinitions(stem + ".FD", {definition("SHOWN", 'N', 7),
                                                   definition("FIRST", 'Y', 300),
                                                   definition("SECOND", 'Y', 2)});
  dictionary::ScreenLayout layout;
  for (int record : {2, 1, 3}) {
    dictionary::LayoutField f;
    f.sequence = static_cast<int>(layout.fields.size()) + 1;
    f.record = record;
    layout.fields.push_back(f);
  }
  dictionary::writeScreenLayout(stem + ".SD", layout);

  std::vector<FieldEntry> list;
  EXPECT_EQ(buildFieldList(stem, kEdit, list), FieldListStatus::kOk);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].displayName, "FIRST");
  EXPECT_EQ(list[0].number, 300);
  EXPECT_EQ(list[1].description, "SECOND text");
  EXPECT_EQ(buildFieldList(stem, kDisplay, list), FieldListStatus::kOk);
  EXPECT_EQ(list.size(), 3u);

  // An entry naming a record past the file's end is left out and reported.
  layout.fields[1].record = 9;
  dictionary::writeScreenLayout(stem + ".SD", layout);
  EXPECT_EQ(buildFieldList(stem, kDisplay, list), FieldListStatus::kRecordMissing);
  EXPECT_EQ(list.size(), 2u);

  // A layout that is not there cannot be read.
  EXPECT_EQ(buildFieldList(dir.file("NONE"), kEdit, list), FieldListStatus::kLayoutDamaged);
}

}  // namespace
}  // namespace zelmir::stmted
