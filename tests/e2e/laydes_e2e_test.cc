// The screen designer end to end: a screen drawn from nothing and saved is
// the screen zmdefs writes from the README's drawing; fields refused where
// they do not fit; a reopened screen keeps the statements of the fields
// still on it and names those removed; a held screen is refused.
#include "console/file_hold.h"
#include "tests/e2e/designers_fixture.h"

namespace zelmir::e2e {
namespace {

using nlohmann::json;

// The screens the script asked for (the dump ends with the screen the
// program left, the main menu's).
std::vector<Screen> snapsOf(const RunResult& r) {
  std::vector<Screen> out;
  for (const Screen& s : r.screens)
    if (s.kind == "snap") out.push_back(s);
  if (!out.empty()) out.pop_back();
  return out;
}

std::string trimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST_F(DesignersTest, AScreenDrawnFromNothingIsTheScreenOfTheDrawing) {
  const RunResult r = laydes(drawBookScreen() + "<snap> <Up> <Up> <snap> <Esc> <Esc>");
  const auto snaps = snapsOf(r);
  ASSERT_EQ(snaps.size(), 2u) << r.dump;
  // The canvas shows the drawing as it is saved, rows 24 and 25 apart.
  const std::vector<std::string> drawn = readmeScreen()["layout"];
  for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(trimmed(snaps[0].row(static_cast<int>(i) + 1)), drawn[i]);
  EXPECT_TRUE(snaps[0].contains("Screen BOOKSCR saved"));
  EXPECT_EQ(trimmed(snaps[1].row(25)), "Field BOOKNO of BOOK, NU 5, Book number, entered");
  EXPECT_EQ(snaps[1].cursor.substr(0, 11), "cursor 4,14");
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}}, reference_), "");
  EXPECT_EQ(exported(ws_), exported(reference_));
  EXPECT_EQ(ws_.read("data/BOOKSCR.SD"), reference_.read("data/BOOKSCR.SD"));
  EXPECT_EQ(ws_.read("data/BOOKSCR.FD"), reference_.read("data/BOOKSCR.FD"));
}

TEST_F(DesignersTest, FieldsAreRefusedOverAnotherOrPastTheEdgeAndUndoTakesBackOne) {
  const std::string newScreen = "\"EDGES\" <Enter> \"Edges\" <Enter> \"LIB\" <Enter> \"BOOK\" <Enter> ";
  const std::string title = "<F3> <Down> <Down> <Down> <Enter> \"E\" <Enter> ";  // TITLE, 30 wide
  std::string keys = newScreen + "<Down> <Right> " + title + "\"N\" <Enter> "        // row 2, column 2
                     + "<Right> <Right> " + title + "<snap> "                        // over it at column 4
                     + "<End> <Left> <Left> " + title + "<snap> "                    // past the edge at 78
                     + "<Down> <Home> \"abc\" <F5> <snap> "                          // undo the last letter
                     + "<F3> <Down> <Down> <Enter> \"15\" <Enter> <snap> \"3\" <Enter> \"S\" <Enter> \"N\" <Enter> <snap> "
                     + "<F10> <Esc> <Esc>";
  const RunResult r = laydes(keys);
  const auto snaps = snapsOf(r);
  ASSERT_EQ(snaps.size(), 5u) << r.dump;
  EXPECT_TRUE(snaps[0].contains("A field cannot be placed over another field"));
  EXPECT_EQ(trimmed(snaps[0].row(2)), " [TITLE                       ]");
  EXPECT_TRUE(snaps[1].contains("The field TITLE (30 wide with its brackets) does not fit on the row here"));
  EXPECT_EQ(trimmed(snaps[2].row(3)), "ab");
  EXPECT_TRUE(snaps[3].contains("The element must be 1 to 12"));
  EXPECT_EQ(trimmed(snaps[4].row(3)), "ab {MONTHS(3)}");
  const std::string sd = ws_.read("data/EDGES.SD");
  // Stored as zmdefs stores the same drawing.
  ASSERT_EQ(apply({{"screens", {{{"name", "EDGES"}, {"description", "Edges"}, {"file", "BOOK"},
                                 {"layout", {"", " [TITLE                       ]", "ab {MONTHS(3)}"}}}}}},
                  reference_),
            "");
  EXPECT_EQ(sd, reference_.read("data/EDGES.SD"));
  EXPECT_EQ(ws_.read("data/EDGES.FD"), reference_.read("data/EDGES.FD"));
}

