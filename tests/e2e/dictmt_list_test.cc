// The pick lists as DICTMT shows them: the list of systems (empty, with
// lazy descriptions, letter selection), the files of a system paged over
// more entries than the window holds, and the fields of one file.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FileRecord;
using dictionary::MembershipRecord;
using dictionary::SystemHeader;

std::string fileName(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "FILE%02d", i);
  return name;
}

TEST_F(DictmtTest, AnEmptySystemListShowsNothing) {
  RunResult r = run("<Enter> <snap> <F3> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  for (const Screen& s : snaps(r)) {
    EXPECT_NE(s.cell(4, 36), "┌");
    EXPECT_TRUE(s.row(24).find("Enter at least 1 character up to a maximum of 8") != std::string::npos);
    EXPECT_EQ(s.text(5, 37, 8), "········");  // still empty
  }
}

TEST_F(DictmtTest, LeavingTheSystemListKeepsTheNameTypedBefore) {
  writeSystem("ALPHA", {dictionary::encode(SystemHeader{"Alpha", ""})});
  RunResult r = run("\"FOO\" <F3> <snap> <Esc> <snap> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 3u);
  EXPECT_EQ(shots[0].cell(4, 36), "┌");
  EXPECT_EQ(shots[1].text(5, 37, 8), "FOO·····");
  // Return takes the name kept: FOO does not exist.
  EXPECT_TRUE(shots[2].row(24).find("Proceed with creation (Y/N)") != std::string::npos);
}

TEST_F(DictmtTest, SystemListDescribesLazilyAndSelectsByLetter) {
  for (const char* name : {"ALPHA", "BRAVO", "CHARLIE", "CHARLIE2"})
    writeSystem(name, {dictionary::encode(SystemHeader{std::string(name) + " system", ""})});
  RunResult r = run("<Enter> <snap> <Down> <snap> <Esc> <snap> <Enter> \"c\" <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 4u);
  const Screen& list = shots[0];
  EXPECT_EQ(list.cell(4, 36), "┌");
  EXPECT_EQ(list.cell(23, 76), "┘");
  EXPECT_EQ(list.text(5, 37, 26), " ALPHA     ALPHA system   ");
  EXPECT_EQ(list.videoAt(5, 38), 'R');
  EXPECT_EQ(list.text(6, 37, 26), " BRAVO                    ");  // not reached yet
  EXPECT_TRUE(list.row(24).find("Move cursor by use of ↑ ↓ HOME END PGUP PGDN") != std::string::npos);
  EXPECT_TRUE(list.row(25).find("Use ESC to abandon selection or ←┘ to return selection") !=
              std::string::npos);
  EXPECT_EQ(shots[1].text(6, 37, 26), " BRAVO     BRAVO system   ");
  EXPECT_EQ(shots[1].videoAt(6, 38), 'R');
  // ESC restores the screen and asks again with the name field empty.
  EXPECT_NE(shots[2].cell(4, 36), "┌");
  EXPECT_TRUE(shots[2].row(24).find("maximum of 8") != std::string::npos);
  // "c" takes CHARLIE at once.
  EXPECT_EQ(shots[3].text(5, 37, 8), "CHARLIE ");
  EXPECT_EQ(shots[3].text(6, 37, 14), "CHARLIE system");
  EXPECT_TRUE(shots[3].row(24).find("(C/A/D/P/I)") != std::string::npos);
}

TEST_F(DictmtTest, FileListPagesOverMoreFilesThanTheWindow) {
  std::vector<std::string> k = {dictionary::encode(SystemHeader{"Big", ""})};
  for (int i = 1; i <= 20; ++i) {
    FileRecord f;
    f.name = fileName(i);
    f.description = "File " + std::to_string(i);
    k.push_back(dictionary::encode(f));
  }
  k.push_back(dictionary::encode(MembershipRecord{"FILE01", "X", ""}));
  writeSystem("BIG", k);
  // The window is rows 7 to 23: 15 entries on rows 8 to 22.
  RunResult r = run(openSystem("BIG") + "<Enter> <snap> <End> <Down> <snap> <PgDn> <snap> "
                    "<End> <Down> <Down> <snap> <Up> <Up> <Up> <Up> <Up> <snap> <PgUp> <snap> <PgUp> <snap> "
                    "<Up> <snap> <Down> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto s = snaps(r);
  ASSERT_GE(s.size(), 9u);
  auto line = [](const Screen& screen, int n) { return screen.text(7 + n, 37, 16); };
  EXPECT_EQ(line(s[0], 1), " FILE01  File 1 ");
  EXPECT_EQ(line(s[0], 15), " FILE15  File 15");
  EXPECT_EQ(s[0].videoAt(8, 38), 'R');
  EXPECT_EQ(line(s[1], 1), " FILE02  File 2 ");  // Down on the last line scrolls
  EXPECT_EQ(line(s[1], 15), " FILE16  File 16");
  EXPECT_EQ(s[1].videoAt(22, 38), 'R');
  EXPECT_EQ(line(s[2], 1), " FILE16  File 16");  // PgDn: the last line becomes the first
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(line(s[2], n).substr(0, 7), " " + fileName(15 + n));
  EXPECT_EQ(line(s[2], 5), " FILE20  File 20");
  EXPECT_EQ(line(s[2], 6), "                ");
  EXPECT_EQ(s[2].videoAt(8, 38), 'R');
  EXPECT_EQ(s[3].videoAt(12, 38), 'R');  // Down past the last entry does nothing
  EXPECT_EQ(line(s[3], 6), "                ");
  EXPECT_EQ(line(s[4], 1), " FILE15  File 15");  // Up on line 1 scrolls back
  EXPECT_EQ(s[4].videoAt(8, 38), 'R');
  EXPECT_EQ(line(s[5], 15), " FILE15  File 15");  // PgUp: the first line becomes the last
  EXPECT_EQ(line(s[5], 1), " FILE01  File 1 ");
  EXPECT_EQ(line(s[6], 1), " FILE01  File 1 ");  // nothing precedes: refilled from the first
  EXPECT_EQ(line(s[6], 15), " FILE15  File 15");
  EXPECT_EQ(s[7].videoAt(8, 38), 'R');  // Up on line 1 of the first page does nothing
  EXPECT_EQ(s[8].text(8, 37, 6), "FILE02");
  EXPECT_TRUE(s[8].row(24).find("Continue, Amend Description, Print, Delete") != std::string::npos);
}

TEST_F(DictmtTest, FieldListStopsAtTheLastFieldOfItsFile) {
  run(newSystem("DEMO", "Demo") + "<Enter> " + newFile("AAA", "First") +
      newField("X1", "One", "\"AN\" <Enter> \"2\" <Enter> \"N\" <Enter> \"N\" <Enter>") +
      newField("X2", "Two", "\"AN\" <Enter> \"2\" <Enter> \"N\" <Enter> \"N\" <Enter>") + "<Esc> " +
      newFile("BBB", "Second") +
      newField("Y1", "Other", "\"AN\" <Enter> \"2\" <Enter> \"N\" <Enter> \"N\" <Enter>") + "<Esc> " +
      newFile("CCC", "Empty"));
  RunResult r = run(openSystem("DEMO") + "\"AAA\" <Enter> <Enter> <Enter> <snap> <Down> <Down> <Down> "
                    "<snap> <Enter> <snap> <Esc> <Esc> \"CCC\" <Enter> <Enter> <F3> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto s = snaps(r);
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0].cell(12, 36), "┌");
  EXPECT_EQ(s[0].text(13, 37, 20), " X1          One    ");
  EXPECT_EQ(s[0].text(14, 37, 20), " X2          Two    ");
  EXPECT_EQ(s[0].text(15, 37, 20), "                    ");
  EXPECT_EQ(s[1].videoAt(14, 38), 'R');
  EXPECT_EQ(s[2].text(13, 37, 2), "X2");
  EXPECT_TRUE(s[2].row(24).find("Amend field, Delete field or Next field (A/D/N)") != std::string::npos);
  // A file without fields: nothing is shown.
  EXPECT_NE(s[3].cell(12, 36), "┌");
  EXPECT_TRUE(s[3].row(24).find("'Return' for the first field") != std::string::npos);
}

}  // namespace
}  // namespace zelmir::e2e
