#include "builder/date_room.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "dictionary/screen_layout.h"

namespace zelmir::builder {
namespace {

dictionary::LayoutField field(const char* name, const char* type, int row, int column, int width) {
  dictionary::LayoutField f;
  f.name = name;
  f.type = type;
  f.row = row;
  f.column = column;
  f.width = width;
  f.record = 1;
  return f;
}

class DateRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/date-room-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    c_.settings.dataDirectory = dir_ + "/";
    c_.settings.fieldDelimiter = '|';
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Screen `name` as the program's next one, with row 5's text and fields.
  void screen(const char* name, const std::string& row5, std::vector<dictionary::LayoutField> fields) {
    dictionary::ScreenLayout layout;
    layout.rowText[4] = row5;
    layout.fields = std::move(fields);
    dictionary::writeScreenLayout(dir_ + "/" + name + ".SD", layout);
    c_.request.screens[static_cast<size_t>(screens_++)].name = name;
  }

  BuildContext c_;
  std::string dir_;
  int screens_ = 0;
};

TEST_F(DateRoomTest, FourDigitYearsOnlyWhereEveryDateHasTwoColumnsMore) {
  struct Case {
    const char* what;
    std::string row5;
    std::vector<dictionary::LayoutField> fields;
    bool room;
  };
  const Case cases[] = {
      {"nothing after the date", "   Since   :", {field("SINCE", "DA", 5, 15, 8)}, true},
      {"its own marks, then a blank", "   ~~~~~~~~~ ", {field("ODATE", "DA", 5, 4, 8)}, true},
      {"text in its ninth column", "   Since   :" + std::string(10, ' ') + "to", {field("SINCE", "DA", 5, 15, 8)}, false},
      {"text in its tenth column", "   Since   :" + std::string(11, ' ') + "x", {field("SINCE", "DA", 5, 15, 8)}, false},
      {"text after its tenth column", "   Since   :" + std::string(12, ' ') + "x", {field("SINCE", "DA", 5, 15, 8)}, true},
      {"another field in its ninth column", "", {field("SINCE", "DA", 5, 15, 8), field("CODE", "AN", 5, 23, 4)}, false},
      {"another field just after the tenth", "", {field("SINCE", "DA", 5, 15, 8), field("CODE", "AN", 5, 25, 4)}, true},
      {"a field on another row", "", {field("SINCE", "DA", 5, 15, 8), field("CODE", "AN", 6, 23, 4)}, true},
      {"the screen's edge", "", {field("SINCE", "DA", 5, 72, 8)}, false},
      {"no date at all", "   Name :  xxxxxxxx", {field("CNAME", "AN", 5, 12, 8)}, true},
  };
  for (const Case& k : cases) {
    screens_ = 0;
    for (auto& s : c_.request.screens) s.name.clear();
    screen("ONE", k.row5, k.fields);
    std::string cramped;
    EXPECT_EQ(datesHaveRoom(c_, cramped), k.room) << k.what;
    if (!k.room) {
      EXPECT_EQ(cramped, k.fields[0].name + " of screen ONE") << k.what;
    }
  }
}

TEST_F(DateRoomTest, OneCrampedScreenKeepsTwoDigitYearsForTheProgram) {
  screen("ROOMY", "   Since   :", {field("SINCE", "DA", 5, 15, 8)});
  screen("TIGHT", "   Date    :        Amount", {field("ODATE", "DA", 5, 14, 8)});
  std::string cramped;
  EXPECT_FALSE(datesHaveRoom(c_, cramped));
  EXPECT_EQ(cramped, "ODATE of screen TIGHT");
}

}  // namespace
}  // namespace zelmir::builder