TEST_F(DesignersTest, AReopenedScreenKeepsTheStatementsOfItsFieldsAndNamesThoseRemoved) {
  json screen = readmeScreen();
  screen["statements"] = {{{"field", 1}, {"process", "EDIT"}, {"lines", {"#BEFORE", "x = 1"}}},
                          {{"field", 2}, {"process", "EDIT"}, {"lines", {"#AFTER", "~TITLE~ = UPPER(~TITLE~)"}}},
                          {{"field", 3}, {"process", "DISPLAY"}, {"lines", {"#BEFORE", "y = 2"}}}};
  ASSERT_EQ(apply({{"screens", {screen}}}, ws_), "");
  // TITLE goes; AUTHOR moves up a row (a block of one row, moved), keeping its statements.
  const RunResult r = laydes("\"BOOKSCR\" <Enter> <snap> \"Y\" <Enter> <Down> <Down> <Down> <Down> <Right> "
                             "<Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> "
                             "<Right> <Right> <Del> <snap> <Down> <Home> <F4> <End> <F4> \"M\" <Enter> <Up> <Home> <F4> "
                             "<F10> <snap> \"N\" <Enter> <snap> <F10> \"Y\" <Enter> <snap> <Esc> <Esc>");
  const auto snaps = snapsOf(r);
  ASSERT_EQ(snaps.size(), 5u) << r.dump;
  EXPECT_TRUE(snaps[0].contains("Books"));
  EXPECT_EQ(trimmed(snaps[1].row(5)), "   Title  :");
  EXPECT_TRUE(snaps[2].contains("Remove the statements of TITLE with the fields")) << r.dump;
  EXPECT_TRUE(snaps[3].contains("Nothing saved")) << r.dump;
  EXPECT_TRUE(snaps[4].contains("statements removed with their fields: TITLE")) << r.dump;
  screen["layout"] = {"", "   BOOKS", "", "   Number :  [BOOKNO]", "   Author :  [AUTHOR            ]"};
  screen["fields"] = {{{"name", "AUTHOR"}, {"number", 3}}};
  screen["statements"].erase(1);
  ASSERT_EQ(apply({{"screens", {screen}}}, reference_), "");
  EXPECT_EQ(exported(ws_), exported(reference_));
}

TEST_F(DesignersTest, AListRowIsSavedWithItsEntriesPerPage) {
  const RunResult r = laydes(
      "\"BOOKLST\" <Enter> \"Book list\" <Enter> \"LIB\" <Enter> \"BOOK\" <Enter> "
      "<Down> <Right> <Right> <Right> <Right> <F3> <Down> <Enter> \"E\" <Enter> \"Y\" <Enter> <snap> \"10\" <Enter> "
      "<Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> <Right> "
      "<F3> <Down> <Down> <Down> <Enter> \"E\" <Enter> <F10> <Esc> <Esc>");
  EXPECT_TRUE(shows(r, "Entries per page of the list")) << r.dump;
  EXPECT_TRUE(shows(r, "Screen BOOKLST saved")) << r.dump;
  const json list = json::parse(R"({"name": "BOOKLST", "description": "Book list", "file": "BOOK",
      "layout": ["", "   ~[BOOKNO] [TITLE                       ]"]})");
  ASSERT_EQ(apply({{"screens", {list}},
                   {"program_definition", {{"file", "PROGDEF"}, {"lists", {{{"screen", "BOOKLST"}, {"entries_per_page", 10}}}}}}},
                  reference_),
            "");
  EXPECT_EQ(exported(ws_), exported(reference_));
  EXPECT_EQ(ws_.read("data/PROGDEF"), reference_.read("data/PROGDEF"));
}

TEST_F(DesignersTest, AScreenADrawingCannotKeepIsNotOpened) {
  ASSERT_EQ(apply({{"screens", {{{"name", "BRACKETS"}, {"description", "Brackets"}, {"rows", {"", " [x] text"}},
                                 {"fields", {{{"name", "TITLE"}, {"file", "BOOK"}, {"row", 4}, {"column", 2}}}}}}}},
                  ws_),
            "");
  const std::string before = ws_.read("data/BRACKETS.SD");
  const RunResult r = laydes("\"BRACKETS\" <Enter> <snap> <Esc>");
  EXPECT_TRUE(shows(r, "Row 2 of BRACKETS holds [ or { as text")) << r.dump;
  EXPECT_FALSE(shows(r, "Proceed with this screen"));
  EXPECT_EQ(ws_.read("data/BRACKETS.SD"), before);
}

TEST_F(DesignersTest, AScreenHeldByAnotherProgramIsRefused) {
  ASSERT_EQ(apply({{"screens", {readmeScreen()}}}, ws_), "");
  const std::string before = ws_.read("data/BOOKSCR.SD");
  console::FileHold stmted;  // as STMTED holds the statements of the screen it edits
  ASSERT_TRUE(stmted.take(ws_.path("data/BOOKSCR.VP")));
  const RunResult r = laydes("\"BOOKSCR\" <Enter> <snap> <Esc>");
  EXPECT_TRUE(shows(r, "Screen is in use by another program")) << r.dump;
  EXPECT_FALSE(shows(r, "Proceed with this screen"));
  stmted.release();
  EXPECT_EQ(ws_.read("data/BOOKSCR.SD"), before);
}

}  // namespace
}  // namespace zelmir::e2e
