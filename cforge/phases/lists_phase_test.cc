#include "cforge/phases/lists_phase.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "cforge/phases/list_area.h"
#include "cforge/numbering_check.h"
#include "cforge/phases/screen_fixture.h"

namespace zelmir::cforge {
namespace {

using testing::addLine;
using testing::kStars;
using testing::TestField;

// Layout rows 1 to 23: `marked` rows carry delimiters from column 4.
std::vector<std::string> rows(const std::vector<int>& marked) {
  std::vector<std::string> out(23, "   text");
  // A marked row has two groups of delimiters, starting at columns 4 and 12; only the first one
  // sets the column of the area.
  for (int r : marked) out[r - 1] = "   ~~~~~~  ~~~~";
  return out;
}

TEST(ListAreaTest, TheLastRunOfDelimiterRowsIsTheListArea) {
  struct Case {
    std::vector<int> marked;
    bool found;
    int first, last;
  };
  const std::vector<Case> cases = {
      {{}, false, 0, 0},
      {{6, 7}, true, 6, 7},
      {{2, 3, 10, 11, 12}, true, 10, 12},  // the lower of two runs
      {{21, 22, 23}, true, 21, 23},        // a run down to row 23 ends there
      {{5}, true, 5, 5},
  };
  for (const Case& c : cases) {
    dictionary::ScreenLayout layout;
    const std::vector<std::string> text = rows(c.marked);
    for (int r = 0; r < 23; ++r) layout.rowText[r] = text[r];
    const ListArea area = findListArea(layout, '~');
    EXPECT_EQ(area.found, c.found);
    EXPECT_EQ(area.firstRow, c.first);
    EXPECT_EQ(area.lastRow, c.last);
    if (c.found) {
      EXPECT_EQ(area.column, 4);
    }
  }
}

class ListsTest : public testing::ScreenPhaseTest {
 protected:
  // A list screen: a main field on row 2 and list fields on rows 6 and 7
  // (list mark at column 4).
  void listScreen(const std::string& name, char input, std::vector<TestField> extra = {}) {
    // ITEM starts at column 5, one past the list mark, and so counts as a list field, while HEAD
    // on row 2 lies above the area. The input flag is shared by both list fields and decides
    // whether the list gets an input procedure.
    std::vector<TestField> fields = {TestField{.name = "HEAD", .row = 2},
                                     TestField{.name = "ITEM", .row = 6, .column = 5, .length = 6, .input = input},
                                     TestField{.name = "QTY", .row = 7, .column = 12, .type = "NU", .length = 4,
                                               .input = input, .file = "LINES"}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    screen(name, rows({6, 7}), fields, 1);
  }
};

// List area rows 6 to 7, list column 4, 5 entries per page, screen
// positions 1 and 1, screen 2.
TEST_F(ListsTest, PostingArgumentsOfAListScreen) {
  file("LINES", "U");
  screen("MAIN", {}, {TestField{.name = "A"}});
  listScreen("LIST", 'Y');
  list("LIST", "LINES", 5);
  generate("C");
  EXPECT_EQ(posting_[0], "");
  // Column 4 - 1 = 3, first row 6 - 1 = 5, screen position 1 - 1 = 0 and last row 2 * 5 + 6 - 2 =
  // 14; the closing 2 is the rows per entry.
  EXPECT_EQ(posting_[1], "2, .f., .f., 3, 5, 0, 14, SET_COL(0), 2");
  // The added list statement turns the second flag to .t., and dialect F changes the column
  // expression; the other numbers stay the same.
  listStatements_ = {{"LIST", 2, 'a', "x = 1"}};
  generate("F");
  EXPECT_EQ(posting_[1], "2, .f., .t., 3, 5, 0, 14, 0 + min(1, LEN(fld_delim)), 2");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ListsTest, ListInputAndDisplayProcedures) {
  file("LINES", "U");
  listScreen("LIST", 'Y');
  list("LIST", "LINES", 3);
  const std::vector<std::string> program = generate("C");
  std::vector<std::string> lred;
  addLine(lred, "PROCEDURE ablred_1", " Input List Screen LIST LIST title");
  // HEAD is field 1 of the screen, so the list fields keep the numbers 2 and 3. The loop starts at
  // 1, finds no CASE for it and steps on. With exit_req set it steps back instead, and it ends
  // once temp_num drops below 1.
  for (const char* l : {"  PARAMETERS list_line", "  PRIVATE temp_num", "", "  exit_req = .f.", "  temp_num =  1",
                        "  DO WHILE temp_num >= 1 .AND. temp_num <= 3", "    DO CASE", "      CASE temp_num = 2"})
    addLine(lred, l);
  // Row 6 becomes 5 + list_line, so the same call can serve entries further down the page. The
  // text joined to the row opens with 04, which is column 5 - 1.
  addLine(lred, "        DO get_fld WITH 'M->ITEM', RIGHT('00' + LTRIM(STR(5 + list_line, 10, 0)), 2) + '0410600N.NN',''",
          "Get field Desc");
  for (const char* l : {"        IF ret_master", "          RETURN", "        ENDIF", "      CASE temp_num = 3"})
    addLine(lred, l);
  addLine(lred, "        DO get_fld WITH 'M->QTY', RIGHT('00' + LTRIM(STR(6 + list_line, 10, 0)), 2) + '1140400N.NN',''",
          "Get field Desc");
  for (const char* l : {"        IF ret_master", "          RETURN", "        ENDIF", "    ENDCASE", "    IF skip_req",
                        "      EXIT", "    ENDIF", "    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)",
                        "  ENDDO", "  RETURN"})
    addLine(lred, l);
  lred.push_back(kStars);
  EXPECT_EQ(procedure(program, "PROCEDURE ablred_1"), lred);

  std::vector<std::string> lsay;
  addLine(lsay, "PROCEDURE ablsay_1", " List fields for screen LIST LIST title");
  // The picture follows the type and length of the field: char_pic with 6 X for ITEM, num_pic with
  // 4 nines for QTY. A user_pic that is already set wins, and it is cleared after the SAY so that
  // it does not carry over to the next field.
  for (const char* l : {"  PARAMETERS list_line", "", "    SET COLOR TO &f_say",
                        "    user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 6))"})
    addLine(lsay, l);
  addLine(lsay, "    @ 5 + list_line, SET_COL(4) SAY LEFT(M->ITEM + SPACE(6), 6) PICTURE user_pic", "Say field Desc");
  for (const char* l : {"    user_pic = ''", "", "    SET COLOR TO &c_screen", "", "    SET COLOR TO &f_say",
                        "    user_pic = IIF (LEN(user_pic) > 0, user_pic, num_pic + '9999')"})
    addLine(lsay, l);
  addLine(lsay, "    @ 6 + list_line, SET_COL(11) SAY M->QTY PICTURE user_pic", "Say field Desc");
  for (const char* l : {"    user_pic = ''", "", "    SET COLOR TO &c_screen", "", "  RETURN"}) addLine(lsay, l);
  lsay.push_back(kStars);
  EXPECT_EQ(procedure(program, "PROCEDURE ablsay_1"), lsay);
  // The list file is not read as a reference file, and the main part keeps
  // its own field only.
  EXPECT_EQ(count(program, "LINES_s"), 0);
  // The one call left is for HEAD; a list field here would be read twice.
  EXPECT_EQ(count(procedure(program, "PROCEDURE abread_1"), "DO get_fld"), 1);
}

TEST_F(ListsTest, AListOfDisplayFieldsOnlyHasNoInputProcedure) {
  file("LINES", "U");
  listScreen("LIST", 'N');
  list("LIST", "LINES", 3);
  const std::vector<std::string> program = generate("C");
  // With input 'N' on both list fields there is nothing to read, so the input procedure is left
  // out altogether while the display procedure stays.
  EXPECT_TRUE(procedure(program, "PROCEDURE ablred_1").empty());
  const std::vector<std::string> lsay = procedure(program, "PROCEDURE ablsay_1");
  EXPECT_EQ(count(lsay, "@ 5 + list_line, SET_COL(4) SAY LEFT(M->ITEM"), 1);
  EXPECT_EQ(count(lsay, "@ 6 + list_line, SET_COL(11) SAY M->QTY"), 1);
  // Nothing of the list goes into the main part's get procedure.
  EXPECT_EQ(count(procedure(program, "PROCEDURE abread_1"), "list_line"), 0);
}

// A field in the very column of its row's list mark is a main-part field,
// generated once.
TEST_F(ListsTest, AFieldInTheListMarkColumnBelongsToTheMainPartOnly) {
  file("LINES", "U");
  listScreen("LIST", 'Y', {TestField{.name = "EDGE", .row = 6, .column = 4, .length = 3}});
  list("LIST", "LINES", 3);
  const std::vector<std::string> program = generate("C");
  EXPECT_EQ(count(program, "DO get_fld WITH 'M->EDGE'"), 1);
  // 0503 stands for row 6 - 1 and column 4 - 1: a fixed place without list_line, as a main-part
  // field has.
  EXPECT_EQ(count(procedure(program, "PROCEDURE abread_1"), "DO get_fld WITH 'M->EDGE', '0503"), 1);
  EXPECT_EQ(count(procedure(program, "PROCEDURE absay_1"), "M->EDGE"), 1);
  EXPECT_EQ(count(procedure(program, "PROCEDURE ablsay_1"), "M->EDGE"), 0);
}

TEST_F(ListsTest, TwoClipperListScreensWithTheirBrowserAndStatementProcedures) {
  file("LINES", "U");
  request_.searchOption = "Y";
  listScreen("LIST1", 'Y');
  listScreen("LIST2", 'N');
  // A position other than 1, 1 shows that each list uses its own screen's values: this one gives 2
  // and SET_COL(1), the first list 0 and SET_COL(0).
  request_.screens[1].position = {3, 2, 0};
  list("LIST1", "LINES", 4, {"tot = 0"}, {"tot = tot + 1"});
  list("LIST2", "OTHER", 2, {}, {"cnt = cnt + 1"});
  const std::vector<std::string> program = generate("C", true);
  EXPECT_EQ(program.front(), "EXTERN zmpost");
  EXPECT_EQ(count(program, "EXTERN zmpost"), 1);

  std::vector<std::string> list1;
  // The phase writes the name as list_1; in the finished program it carries the prefix ab.
  addLine(list1, "PROCEDURE ablist_1", "List for screen LIST1");
  // Search is on because LINES is declared with type U, and both kinds of statements exist, so all
  // three flags are .t. here. The last row is 2 * 4 + 6 - 2 = 12.
  for (const char* l : {"  EXTERN zmbrowse", "",
                        "  DO zmbrowse WITH 1, 'LINES', 1, .t., .t., .t., 3, 5, 0, 12, SET_COL(0), 2", "", "  RETURN"})
    addLine(list1, l);
  list1.push_back(kStars);
  EXPECT_EQ(procedure(program, "PROCEDURE ablist_1"), list1);
  // An undeclared list file: reported, and the call written all the same.
  const std::vector<std::string> list2 = procedure(program, "PROCEDURE ablist_2");
  EXPECT_EQ(count(list2, "EXTERN zmbrowse"), 1);
  // Search is .f. in spite of searchOption, since OTHER is not declared, and only the statement
  // before a record exists. The last row is 2 * 2 + 6 - 2 = 8.
  EXPECT_EQ(count(list2, "DO zmbrowse WITH 2, 'OTHER', 1, .f., .f., .t., 3, 5, 2, 8, SET_COL(1), 2"), 1);
  EXPECT_EQ(errors_, std::vector<std::string>{
                         "FILE OTHER SPECIFIED FOR PAGE DISPLAY LIST2 HAS NOT BEEN INCLUDED IN THE PROGRAM"});

  std::vector<std::string> bls;
  addLine(bls, "PROCEDURE abbls_1", "Statements before List LIST1 starts");
  for (const char* l : {"", "  TOT = 0", "  RETURN"}) addLine(bls, l);
  bls.push_back(kStars);
  EXPECT_EQ(procedure(program, "PROCEDURE abbls_1"), bls);
  std::vector<std::string> blp;
  addLine(blp, "PROCEDURE abblp_2", "Statements before List record displayed");
  for (const char* l : {"", "  CNT = CNT + 1", "  RETURN"}) addLine(blp, l);
  blp.push_back(kStars);
  EXPECT_EQ(procedure(program, "PROCEDURE abblp_2"), blp);
  EXPECT_TRUE(procedure(program, "PROCEDURE abbls_2").empty());
}

TEST_F(ListsTest, AFaultInAListStatementNamesItsProcedure) {
  file("LINES", "U");
  listScreen("LIST", 'N');
  list("LIST", "LINES", 2, {"x = 'abc"});
  const std::vector<std::string> program = generate("C", true);
  // The message uses the header that statementProcedure builds, so the name stands here without
  // the prefix ab.
  EXPECT_EQ(errors_, std::vector<std::string>{
                         "PROCEDURE bls_1 Statements before List LIST starts: UNMATCHED QUOTES \"\""});
  // The statement is written all the same.
  EXPECT_EQ(count(procedure(program, "PROCEDURE abbls_1"), "  x = 'abc"), 1);
}

TEST_F(ListsTest, MissingOrEmptyListDefinitions) {
  file("LINES", "U");
  // Three screens that do not page: NODEF has no list definition, ZERO has 0 entries per page, and
  // NOAREA has no delimiter rows in its layout. Only NODEF leads to a message. The statement given
  // to ZERO must not produce a procedure.
  listScreen("NODEF", 'Y');
  listScreen("ZERO", 'Y');
  list("ZERO", "LINES", 0, {"x = 1"});
  screen("NOAREA", {}, {TestField{.name = "A"}}, 1);
  list("NOAREA", "LINES", 3);
  const std::vector<std::string> program = generate("C", true);
  // Reported by the pre-scan and again by the list phase.
  EXPECT_EQ(errors_, (std::vector<std::string>{"LIST FOR SCREEN NODEF - DETAILS NOT FOUND",
                                               "LIST FOR SCREEN NODEF - DETAILS NOT FOUND"}));
  EXPECT_EQ(count(program, "EXTERN zmpost"), 0);
  EXPECT_EQ(count(program, "PROCEDURE ablist_"), 0);
  EXPECT_EQ(count(program, "PROCEDURE abbls_"), 0);
  // The list fields of a list screen are generated whether or not it pages.
  EXPECT_FALSE(procedure(program, "PROCEDURE ablred_1").empty());
  EXPECT_FALSE(procedure(program, "PROCEDURE ablsay_2").empty());
  // NOAREA has no list area, so its field A cannot be a list field.
  EXPECT_TRUE(procedure(program, "PROCEDURE ablsay_3").empty());
}

TEST(KeyFieldsTest, NamesAndSubscriptsOfAKeyExpression) {
  struct Case {
    std::string expression;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  const std::vector<Case> cases = {
      {"STR(~CUSTNO~,6)", {{"CUSTNO", ""}}},
      {"STR(~ORDNO~,8)+STR(~LINE~,3)", {{"ORDNO", ""}, {"LINE", ""}}},
      {"~PART~(2)+~NAME~", {{"PART", "[2]"}, {"NAME", ""}}},
      // The second subscript ends at its own ")", not at the first one left
      // in the expression.
      {"~A~(1)+~B~(12)", {{"A", "[1]"}, {"B", "[12]"}}},
      {"UPPER(~A~)+~B~(3)", {{"A", ""}, {"B", "[3]"}}},
      {"~A~( 7", {{"A", "[7]"}}},  // no ")" at all: the rest of the text
      {"~ODD", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> got;
    // The brackets passed here replace the parentheses, so (2) comes back as [2]; the blank in "(
    // 7" is dropped and gives [7].
    for (const KeyField& k : keyFieldsOf(c.expression, '~', "[", "]")) got.emplace_back(k.name, k.subscript);
    EXPECT_EQ(got, c.fields) << c.expression;
  }
  std::string many;
  for (int i = 0; i < 40; ++i) many += "~F" + std::to_string(i) + "~+";
  // Of the 40 names the first 36 are returned; the limit ends the loop and the rest are dropped
  // silently.
  EXPECT_EQ(keyFieldsOf(many, '~', "[", "]").size(), 36u);
}

TEST(NumberingCheckTest, OverrunsAndWrapsAreReportedByBlock) {
  struct Case {
    Block block;
    double counter;
    std::string message;  // empty: none
  };
  const std::vector<Case> cases = {
      {Block::kScreenProcedures, 40000, ""},
      {Block::kScreenProcedures, 40003,
       "LINE NUMBERS OF SCREEN PROCEDURES BLOCK RUN INTO THE FIELD PROCEDURES BLOCK AT 40000 (3 LINES TOO MANY)"},
      {Block::kBatchLogic, 16001,
       "LINE NUMBERS OF BATCH LOGIC BLOCK RUN INTO THE SCREEN PROCEDURES BLOCK AT 16000 (1 LINES TOO MANY)"},
      {Block::kFieldProcedures, 70010,
       "LINE NUMBERS OF FIELD PROCEDURES BLOCK RUN INTO THE STATEMENT SECTIONS BLOCK AT 70000 (10 LINES TOO MANY)"},
      {Block::kFinish, 96001,
       "LINE NUMBERS OF FINISH BLOCK RUN INTO THE USER PROCEDURES BLOCK AT 96000 (1 LINES TOO MANY)"},
      {Block::kUserProcedures, 100000, ""},
      {Block::kUserProcedures, 100001, "LINE NUMBERS OF USER PROCEDURES BLOCK PASS 99999 AND WRAP TO 00000"},
      {Block::kDeclarations, 100002, "LINE NUMBERS OF DECLARATIONS BLOCK PASS 99999 AND WRAP TO 00000"},
  };
  for (const Case& c : cases) {
    testing::WriterFixture f;
    GenerationRequest request;
    StartupSettings settings;
    settings.dataDirectory = ::testing::TempDir();
    request.programName = "NUMCHECK";
    NumberingBlocks blocks;
    // Setting the counter directly gives the state of a block that has grown this far, without
    // writing its lines.
    blocks.setCounter(c.block, c.counter);
    ErrorReport errors(settings.dataDirectory + "NUMCHECK.GEN", f.screen);
    GenerationContext context{request, settings, f.writer, blocks, errors, f.screen};
    checkNumberingBlocks(context);
    errors.close();
    // An empty message means that the check must stay silent; otherwise exactly one message is
    // expected.
    EXPECT_EQ(f.screen.errors, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// A list statement with a control byte is left out and listed by its place.
TEST_F(ListsTest, AListStatementWithAControlByteIsLeftOut) {
  file("LINES", "U");
  listScreen("LIST", 'Y');
  list("LIST", "LINES", 3, {}, {"x = 1", "y = 2\x1a"});
  const std::vector<std::string> program = generate("C", true);
  for (const std::string& l : program) EXPECT_EQ(l.find("Y = 2"), std::string::npos) << l;
  EXPECT_NE(std::find(errors_.begin(), errors_.end(),
                      "CONTROL CHARACTER (CODE 26 AT CHARACTER 6) IN BEFORE RECORD STATEMENTS OF LIST LIST LINE 2 - "
                      "LINE LEFT OUT"),
            errors_.end())
      << ::testing::PrintToString(errors_);
}

}  // namespace
}  // namespace zelmir::cforge
