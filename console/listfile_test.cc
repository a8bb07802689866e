// LISTFILE: the window arithmetic, the entry lines, lazy descriptions,
// letter selection and the result, run headless.
#include "console/listfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "console/console_fixture.h"
#include "console/list_db.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

using testing::ConsoleFixture;

TEST(ListPageTest, MovesScrollsAndPagesWithinTheEntries) {
  struct Case { const char* keys; int count, height, first, line; };
  // u d h e U(pgup) D(pgdn)
  const Case cases[] = {
      {"", 10, 4, 0, 0},        {"u", 10, 4, 0, 0},      {"ddd", 10, 4, 0, 3},
      {"dddd", 10, 4, 1, 3},    {"ddddddddddd", 10, 4, 6, 3},  // stops at the last entry
      {"e", 10, 4, 0, 3},       {"e", 2, 4, 0, 1},       {"eh", 10, 4, 0, 0},
      {"D", 10, 4, 3, 0},       {"DDDD", 10, 4, 9, 0},   {"DDDDU", 10, 4, 5, 0},
      {"DU", 10, 4, 0, 0},      {"D", 2, 4, 1, 0},       {"dddddu", 10, 4, 2, 2},
      {"DDDDe", 10, 4, 9, 0},
  };
  for (const Case& c : cases) {
    ListPage page{c.count, c.height};
    for (const char* k = c.keys; *k; ++k) {
      switch (*k) {
        case 'u': page.up(); break;
        case 'd': page.down(); break;
        case 'h': page.home(); break;
        case 'e': page.end(); break;
        case 'U': page.pageUp(); break;
        case 'D': page.pageDown(); break;
      }
    }
    EXPECT_EQ(page.first, c.first) << c.keys << " of " << c.count;
    EXPECT_EQ(page.line, c.line) << c.keys << " of " << c.count;
  }
}

// At width 10 both results have 8 characters: the leading blank and 7 of text, filled up or cut.
// Width 3 leaves room for the blank alone, and at width 1 the limit of -1 must give an empty
// string.
TEST(ListLineTest, PadsToWidthLessThreeAndCutsToWidthLessTwo) {
  EXPECT_EQ(listLine("AB", 10), " AB     ");
  EXPECT_EQ(listLine("ABCDEFGHIJKL", 10), " ABCDEFG");
  EXPECT_EQ(listLine("", 3), " ");
  EXPECT_EQ(listLine("X", 1), "");
}

