// The single-field get, say and blank commands: the field found in the
// screen field table, the place given with " WITH(", the list forms, and the
// lines each command writes.
#include <gtest/gtest.h>

#include "cforge/translate/translator.h"
#include "cforge/translate/translator_fixture.h"

namespace zelmir::cforge::translate {
namespace {

using testing::kMark;
using testing::TranslatorFixture;
using testing::Written;

// Translates at indentation 2 and expects the handler to have written its lines itself, with no
// text returned. The result is everything the fixture has collected so far, so a test that
// translates twice on one fixture clears the lines in between.
std::vector<Written> written(TranslatorFixture& f, const std::string& statement) {
  const TranslationResult r = f.translate(statement, 2);
  EXPECT_EQ(r.status, StatementStatus::kWritten) << statement << ": " << r.message;
  EXPECT_EQ(r.text, "");
  return f.services.lines;
}

// The three lines that follow a call in the generated code; the leaving command stands two columns
// deeper than its IF.
std::vector<Written> returnToMaster(int at, const char* leave = "RETURN") {
  return {{"IF ret_master", at}, {leave, at + 2}, {"ENDIF", at}};
}

std::vector<Written> join(std::vector<Written> a, const std::vector<Written>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The stored spec goes into the call unchanged, quotes included, because neither a row nor a
// column is given.
TEST(SingleFieldTest, GetWritesTheCallAndTheReturnToMasterBlock) {
  TranslatorFixture f;
  EXPECT_EQ(written(f, "#get(name)"),
            join({{"DO get_fld WITH 'M->NAME', '040912000N.NN',''" + kMark + "Single Get field", 2}},
                 returnToMaster(2)));
}

// Each case replaces only the part of the spec that was given. For NAME, stored at row 04 and
// column 09, a row alone leaves 09 in place and a column alone leaves 04.
TEST(SingleFieldTest, GetPositions) {
  struct Case {
    const char* statement;
    const char* call;  // after "DO get_fld WITH "
  };
  const std::vector<Case> cases = {
      {"#get(name) with(10)", "'M->NAME', '10' + '0912000N.NN',''"},
      {"#get(name) with(7, 5)", "'M->NAME', '07' + '05' + '12000N.NN',''"},
      {"#get(name) with(,5)", "'M->NAME', '04' + '05' + '12000N.NN',''"},
      {"#get(name) with(r + 1, c)",
       "'M->NAME', RIGHT('00' + LTRIM(STR(R + 1, 10, 0)), 2) + RIGHT('00' + LTRIM(STR( C, 10, 0)), 2) + "
       "'12000N.NN',''"},
      {"#get(name) with(0)", "'M->NAME', '00' + '0912000N.NN',''"},
      // Any positive number that fits two digits, however many it is written with.
      {"#get(name) with(005, 007)", "'M->NAME', '05' + '07' + '12000N.NN',''"},
      {"#get(name) with( 7, 5)", "'M->NAME', '07' + '05' + '12000N.NN',''"},
      {"#get(name) with(0100)", "'M->NAME', RIGHT('00' + LTRIM(STR(0100, 10, 0)), 2) + '0912000N.NN',''"},
      {"#get(name) with(123)", "'M->NAME', RIGHT('00' + LTRIM(STR(123, 10, 0)), 2) + '0912000N.NN',''"},
      // The list forms add the row to the stored row and ignore a column.
      {"#lget(name) with(list_line, 7)",
       "'M->NAME', RIGHT('00' + LTRIM(STR(4 + LIST_LINE, 10, 0)), 2) + '0912000N.NN',''"},
      {"#lget field(name)", "'M->NAME', RIGHT('00' + LTRIM(STR(4 + 0, 10, 0)), 2) + '0912000N.NN',''"},
      // Fields named with an element, in either form, and with "M->".
      {"#get field(qty(2)) screen(items)", "'QTY[2]', '020440500N.NY',''"},
      {"#get(qty[2])", "'QTY[2]', '020440500N.NY',''"},
      {"#get(m->name)", "'M->NAME', '040912000N.NN',''"},
  };
  // A fresh fixture for each case keeps lines[0] the call of that case.
  for (const Case& c : cases) {
    TranslatorFixture f;
    const std::vector<Written> lines = written(f, c.statement);
    ASSERT_FALSE(lines.empty()) << c.statement;
    EXPECT_EQ(lines[0].text, std::string("DO get_fld WITH ") + c.call + kMark + "Single Get field")
        << c.statement;
  }
}

TEST(SingleFieldTest, ReturnToMasterBreaksInTheClipperBatchLogic) {
  TranslatorFixture f;
  f.context.batchLogic = true;
  EXPECT_EQ(written(f, "  #get(name)")[2], (Written{"BREAK", 6}));
  TranslatorFixture g;
  g.context.batchLogic = true;
  g.context.dialect = "F";
  EXPECT_EQ(written(g, "#get(name)")[2], (Written{"RETURN", 4}));
}

// NAME stands on two screens, at 04,09 in the first entry and at 10,05 on ITEMS, so the spec in
// the call shows which entry was taken.
TEST(SingleFieldTest, CurrentScreenIsSearchedFirst) {
  TranslatorFixture f;
  f.context.screenStatement = true;
  f.context.currentScreen = "ITEMS";
  EXPECT_EQ(written(f, "#get(name)")[0].text,
            "DO get_fld WITH 'M->NAME', '100512000N.NN',''" + kMark + "Single Get field");
  // Outside a screen the first entry of the program counts.
  TranslatorFixture g;
  // The current screen is set but screenStatement is not, so its name must not steer the search.
  g.context.currentScreen = "ITEMS";
  EXPECT_EQ(written(g, "#get(name)")[0].text,
            "DO get_fld WITH 'M->NAME', '040912000N.NN',''" + kMark + "Single Get field");
}

// A failed look-up gives status error and writes nothing. Without " SCREEN(" the message names the
// current screen, although the whole table was searched; the keyword is shown with its opening
// bracket.
TEST(SingleFieldTest, NotFoundMessages) {
  struct Case {
    const char* statement;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"#get(nosuch)", "FIELD NOSUCH, SCREEN MAIN NOT FOUND FOR COMMAND GET("},
      {"#say(name) screen(nope)", "SCREEN NOPE NOT FOUND FOR COMMAND SAY("},
      {"#blank(amount) screen(items)", "FIELD AMOUNT, SCREEN ITEMS NOT FOUND FOR COMMAND BLANK("},
      // The element must match too.
      {"#lget field(qty)", "FIELD QTY, SCREEN MAIN NOT FOUND FOR COMMAND LGET FIELD("},
  };
  for (const Case& c : cases) {
    TranslatorFixture f;
    // Needed for the messages that name MAIN, and it makes the search try the current screen
    // before the whole table.
    f.context.screenStatement = true;
    f.context.currentScreen = "MAIN";
    const TranslationResult r = f.translate(c.statement);
    EXPECT_EQ(r.status, StatementStatus::kError) << c.statement;
    EXPECT_EQ(r.message, c.message);
    EXPECT_TRUE(f.services.lines.empty());
  }
}

// NAME has no field statements, so there is no IF block and no return to master. Its type is 1 and
// its length 20, which gives the padded value and the picture of 20 places.
TEST(SingleFieldTest, SayOfAPlainField) {
  TranslatorFixture f;
  EXPECT_EQ(written(f, "#say(name)"),
            (std::vector<Written>{
                {"SET COLOR TO &f_say", 2},
                {"user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))", 2},
                {"@ 4, SET_COL(9) SAY LEFT(M->NAME + SPACE(20), 20) PICTURE user_pic" + kMark +
                     "Single Say field",
                 2},
                {"user_pic = ''", 2},
                {"SET COLOR TO &c_screen", 2},
                {"", 2},
            }));
}

// AMOUNT has field statements, so a call stands on each side of the display, both followed by the
// return to master. The lines inside the IF move from 2 to 4. The second blank before C comes from
// the statement, whose text after the comma is kept as written.
TEST(SingleFieldTest, SayOfAFieldWithStatementsFoxBase) {
  TranslatorFixture f;
  f.context.dialect = "F";
  const std::vector<Written> expected = join(
      join({{"ignore_fld = .f.", 2}, {"DO ABget_say WITH 2, .f., 1, ignore_fld", 2}}, returnToMaster(2)),
      join(join({{"IF .NOT. ignore_fld", 2},
                 {"SET COLOR TO &f_say", 4},
                 {"user_pic = IIF (LEN(user_pic) > 0, user_pic, num_pic + '99999.99')", 4},
                 {"@ 10,  C + min(1, LEN(fld_delim)) SAY M->AMOUNT PICTURE user_pic" + kMark +
                      "Single Say field",
                  4},
                 {"user_pic = ''", 4},
                 {"SET COLOR TO &c_screen", 4},
                 {"DO ABget_say WITH 2, .f., 2, ignore_fld", 4}},
                returnToMaster(4)),
           {{"ENDIF", 2}, {"", 2}}));
  EXPECT_EQ(written(f, "#say field(amount) with(10, c)"), expected);
}

// The Clipper call carries both numbers in its name: screen 1 and table position 2. The second
// call is at 11, after the first call's block (0 to 4), the IF (5) and the five display lines (6
// to 10).
TEST(SingleFieldTest, SayCallsTheClipperFieldProcedure) {
  TranslatorFixture f;
  const std::vector<Written> lines = written(f, "#say(amount)");
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[1].text, "DO ABss_1_2 WITH 1, ignore_fld");
  EXPECT_EQ(lines[11].text, "DO ABss_1_2 WITH 2, ignore_fld");
}

// The memo is stored at row 6 and column 10 with length 30 and 4 rows, so the corners end at + 3
// and 39. No picture is built for a memo, but user_pic is still emptied.
TEST(SingleFieldTest, SayOfAMemoInTheListForm) {
  TranslatorFixture f;
  EXPECT_EQ(written(f, "#lsay(memo) with(list_line)"),
            (std::vector<Written>{
                {"SET COLOR TO &f_say1", 2},
                {"MEMOEDIT(M->MEMO, 6 + LIST_LINE, SET_COL(10), 6 + LIST_LINE + 3, SET_COL(39), .f., "
                 "memo_func2)" +
                     kMark + "Single Say field",
                 2},
                {"CLEAR TYPEAHEAD", 2},
                {"user_pic = ''", 2},
                {"SET COLOR TO &c_screen", 2},
                {"", 2},
            }));
}

// For each type, say must pick the matching picture and value, and blank the matching empty value.
// With length 8 and 2 decimals, five nines stand before the point; with length 5 and none, there
// are five nines and no point.
TEST(SingleFieldTest, PictureValueAndEmptyValueByType) {
  struct Case {
    const char* type;
    const char* length;
    const char* decimals;
    const char* picture;
    const char* shown;
    const char* empty;
  };
  const std::vector<Case> cases = {
      {"1", "12", "00", "char_pic + REPLICATE('X', 12)", "LEFT(M->F + SPACE(12), 12)", "''"},
      {"4", "08", "02", "num_pic + '99999.99'", "M->F", "0"},
      {"4", "05", "00", "num_pic + '99999'", "M->F", "0"},
      {"5", "08", "00", "date_pic", "M->F", "CTOD(SPACE(8))"},
      {"7", "01", "00", "logic_pic", "M->F", ".N."},
  };
  for (const Case& c : cases) {
    TranslatorFixture f;
    // The spec is put together by position: row 03, column 05, then the type, length and decimals
    // of the case.
    f.request.screenFieldTable.push_back(testing::screenField(
        "F", "MAIN", "", std::string("'0305") + c.type + c.length + c.decimals + "N.NN',''"));
    const std::vector<Written> say = written(f, "#say(f)");
    ASSERT_EQ(say.size(), 6u) << c.type;
    EXPECT_EQ(say[1].text, std::string("user_pic = IIF (LEN(user_pic) > 0, user_pic, ") + c.picture + ")");
    EXPECT_EQ(say[2].text, std::string("@ 3, SET_COL(5) SAY ") + c.shown + " PICTURE user_pic" + kMark +
                               "Single Say field");
    // written() returns all collected lines, so without this blank[0] would still be the first
    // line of the say.
    f.services.lines.clear();
    const std::vector<Written> blank = written(f, "#blank(f)");
    ASSERT_FALSE(blank.empty());
    EXPECT_EQ(blank[0].text, std::string("M->F = ") + c.empty + kMark + "Blank Field");
  }
}

// The row and column move only the screen output. The blank before 3 is kept inside SET_COL, and
// f_say2 comes from the Y at position 13 of the spec.
TEST(SingleFieldTest, BlankOfAPlainField) {
  TranslatorFixture f;
  EXPECT_EQ(written(f, "#blank field(qty(2)) with(12, 3)"),
            (std::vector<Written>{
                {"QTY[2] = 0" + kMark + "Blank Field", 2},
                {"SET COLOR TO &f_say2", 2},
                {"@ 12, SET_COL( 3) SAY SPACE(5)", 2},
                {"SET COLOR TO &c_screen", 2},
                {"", 2},
            }));
}

// A memo gets no SET COLOR lines: its colour variable goes to zmscroll as the last argument,
// between the request's wrappers. The list form adds to stored row 6, and the column stays at 10.
TEST(SingleFieldTest, BlankOfAMemo) {
  TranslatorFixture f;
  f.context.dialect = "F";
  EXPECT_EQ(written(f, "#lblank(memo) with( 2)"),
            (std::vector<Written>{
                {"M->MEMO = ''" + kMark + "Blank Field", 2},
                {"DO zmscroll WITH 6 +  2, 10 + min(1, LEN(fld_delim)), 6 +  2 + 3, 39 + min(1, "
                 "LEN(fld_delim)), 0, <f_say1>",
                 2},
                {"", 2},
            }));
  // With both places given, the offsets can only be added as text: R + 3 for the last row and C +
  // 29 for the last column.
  TranslatorFixture g;
  EXPECT_EQ(written(g, "#blank(memo) with(r, c)")[1].text,
            "DO zmscroll WITH R, SET_COL( C), R + 3, SET_COL( C + 29), 0, <f_say1>");
}

// An offset added to a given row or column is written as " + offset", an
// offset of 0 too: a memo of one row, a memo one column wide. The stored
// place takes the offsets as numbers.
TEST(SingleFieldTest, ZeroOffsetsToAGivenPlaceAreWritten) {
  struct Case {
    const char* dialect;
    const char* statement;
    const char* line;  // the MEMOEDIT or zmscroll line
  };
  const std::vector<Case> cases = {
      {"C", "#say(m1) with(5,6)", "MEMOEDIT(M->M1, 5, SET_COL(6), 5 + 0, SET_COL(6 + 9), .f., memo_func2)"},
      {"F", "#say(m1) with(5,6)",
       "MEMOEDIT(M->M1, 5, 6 + min(1, LEN(fld_delim)), 5 + 0, 6 + 9 + min(1, LEN(fld_delim)), .f., memo_func2)"},
      {"C", "#blank(m1) with(5,6)", "DO zmscroll WITH 5, SET_COL(6), 5 + 0, SET_COL(6 + 9), 0, <f_say>"},
      {"F", "#blank(m1) with(5,6)",
       "DO zmscroll WITH 5, 6 + min(1, LEN(fld_delim)), 5 + 0, 6 + 9 + min(1, LEN(fld_delim)), 0, <f_say>"},
      {"C", "#say(m2) with(r,c)", "MEMOEDIT(M->M2, R, SET_COL(C), R + 1, SET_COL(C + 0), .f., memo_func2)"},
      {"F", "#say(m2) with(r,c)",
       "MEMOEDIT(M->M2, R, C + min(1, LEN(fld_delim)), R + 1, C + 0 + min(1, LEN(fld_delim)), .f., memo_func2)"},
      {"C", "#blank(m2) with(5,6)", "DO zmscroll WITH 5, SET_COL(6), 5 + 1, SET_COL(6 + 0), 0, <f_say>"},
      {"F", "#blank(m2) with(5,6)",
       "DO zmscroll WITH 5, 6 + min(1, LEN(fld_delim)), 5 + 1, 6 + 0 + min(1, LEN(fld_delim)), 0, <f_say>"},
      // A row alone: the column is the stored one, its offset a number.
      {"C", "#say(m1) with(5)", "MEMOEDIT(M->M1, 5, SET_COL(5), 5 + 0, SET_COL(14), .f., memo_func2)"},
      // The list forms: the row is the stored row + the given row.
      {"C", "#lsay(m1)", "MEMOEDIT(M->M1, 3 + 0, SET_COL(5), 3 + 0 + 0, SET_COL(14), .f., memo_func2)"},
      {"F", "#lblank(m1) with(list_line)",
       "DO zmscroll WITH 3 + LIST_LINE, 5 + min(1, LEN(fld_delim)), 3 + LIST_LINE + 0, 14 + min(1, "
       "LEN(fld_delim)), 0, <f_say>"},
      // Without " WITH(" the stored place: numbers only.
      {"C", "#say(m2)", "MEMOEDIT(M->M2, 3, SET_COL(5), 4, SET_COL(5), .f., memo_func2)"},
      {"F", "#blank(m1)",
       "DO zmscroll WITH 3, 5 + min(1, LEN(fld_delim)), 3, 14 + min(1, LEN(fld_delim)), 0, <f_say>"},
  };
  for (const Case& c : cases) {
    TranslatorFixture f;
    f.context.dialect = c.dialect;
    // M1: a memo 10 wide of one row; M2: a memo one column wide of two rows.
    f.request.screenFieldTable.push_back(testing::screenField("M1", "MAIN", "", "'030581001N.NN',''"));
    f.request.screenFieldTable.push_back(testing::screenField("M2", "MAIN", "", "'030580102N.NN',''"));
    const std::vector<Written> lines = written(f, c.statement);
    const std::string where = std::string(c.dialect) + " " + c.statement;
    ASSERT_GT(lines.size(), 1u) << where;
    const bool say = std::string(c.statement).find("say") != std::string::npos;
    EXPECT_EQ(lines[1].text, std::string(c.line) + (say ? kMark + "Single Say field" : "")) << where;
  }
}

// The spec ends after two characters, so the parts behind them come out empty. Only the opening
// quote that get() adds itself is left after the given row and column.
TEST(SingleFieldTest, AShortGetSpecIsSafe) {
  TranslatorFixture f;
  f.request.screenFieldTable.push_back(testing::screenField("S", "MAIN", "", "'0"));
  EXPECT_EQ(written(f, "#get(s) with(1, 2)")[0].text,
            "DO get_fld WITH 'M->S', '01' + '02' + '" + kMark + "Single Get field");
  f.services.lines.clear();
  // Six lines show that a missing type is handled as a plain character field, not as a memo.
  EXPECT_EQ(written(f, "#say(s)").size(), 6u);
}

}  // namespace
}  // namespace zelmir::cforge::translate
