// The program definition end to end: the walk-through's BOOKS typed into
// the form is the program zmdefs derives from the README's description, and
// it builds and compiles; a section typed in the statement editor is
// checked and stored; a held program is refused.
#include <cstdlib>

#include "builder/harbour_toolchain.h"
#include "console/file_hold.h"
#include "tests/e2e/designers_fixture.h"

namespace zelmir::e2e {
namespace {

using nlohmann::json;

TEST_F(DesignersTest, TheWalkThroughProgramIsTheOneZmdefsDescribesAndItCompiles) {
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}}, ws_), "");
  const RunResult r = moddes("\"BOOKS\" <Enter> <snap> " + defineBooksProgram().substr(16) + "\"S\" <Enter> <Esc>");
  EXPECT_TRUE(shows(r, "1 Maintain 2 Display 3 Entry, files 4 Ranges, report 5 Screen loop 6 Own batch")) << r.dump;
  EXPECT_TRUE(shows(r, "Program BOOKS saved")) << r.dump;
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}, {"programs", {readmeProgram()}}}, reference_), "");
  EXPECT_EQ(ws_.read("data/BOOKS.json"), reference_.read("data/BOOKS.json"));
  EXPECT_EQ(exported(ws_), exported(reference_));

  const builder::HarbourToolchain toolchain = builder::findHarbourToolchain();
  if (!toolchain.found()) GTEST_SKIP() << "no Harbour toolchain (ZELMIR_HARBOUR or hbmk2 on PATH): compiling skipped";
  const std::string command = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") +
                              "' build data/BOOKS.json --compile >build.out 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ws_.read("build.out");
  EXPECT_TRUE(ws_.exists("BOOKS")) << ws_.read("build.out");
}

TEST_F(DesignersTest, ASectionIsCheckedInTheStatementEditorAndStored) {
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}}, ws_), "");
  const RunResult r = moddes(defineBooksProgram() + "\"P\" <Enter> \"3\" <Enter> <snap> "
                             "<Right> \"x = \\\"abc\" <Enter> <snap> <Esc> <Right> \"STORE 1 TO x\" <Enter> <Enter> "
                             "<snap> <Esc> \"S\" <Enter> <Esc>");
  EXPECT_TRUE(shows(r, "Unmatched quotes")) << r.dump;
  EXPECT_TRUE(shows(r, "PROGRAM DEFINITION - SECTIONS")) << r.dump;
  EXPECT_TRUE(shows(r, "Before files updated")) << r.dump;
  EXPECT_TRUE(shows(r, " 3  Before files updated")) << r.dump;
  EXPECT_TRUE(shows(r, "Program BOOKS saved")) << r.dump;
  EXPECT_EQ(ws_.read("data/BOOKS.P3"), "STORE 1 TO x\r\n");
  json program = readmeProgram();
  program["sections"] = {{"3", {"STORE 1 TO x"}}};
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}, {"programs", {program}}}, reference_), "");
  EXPECT_EQ(exported(ws_), exported(reference_));
}

TEST_F(DesignersTest, AListAndAMenuEntryAreWrittenAsZmdefsWritesThem) {
  const json list = json::parse(R"({"name": "BOOKLST", "description": "Book list", "file": "BOOK",
      "layout": ["", "   ~[BOOKNO] [TITLE                       ]"]})");
  const json menu = {{"stem", "LIBMENU"}, {"version2", false}, {"entries", {{"OTHER", "Other", "C", "1"}}}};
  ASSERT_EQ(apply({{"screens", {list}}, {"menu", menu}}, ws_), "");
  const RunResult r = moddes(
      "\"BOOKS\" <Enter> \"1\" <Enter> \"bk\" <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> "
      "\"Books,C,1\" <Enter> \"BOOKLST\" <Enter> <Enter> <Enter> <Enter> "
      "\"BOOK\" <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> "
      "\"L\" <Enter> \"BOOKLST\" <Enter> <Enter> <Enter> \"10\" <Enter> <snap> <Enter> \"S\" <Enter> <Esc>");
  EXPECT_TRUE(shows(r, "PROGRAM DEFINITION - LISTS")) << r.dump;
  EXPECT_TRUE(shows(r, "Program BOOKS saved")) << r.dump;
  json program = readmeProgram();
  program["screens"] = {{{"name", "BOOKLST"}}};
  program["lists"] = {{{"screen", "BOOKLST"}, {"entries_per_page", 10}}};
  program["menu_entry"] = {"Books", "C", "1"};
  ASSERT_EQ(apply({{"screens", {list}}, {"menu", menu}, {"programs", {program}}}, reference_), "");
  EXPECT_EQ(exported(ws_), exported(reference_));
  EXPECT_EQ(ws_.read("data/LIBMENU.QXF"), reference_.read("data/LIBMENU.QXF"));
}

TEST_F(DesignersTest, AProgramHeldByAnotherSessionIsRefused) {
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}, {"programs", {readmeProgram()}}}, ws_), "");
  console::FileHold other;
  ASSERT_TRUE(other.take(ws_.path("data/BOOKS.json")));
  const RunResult r = moddes("\"BOOKS\" <Enter> <snap> <Esc>");
  EXPECT_TRUE(shows(r, "Program is in use by another program")) << r.dump;
}

}  // namespace
}  // namespace zelmir::e2e
