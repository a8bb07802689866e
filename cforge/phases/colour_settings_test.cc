#include "cforge/phases/colour_settings.h"

#include <gtest/gtest.h>

#include "cforge/phases/phase_fixture.h"
#include "console/runtime_error.h"

namespace zelmir::cforge {
namespace {

using testing::PhaseTest;

class ColourSettingsTest : public PhaseTest {
 protected:
  // The block as section 1 writes it: indentation 2, sections block.
  std::vector<std::string> block(const std::string& dialect = "C") {
    return run(dialect, [](GenerationContext& c, translate::TranslatorContext& t,
                           translate::TranslatorServices& s) {
      c.writer.setLineNumber(70000);
      c.writer.setIndentation(2);
      writeColourSettings(c, t, s);
    });
  }
  // A colour file of 12 settings, one a line.
  void writeColours(const std::vector<std::string>& settings) {
    writeFile(request_.systemName + ".CLR", settings);
  }
};

TEST_F(ColourSettingsTest, DefaultTableFromTheInstallationColours) {
  request_.systemName = "SHOP";  // no SHOP.CLR: white (7) on blue (1)
  const std::vector<std::string> expected = {
      "70000  ",
      "70001   c_screen = SET_CLR(WHITE,BLUE)",
      "70002   c_inverse = SET_CLR(BLUE,WHITE)",
      "70003   c_uline = SET_CLR(UNDERLINE,BLUE)",
      "70004   f_get = SET_CLR(BLUE,WHITE)",
      "70005   f_get1 = SET_CLR(BLUE,WHITE)",
      "70006   f_get2 = SET_CLR(UNDERLINE,BLUE)",
      "70007   f_say = SET_CLR(WHITE,BLUE)",
      "70008   f_say1 = SET_CLR(BLUE,WHITE)",
      "70009   f_say2 = SET_CLR(UNDERLINE,BLUE)",
      "70010   c_qtext = SET_CLR(WHITE,BLUE) + \",\" + SET_CLR(BLUE,WHITE)",
      "70011   SET COLOR TO &c_screen, &f_get",
      "70012  ",
  };
  EXPECT_EQ(block(), expected);
  // FoxBASE has procedures only: each colour goes into its variable
  // through the colour procedure, the pair of the question text through
  // two variables of its own.
  const std::vector<std::string> fox = {
      "70000  ",
      "70001   DO SET_CLR WITH WHITE,BLUE, c_screen",
      "70002   DO SET_CLR WITH BLUE,WHITE, c_inverse",
      "70003   DO SET_CLR WITH UNDERLINE,BLUE, c_uline",
      "70004   DO SET_CLR WITH BLUE,WHITE, f_get",
      "70005   DO SET_CLR WITH BLUE,WHITE, f_get1",
      "70006   DO SET_CLR WITH UNDERLINE,BLUE, f_get2",
      "70007   DO SET_CLR WITH WHITE,BLUE, f_say",
      "70008   DO SET_CLR WITH BLUE,WHITE, f_say1",
      "70009   DO SET_CLR WITH UNDERLINE,BLUE, f_say2",
      "70010   zm_clr1 = ''",
      "70011   DO SET_CLR WITH WHITE,BLUE, zm_clr1",
      "70012   zm_clr2 = ''",
      "70013   DO SET_CLR WITH BLUE,WHITE, zm_clr2",
      "70014   c_qtext = zm_clr1 + \",\" + zm_clr2",
      "70015   SET COLOR TO &c_screen, &f_get",
      "70016  ",
  };
  EXPECT_EQ(block("F"), fox);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ColourSettingsTest, ColourFileWithUnderlineAndIntensity) {
  request_.systemName = "SHOP";
  // Found without regard to case. Settings 1 to 11 differ; 14 stands for
  // underline in the foreground, the intensity and the background; value 4
  // and setting 12 are never looked at, not even for a code without name.
  std::ofstream(dir_ / "shop.clr", std::ios::binary)
      << "14,1,14,99\r\n"
         "1,0,2,0\r\n3,0,4,0\r\n5,0,6,0\r\n7,1,0,0\r\n"
         "0,0,1,0\r\n2,0,3,0\r\n4,0,5,0\r\n6,0,7,0\r\n"
         "7,0,4,0\r\n"
         "1,14,6\r\n"  // setting 11: three values on the line, the fourth on the next
         "0,99,99,99,99\r\n";
  const std::vector<std::string> lines = block();
  const std::vector<std::string> expected = {
      "70001   c_screen = SET_CLR(UNDERLINE + INTENSE,UNDERLINE)",
      "70002   c_inverse = SET_CLR(BLUE,GREEN)",
      "70003   c_uline = SET_CLR(CYAN,RED)",
      "70004   f_get = SET_CLR(MAGENTA,BROWN)",
      "70005   f_get1 = SET_CLR(WHITE + INTENSE,BLACK)",
      "70006   f_get2 = SET_CLR(BLACK,BLUE)",
      "70007   f_say = SET_CLR(GREEN,CYAN)",
      "70008   f_say1 = SET_CLR(RED,MAGENTA)",
      "70009   f_say2 = SET_CLR(BROWN,WHITE)",
      "70010   c_qtext = SET_CLR(WHITE,RED) + \",\" + SET_CLR(BLUE + INTENSE,BROWN)",
      "70011   SET COLOR TO &c_screen, &f_get",
  };
  ASSERT_EQ(lines.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end() - 1), expected);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ColourSettingsTest, CodeWithoutNameIsReportedAndLeftEmpty) {
  request_.systemName = "SHOP";
  std::vector<std::string> settings(12, "7,0,1,0");
  settings[1] = "9,0,-3,0";
  writeColours(settings);
  const std::vector<std::string> lines = block();
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[2], "70002   c_inverse = SET_CLR(,)");
  EXPECT_EQ(errors_, (std::vector<std::string>{"COLOUR CODE 9 OF COLOUR SETTING 2 HAS NO NAME",
                                               "COLOUR CODE -3 OF COLOUR SETTING 2 HAS NO NAME"}));
}

