// LISTAFD over a real system file, typed on the headless terminal: a window
// of three entries over seven fields (F1 .. F7) and one of ten characters.
#include "dictionary/list_afd.h"

#include <gtest/gtest.h>

#include "console/console_fixture.h"
#include "console/prt.h"
#include "dictionary/system_file.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::dictionary {
namespace {

constexpr int kChannel = 1;
// Rows 2 to 6: a box and three entries on rows 3, 4 and 5.
constexpr int kTop = 2, kLeft = 25, kBottom = 6, kRight = 79;

class ListAfdTest : public console::testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    ASSERT_TRUE(system_.create(dir_.file("DEMO.ZM")));
    system_.writeHeader(nullptr, SystemHeader{"Demo", ""});
  }
  void TearDown() override {
    system_.close();
    orla::closeAllChannels();
    ConsoleFixture::TearDown();
  }
  void fields(int count) {
    for (int i = 1; i <= count; ++i) addField("F" + std::to_string(i), "Field " + std::to_string(i));
  }
  void addField(const std::string& name, const std::string& description) {
    FieldRecord f;
    f.name = name;
    f.file = "CUSTOM";
    f.description = description;
    f.type = std::string("AN");
    f.width = 4;
    system_.writeField(nullptr, f);
  }
  // Types `keys` into the list; the field and file it leaves.
  std::pair<std::string, std::string> pick(const std::string& keys, std::string field = "",
                                           std::string file = "") {
    script(keys);
    LISTAFD(kTop, kLeft, kBottom, kRight, field, file, kChannel, console::keyTable());
    return {field, file};
  }
  using Picked = std::pair<std::string, std::string>;

  orla::testing::TestDir dir_;
  SystemFile system_{kChannel};
};

TEST_F(ListAfdTest, ReturnGivesFieldAndFileEscAndAnEmptySystemLeaveThem) {
  console::PRT(4, 30, "UNDER THE LIST");
  EXPECT_EQ(pick("<Enter>", "OLD", "OLDF"), (Picked{"OLD", "OLDF"}));  // no fields yet
  EXPECT_EQ(row(4, 30, 43), "UNDER THE LIST");                         // nothing drawn
  EXPECT_EQ(row(24), std::string(80, ' '));

  fields(7);
  addField("ABCDEFGHIJ", "Ten characters");
  EXPECT_EQ(pick("<Enter>"), (Picked{"ABCDEFGHIJ", "CUSTOM"}));
  EXPECT_EQ(pick("<Down> <Esc>", "OLD", "OLDF"), (Picked{"OLD", "OLDF"}));
  EXPECT_EQ(row(4, 30, 43), "UNDER THE LIST");  // the screen is restored
  EXPECT_EQ(pick("<Down> <Enter>", "F3", "CUSTOM"), (Picked{"F4", "CUSTOM"}));  // starts at F3
}

TEST_F(ListAfdTest, ShowsNameFileAndDescriptionInADoubleBox) {
  addField("ABCDEFGHIJ", "Ten characters");
  script("<snap> <Esc>");
  std::string field, file;
  LISTAFD(kTop, kLeft, kBottom, kRight, field, file, kChannel, console::keyTable());
  const std::string& dump = terminal().dumpText();
  // Row 3: the box, a blank and the entry filled to the window's width
  // less two, the column before the right edge left blank.
  EXPECT_NE(dump.find("\u2551 ABCDEFGHIJ  CUSTOM      Ten characters" + std::string(14, ' ') + "\u2551"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\u2554\u2550"), std::string::npos);  // a double-line corner
  EXPECT_NE(dump.find("Use ESC to abandon selection or"), std::string::npos);
}

// Pages follow each other without overlap: PgDn starts after the last
// entry, PgUp ends before the first.
TEST_F(ListAfdTest, PagesNeitherOverlapNorRunPastTheEnds) {
  fields(7);
  const struct {
    const char* keys;
    const char* field;
  } cases[] = {
      {"<PgDn> <Enter>", "F4"},                 // F4 F5 F6
      {"<PgDn> <PgDn> <Enter>", "F7"},          // F7 alone
      {"<PgDn> <PgDn> <Down> <Enter>", "F7"},   // nothing below F7
      {"<PgDn> <PgDn> <PgDn> <Enter>", "F7"},   // the last row is empty
      {"<PgDn> <PgUp> <Enter>", "F1"},          // back to F1 F2 F3
      {"<PgDn> <PgDn> <PgUp> <Enter>", "F4"},   // F4 F5 F6
      {"<PgDn> <PgDn> <PgUp> <End> <Enter>", "F6"},
      {"<PgUp> <Enter>", "F1"},                 // nothing before F1
      {"<Up> <Enter>", "F1"},
      {"<End> <Down> <Enter>", "F4"},           // scrolls by one
      {"<End> <Down> <Home> <Up> <Enter>", "F1"},
  };
  for (const auto& c : cases) EXPECT_EQ(pick(c.keys).first, c.field) << c.keys;
  // Fewer entries before the page than it holds: the page starts at F1.
  EXPECT_EQ(pick("<PgUp> <End> <Enter>", "F2", "CUSTOM").first, "F3");
}

}  // namespace
}  // namespace zelmir::dictionary