class ListFileTest : public ConsoleFixture {
 protected:
  // remove_all accepts a path that does not exist, so tests that create no files need no special
  // case.
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ConsoleFixture::TearDown();
  }
  // One directory per test and process: tests may run side by side.
  std::string dir_ = std::filesystem::temp_directory_path() /
                     ("listfile_test." + std::to_string(getpid()) + "." +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// The entries stand on rows 6 to 8, so the first one covers the text printed at row 6, which has
// to be back after Return. Kind 0 returns 0 even though an entry was chosen; only result carries
// the choice.
TEST_F(ListFileTest, ReturnTakesTheNameUnderTheCursorAndRestoresTheScreen) {
  PRT(6, 12, "UNDER THE LIST");
  std::vector<std::string> entries = {"ONE   x", "TWO", "THREE"};
  script("<Down> <Down> <Enter>");
  std::string result = "old";
  EXPECT_EQ(LISTFILE(5, 10, 9, 30, entries, 0, "", 0, result, keyTable()), 0);
  EXPECT_EQ(result, "THREE");
  EXPECT_EQ(row(6, 12, 25), "UNDER THE LIST");
}

TEST_F(ListFileTest, LettersSelectAndEscOrAnEmptyListGiveNothing) {
  std::vector<std::string> entries = {"ALPHA", "CHARLIE", "CHARLIE2"};
  std::string result;
  // No entry starts with b, so the list stays open; c then takes the first of two matches without
  // Return, and lower case finds the upper-case names.
  script("\"b\" \"c\"");
  LISTFILE(5, 10, 9, 30, entries, 0, "", 0, result, keyTable());
  EXPECT_EQ(result, "CHARLIE");
  script("<Esc>");
  LISTFILE(5, 10, 9, 30, entries, 0, "", 0, result, keyTable());
  EXPECT_EQ(result, "");
  // No keys are scripted for this call: an empty list has to return without waiting for one.
  std::vector<std::string> none;
  result = "x";
  LISTFILE(5, 10, 9, 30, none, 0, "", 0, result, keyTable());
  EXPECT_EQ(result, "");
  EXPECT_EQ(row(5, 10, 10), " ");  // nothing drawn
}

TEST_F(ListFileTest, KindsAboveFourReturnTheNumberAndTakeNoLetters) {
  std::vector<std::string> entries = {"ALPHA", "BRAVO"};
  std::string result;
  script("\"b\" <Down> <Enter>");
  EXPECT_EQ(LISTFILE(5, 10, 9, 30, entries, 7, "", 0, result, keyTable()), 2);
  EXPECT_EQ(result, "BRAVO");
  EXPECT_EQ(row(5, 10, 10), " ");  // kind 7: no box
  // Kind 5 leaves the list on the screen.
  script("<Enter>");
  EXPECT_EQ(LISTFILE(5, 10, 9, 30, entries, 5, "", 0, result, keyTable()), 1);
  // Column 11, just inside the box edge, holds the blank that starts an entry line.
  EXPECT_EQ(row(6, 11, 16), " ALPHA");
}

TEST_F(ListFileTest, DescriptionsAreReadWhenTheCursorReachesAnEntry) {
  std::filesystem::create_directories(dir_);
  std::ofstream(dir_ + "/ONE.SD") << "First screen\r\nsecond line\r\n";
  // Two 72-byte records of zeros: record 2 starts at offset 72 with its single character, so its
  // description starts at 73. The zero bytes after the text must not reach the entry.
  std::string rd(72 * 2, '\0');
  rd.replace(73, 12, "Sales report");
  std::ofstream(dir_ + "/TWO.RD", std::ios::binary) << rd;
  std::vector<std::string> screens = {"ONE      ", "MISSING  "};
  std::string result;
  script("<Down> <Esc>");
  LISTFILE(5, 10, 9, 50, screens, 2, dir_ + "/", 0, result, keyTable());
  EXPECT_EQ(screens[0], "ONE      First screen");
  EXPECT_EQ(screens[1], "MISSING  ");  // no file: no description, no error

  std::vector<std::string> reports = {"TWO  ", "ONE  "};
  script("<Esc>");
  LISTFILE(5, 10, 9, 50, reports, 3, dir_ + "/", 0, result, keyTable());
  EXPECT_EQ(reports[0], "TWO  Sales report");
  EXPECT_EQ(reports[1], "ONE  ");  // not reached

  int calls = 0;
  ListOrlaReader reader = [&](const std::string& path, int channel, std::string& key) {
    ++calls;
    EXPECT_EQ(path, "dir/SYS.ZM");
    EXPECT_EQ(channel, 3);
    // The leading A marks the record and the zero bytes are filling; neither may show in the
    // description.
    key = std::string("ADemo system") + std::string(20, '\0');
    return true;
  };
  std::vector<std::string> systems = {"SYS       "};
  // With a single entry, Down and Up leave the cursor where it is. One reader call in total shows
  // that a description already appended is not read again.
  script("<Down> <Up> <Esc>");
  LISTFILE(5, 10, 9, 50, systems, 1, "dir/", 3, result, keyTable(), reader);
  EXPECT_EQ(systems[0], "SYS       Demo system");
  EXPECT_EQ(calls, 1);
}

// 300 files match, 44 more than a list holds. The pattern is in upper case and the extensions are
// in lower, so matching has to ignore case, and the names must run in order from F000 to F255.
TEST_F(ListFileTest, DirectoryListsKeepTheFirst256NamesWithoutExtensions) {
  std::filesystem::create_directories(dir_);
  char name[16];
  for (int i = 0; i < 300; ++i) {
    std::snprintf(name, sizeof name, "F%03d.dbf", i);
    std::ofstream(dir_ + "/" + name) << "x";
  }
  std::ofstream(dir_ + "/NOTES.TXT") << "x";
  const std::vector<std::string> names = listDirectoryNames(dir_ + "/", "*.DBF");
  ASSERT_EQ(names.size(), 256u);
  EXPECT_EQ(names.front(), "F000");
  EXPECT_EQ(names.back(), "F255");

  // LISTDB: a letter takes the first name at once; Return the one under the cursor.
  std::string result;
  script("\"f\"");
  LISTDB(5, 10, 9, 30, dir_ + "/", "*.DBF", result, keyTable());
  EXPECT_EQ(result, "F000");
  script("<Down> <Enter>");
  LISTDB(5, 10, 9, 30, dir_ + "/", "*.DBF", result, keyTable());
  EXPECT_EQ(result, "F001");
  // No match: nothing shown, empty result.
  result = "x";
  LISTDB(5, 10, 9, 30, dir_ + "/", "*.ZM", result, keyTable());
  EXPECT_EQ(result, "");
  EXPECT_EQ(row(5, 10, 10), " ");
}

}  // namespace
}  // namespace zelmir::console