TEST_F(ColourSettingsTest, ShortColourFileIsInputPastEnd) {
  request_.systemName = "SHOP";
  writeColours({"7,0,1,0", "1,0,7"});
  try {
    block();
    FAIL() << "a colour file of 7 numbers was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), rterr::kInputPastEnd);
  }
}

TEST(ColourTableTest, ItemsThatAreNotNumbersReadAsZero) {
  const auto path = std::filesystem::temp_directory_path() / "cforge_colour_items.CLR";
  std::ofstream(path, std::ios::binary) << "white,\"7\",  3  ,x\r\n" << std::string(44 * 2, ',') << "\r\n";
  ColourTable table;
  table[0][0] = -1;
  ASSERT_TRUE(readColourFile(path.string(), table));
  EXPECT_EQ(table[0], (std::array<int, 4>{0, 7, 3, 0}));
  std::filesystem::remove(path);
  EXPECT_FALSE(readColourFile(path.string(), table));
  EXPECT_EQ(table[0], (std::array<int, 4>{0, 7, 3, 0}));  // a missing file leaves the table alone
}

TEST(ColourTableTest, StatementsUseTheCommandSign) {
  const std::vector<std::string> s = colourStatements(defaultColourTable(7, 0), '!');
  ASSERT_EQ(s.size(), 11u);
  EXPECT_EQ(s[0], "!screen color = !set color(white,black)");
  EXPECT_EQ(s[9], "!qtext color = !set color(white,black) + \",\" + !set color(black,white)");
  EXPECT_EQ(s[10], "SET COLOR TO &!screen color, &!get color");
}

}  // namespace
}  // namespace zelmir::cforge
