#include "cforge/phases/screens_phase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "builder/harbour_toolchain.h"
#include "cforge/phases/screen_fixture.h"

namespace zelmir::cforge {
namespace {

using testing::addLine;
using testing::at41;
using testing::kStars;
using testing::TestField;

// Adds to the shared screen fixture a filter that reduces a procedure to its control skeleton, so
// that tests about branching and order do not depend on the boilerplate lines around it.
class ScreensTest : public testing::ScreenPhaseTest {
 protected:
  // The lines of `procedure` that show its structure: CASE lines, exit
  // tests, get and display lines, searches and reference reads.
  static std::vector<std::string> skeleton(const std::vector<std::string>& lines) {
    // Kept lines stay in program order, so comparing two skeletons also checks the order of gets,
    // displays and searches.
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      // A blank or empty line has no first non-space character, and find_first_not_of then returns
      // npos. The minimum with the size turns that into an empty string, where substr(npos) would
      // throw.
      const std::string t = l.substr(std::min(l.find_first_not_of(' '), l.size()));
      for (const char* start : {"CASE ", "IF exit_req", "DO get_fld", "@ ", "DO fp", "IF b_a_flag", "IF auto_ref",
                                "DO ab", "MEMOEDIT"}) {
        // rfind with start position 0 can match at the beginning only, so this is a prefix test.
        // "IF exit_req" therefore keeps the exit test but not "temp_num = IIF (exit_req, ...",
        // which merely contains similar text.
        if (t.rfind(start, 0) == 0) {
          // Without a comment at position 41.
          const size_t comment = t.find("&&");
          // Cuts at && and drops the padding before it: "CASE temp_num = 1     && note" becomes
          // "CASE temp_num = 1". The prefix has already matched, so the comment cannot start at 0
          // and comment - 1 does not wrap around.
          out.push_back(comment == std::string::npos ? t : t.substr(0, t.find_last_not_of(' ', comment - 1) + 1));
          break;
        }
      }
    }
    return out;
  }
};

// The plain "AN" field NAME of length 20 at row 5, column 10, no statements.
TEST_F(ScreensTest, PlainFieldGetAndSayProceduresInBothDialects) {
  // The fixture's defaults supply the row, column, type and length, so other tests name only the
  // members in which their field differs. Changing a default would change the expected attribute
  // text in many of them.
  screen("S1", {}, {TestField{.name = "NAME"}});
  for (const std::string dialect : {"C", "F"}) {
    const bool clipper = dialect == "C";
    const std::vector<std::string> program = generate(dialect);
    std::vector<std::string> read;
    addLine(read, "PROCEDURE abread_1", " Get screen S1 S1 title");
    for (const char* l : {"  PARAMETERS last_flag", "  PRIVATE temp_num", "", "  exit_req = .f.",
                          "  temp_num = IIF (last_flag, 1, 1)", "  DO WHILE temp_num >= 1 .AND. temp_num <= 1",
                          "    DO CASE", "      CASE temp_num = 1"})
      addLine(read, l);
    // The last argument tells the get call where the field's statements are: a procedure name in
    // Clipper, a field number in FoxBASE. Without statements it is '' or 0.
    addLine(read, std::string("        DO get_fld WITH 'M->NAME', '040912000N.NN'") + (clipper ? ",''" : ", 0"),
            "Get field Desc");
    // An exit request steps back one field and anything else steps forward. With a single field
    // either step leaves the range 1 to 1, so the loop ends both ways.
    for (const char* l : {"        IF ret_master", "          RETURN", "        ENDIF", "    ENDCASE",
                          "    IF skip_req", "      EXIT", "    ENDIF",
                          "    temp_num = IIF (exit_req, temp_num - 1, temp_num + 1)", "  ENDDO", "  RETURN"})
      addLine(read, l);
    read.push_back(kStars);
    EXPECT_EQ(procedure(program, "PROCEDURE abread_1"), read) << dialect;

    std::vector<std::string> say;
    addLine(say, "PROCEDURE absay_1", " Say screen S1 S1 title");
    for (const char* l : {"", "    SET COLOR TO &f_say",
                          "    user_pic = IIF (LEN(user_pic) > 0, user_pic, char_pic + REPLICATE('X', 20))"})
      addLine(say, l);
    // Adding SPACE(20) before LEFT(..., 20) makes the value exactly 20 characters wide, so a short
    // value also blanks the rest of its field on the screen. The dialects differ here only in how
    // they write the column.
    addLine(say,
            "    @ 4, " + std::string(clipper ? "SET_COL(9)" : "9 + min(1, LEN(fld_delim))") +
                " SAY LEFT(M->NAME + SPACE(20), 20) PICTURE user_pic",
            "Say field Desc");
    // user_pic must be emptied after the display: the default picture is taken only when its
    // length is 0, so a picture left over from this field would be used for the next one.
    for (const char* l : {"    user_pic = ''", "", "    SET COLOR TO &c_screen", "", "  RETURN"}) addLine(say, l);
    say.push_back(kStars);
    EXPECT_EQ(procedure(program, "PROCEDURE absay_1"), say) << dialect;

    // FoxBASE keeps the field statements in one get_say procedure, even
    // when no field has any.
    std::vector<std::string> getSay;
    addLine(getSay, "PROCEDURE abget_say", "Field Processing Statements");
    for (const char* l : {"  PARAMETERS fld_num, getorsay, io_type, io_flag", "", "  DO CASE", "  ENDCASE", "",
                          "  RETURN"})
      addLine(getSay, l);
    getSay.push_back(kStars);
    // procedure() gives an empty vector when the program has no such procedure, which is what
    // Clipper must show here.
    EXPECT_EQ(procedure(program, "PROCEDURE abget_say"), clipper ? std::vector<std::string>{} : getSay);
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
  }
}

// The attribute text of the get call and the picture of the display code,
// by type, picture flag and letter, colour flags and array element.
TEST_F(ScreensTest, AttributesPicturesAndVariablesByField) {
  // One row of the table: a field and the parts of the two procedures that depend on its
  // attributes. The loop below supplies the lines common to the cases.
  struct Case {
    TestField field;
    std::string get;      // the get call up to its target
    std::string picture;  // the default picture ("" for none)
    std::string display;  // the display line up to its comment
    std::string colour;
  };
  // The attribute text is row - 1, column - 1, a type digit, length, decimals, picture flag and
  // letter, then the two colour flags. AMT at row 5, column 10, type NU, 8 long with 2 decimals
  // gives 04 09 4 08 02 N . N N. The digits are AN 1, NA 2, NU 4, DA 5, LG 7 and MO 8. The date
  // field shows that its picture flag and letter are dropped, giving N and a point. For the memo
  // field the decimals are its height: rows 4 to 4 + 4 - 1 = 7, columns 9 to 9 + 30 - 1 = 38.
  const std::vector<Case> cases = {
      {{.name = "AMT", .type = "NU", .length = 8, .decimals = 2},
       "DO get_fld WITH 'M->AMT', '040940802N.NN'",
       "num_pic + '99999.99'",
       "@ 4, SET_COL(9) SAY M->AMT PICTURE user_pic",
       "f_say"},
      {{.name = "QTY", .type = "NU", .length = 5},
       "DO get_fld WITH 'M->QTY', '040940500N.NN'",
       "num_pic + '99999'",
       "@ 4, SET_COL(9) SAY M->QTY PICTURE user_pic",
       "f_say"},
      {{.name = "WHEN", .type = "DA", .length = 8, .pictureFlag = 'Y', .pictureLetter = 'E'},
       "DO get_fld WITH 'M->WHEN', '040950800N.NN'",
       "date_pic",
       "@ 4, SET_COL(9) SAY M->WHEN PICTURE user_pic",
       "f_say"},
      {{.name = "OK", .type = "LG", .length = 1, .colour1 = 'Y', .colour2 = 'Y'},
       "DO get_fld WITH 'M->OK', '040970100N.YY'",
       "logic_pic",
       "@ 4, SET_COL(9) SAY M->OK PICTURE user_pic",
       "f_say1"},
      {{.name = "CODE", .length = 4, .pictureFlag = 'Y', .pictureLetter = '!', .colour2 = 'Y'},
       "DO get_fld WITH 'M->CODE', '040910400Y!NY'",
       "char_pic + REPLICATE('X', 4)",
       "@ 4, SET_COL(9) SAY LEFT(M->CODE + SPACE(4), 4) PICTURE user_pic",
       "f_say2"},
      {{.name = "CODE", .length = 4, .pictureFlag = 'Y'},
       "DO get_fld WITH 'M->CODE', '040910400Y.NN'",
       "char_pic + REPLICATE('X', 4)",
       "@ 4, SET_COL(9) SAY LEFT(M->CODE + SPACE(4), 4) PICTURE user_pic",
       "f_say"},
      {{.name = "PART", .type = "NA", .length = 6, .array = 'Y', .element = 3},
       "DO get_fld WITH 'PART[3]', '040920600N.NN'",
       "char_pic + REPLICATE('X', 6)",
       "@ 4, SET_COL(9) SAY LEFT(PART[3] + SPACE(6), 6) PICTURE user_pic",
       "f_say"},
      {{.name = "PART", .type = "NA", .length = 6, .array = 'Y', .elementName = "IDX"},
       "DO get_fld WITH 'PART[IDX]', '040920600N.NN'",
       "char_pic + REPLICATE('X', 6)",
       "@ 4, SET_COL(9) SAY LEFT(PART[IDX] + SPACE(6), 6) PICTURE user_pic",
       "f_say"},
      {{.name = "NOTE", .type = "MO", .length = 30, .decimals = 4},
       "DO get_fld WITH 'M->NOTE', '040983004N.NN'",
       "",
       "MEMOEDIT(M->NOTE, 4, SET_COL(9), 7, SET_COL(38), .f., memo_func2)",
       "f_say"},
  };
  for (const Case& c : cases) {
    // One test body runs the whole table, so the request is emptied and SetUp() repeated by hand.
    // Otherwise the screen of the previous case would still be in the request.
    request_ = GenerationRequest{};
    SetUp();
    screen("S1", {}, {c.field});
    const std::vector<std::string> program = generate("C");
    const std::vector<std::string> read = procedure(program, "PROCEDURE abread_1");
    ASSERT_GT(read.size(), 10u) << c.get;
    // Index 9 is the line after the first CASE: the heading, PARAMETERS, PRIVATE, a blank line,
    // two assignments, DO WHILE, DO CASE and CASE come before it. The size check above makes the
    // access valid.
    EXPECT_EQ(read[9], "        " + c.get + ",''") << c.get;
    std::vector<std::string> say = procedure(program, "PROCEDURE absay_1");
    // The heading is copied from the result because another test covers it. If the procedure is
    // absent, an empty string stands in and the comparison fails without reading past the end. The
    // first colour flag wins over the second: Y and Y give f_say1, N and Y give f_say2.
    std::vector<std::string> expected = {say.empty() ? "" : say[0], "", "    SET COLOR TO &" + c.colour};
    if (!c.picture.empty())
      expected.push_back("    user_pic = IIF (LEN(user_pic) > 0, user_pic, " + c.picture + ")");
    addLine(expected, "    " + c.display, "Say field Desc");
    // A memo field has no picture line, and its MEMOEDIT call is followed by CLEAR TYPEAHEAD.
    if (c.picture.empty()) expected.push_back("    CLEAR TYPEAHEAD");
    for (const char* l : {"    user_pic = ''", "", "    SET COLOR TO &c_screen", "", "  RETURN"}) expected.push_back(l);
    expected.push_back(kStars);
    EXPECT_EQ(say, expected) << c.get;
  }
}

TEST_F(ScreensTest, BeforeAndAfterBranchesOfTheStatementProcedure) {
  // #BEFORE becomes the branch for io_type 1 and #AFTER the one for io_type 2, so one procedure
  // serves both calls around the get. Variable names come out in upper case.
  screen("S1", {}, {TestField{.name = "NAME", .get = {"#BEFORE", "x = 1", "#AFTER", "y = 2"}}});
  const std::vector<std::string> clipper = generate("C");
  std::vector<std::string> gs;
  addLine(gs, "PROCEDURE abgs_1_1", " Get statements for Field NAME Desc from File ");
  for (const char* l : {"  PARAMETERS io_type, io_flag", "", "  DO CASE", "    CASE io_type = 1", "      X = 1",
                        "    CASE io_type = 2", "      Y = 2", "  ENDCASE", "", "  RETURN"})
    addLine(gs, l);
  gs.push_back(kStars);
  EXPECT_EQ(procedure(clipper, "PROCEDURE abgs_1_1"), gs);
  // The get call must carry exactly the name under which the statement procedure was generated, as
  // it is the link between the two.
  EXPECT_EQ(count(clipper, "DO get_fld WITH 'M->NAME', '040912000N.NN','abgs_1_1'"), 1);

  // FoxBASE puts the same statements one level deeper, in a branch chosen by getorsay and the
  // field number. The get call passes that number, 1, in place of a procedure name.
  const std::vector<std::string> foxbase = generate("F");
  std::vector<std::string> branch;
  addLine(branch, "    CASE getorsay .AND. fld_num = 1", "Get statements for Field NAME Desc from File ");
  for (const char* l : {"      DO CASE", "        CASE io_type = 1", "          X = 1", "        CASE io_type = 2",
                        "          Y = 2", "      ENDCASE"})
    addLine(branch, l);
  // The local vector hides the fixture's method of the same name, so the call needs this->.
  EXPECT_EQ(this->branch(foxbase, "    CASE getorsay .AND. fld_num = 1"), branch);
  EXPECT_EQ(count(foxbase, "DO get_fld WITH 'M->NAME', '040912000N.NN', 1"), 1);
}

TEST_F(ScreensTest, MarkersThatComeAgainOrOutOfOrderKeepTheCaseBalanced) {
  // DO CASE runs the first branch that matches. A second io_type = 2 branch in the same block
  // would not be reached, so the repeated #AFTER closes the block and opens a new one. #BEFORE
  // after #AFTER needs no new block, since its value has not been used there yet.
  screen("S1", {}, {TestField{.name = "NAME", .say = {"#AFTER", "a = 1", "#BEFORE", "b = 2", "#AFTER", "c = 3"}}});
  const std::vector<std::string> program = generate("C");
  std::vector<std::string> ss;
  addLine(ss, "PROCEDURE abss_1_1", " Say statements for Field NAME Desc from File ");
  for (const char* l : {"  PARAMETERS io_type, io_flag", "", "  DO CASE", "    CASE io_type = 2", "      A = 1",
                        "    CASE io_type = 1", "      B = 2", "  ENDCASE", "  DO CASE", "    CASE io_type = 2",
                        "      C = 3", "  ENDCASE", "", "  RETURN"})
    addLine(ss, l);
  ss.push_back(kStars);
  EXPECT_EQ(procedure(program, "PROCEDURE abss_1_1"), ss);
  // The say code calls it before and after the display.
  const std::vector<std::string> say = procedure(program, "PROCEDURE absay_1");
  // The two #AFTER parts still give one call with 2, because both blocks are inside the same
  // procedure.
  EXPECT_EQ(count(say, "DO abss_1_1 WITH 1, ignore_fld"), 1);
  EXPECT_EQ(count(say, "DO abss_1_1 WITH 2, ignore_fld"), 1);
  EXPECT_EQ(count(say, "IF .NOT. ignore_fld"), 1);
}

TEST_F(ScreensTest, DisplayOnlyFieldsTakeOrJoinACaseBranch) {
  // D1 stands before any input field, so it gets a branch and a number of its own. D2 follows I1
  // and joins that branch, behind an exit test, so that leaving I1 backwards does not display it
  // first.
  screen("S1", {}, {TestField{.name = "D1", .row = 3, .input = 'N'}, TestField{.name = "I1", .row = 4},
                    TestField{.name = "D2", .row = 6, .input = 'N'}});
  const std::vector<std::string> read = procedure(generate("C"), "PROCEDURE abread_1");
  EXPECT_EQ(skeleton(read), (std::vector<std::string>{
                                "CASE temp_num = 1",
                                "@ 2, SET_COL(9) SAY LEFT(M->D1 + SPACE(20), 20) PICTURE user_pic",
                                "CASE temp_num = 2",
                                "DO get_fld WITH 'M->I1', '030912000N.NN',''",
                                "IF exit_req",
                                "@ 5, SET_COL(9) SAY LEFT(M->D2 + SPACE(20), 20) PICTURE user_pic",
                            }));
  // Every field is displayed once more by the say procedure.
  EXPECT_EQ(skeleton(procedure(generate("C"), "PROCEDURE absay_1")).size(), 3u);
}

TEST_F(ScreensTest, ConsecutiveFieldsOfOneReferenceFileReadItOnce) {
  file("MAIN", "U");
  file("REF", "R");
  screen("S1", {}, {TestField{.name = "R1", .row = 3, .file = "REF"}, TestField{.name = "R2", .row = 4, .file = "REF"},
                    TestField{.name = "M1", .row = 5, .file = "MAIN"},
                    TestField{.name = "R3", .row = 6, .input = 'N', .file = "REF"}});
  for (const std::string dialect : {"C", "F"}) {
    const std::vector<std::string> program = generate(dialect);
    const std::string read = dialect == "C" ? "DO fpREF_s WITH 1, 'RG'" : "DO fpseekrec WITH 'REF',  1, 'RG'";
    // R1 reads, R2 does not, R3 reads again after a field of another file:
    // in the say procedure and, being display-only, in the get procedure,
    // where the read leaves the loop on an exit request.
    EXPECT_EQ(count(procedure(program, "PROCEDURE absay_1"), read), 2) << dialect;
    const std::vector<std::string> get = procedure(program, "PROCEDURE abread_1");
    const std::string target = dialect == "C" ? ",''" : ", 0";
    EXPECT_EQ(skeleton(get),
              (std::vector<std::string>{
                  "CASE temp_num = 1", "DO get_fld WITH 'M->R1', '020912000N.NN'" + target, "CASE temp_num = 2",
                  "DO get_fld WITH 'M->R2', '030912000N.NN'" + target, "CASE temp_num = 3",
                  "DO get_fld WITH 'M->M1', '040912000N.NN'" + target, "IF exit_req", "IF auto_ref", read,
                  // Not found: the screen shown again with the reference's fields blank.
                  "DO absay_1", "@ 5, " + std::string(dialect == "C" ? "SET_COL(9)" : "9 + min(1, LEN(fld_delim))") +
                      " SAY LEFT(M->R3 + SPACE(20), 20) PICTURE user_pic"}))
        << dialect;
    EXPECT_TRUE(errors_.empty());
  }
}

TEST_F(ScreensTest, FieldOfAnUndeclaredFileAndAFieldMissingFromTheTableAreReported) {
  screen("S1", {}, {TestField{.name = "X", .file = "NOFILE"}});
  // The table must be emptied after screen() has run. The one field then meets both faults, and
  // the vector comparison fixes the order of the two messages.
  request_.screenFieldTable.clear();
  generate("C");
  EXPECT_EQ(errors_, (std::vector<std::string>{
                         "IO ROUTINE FOR FIELD X NOT FOUND",
                         "FIELD X IS ASSOCIATED WITH FILE NOFILE WHICH HAS NOT BEEN DECLARED IN THE PROGRAM DEFINITION",
                     }));
}

// The undeclared file is reported in every say pass: once for an input
// field, twice for a display-only field (its say passes into the get and
// into the say procedure).
TEST_F(ScreensTest, AnUndeclaredFileIsReportedInEverySayPass) {
  const std::string message = " IS ASSOCIATED WITH FILE NOFILE WHICH HAS NOT BEEN DECLARED IN THE PROGRAM DEFINITION";
  struct Case {
    char input;
    int reports;
  };
  for (const std::string dialect : {"C", "F"}) {
    for (const Case c : {Case{'Y', 1}, Case{'N', 2}}) {
      request_ = GenerationRequest{};
      SetUp();
      screen("S1", {}, {TestField{.name = "X", .input = c.input, .file = "NOFILE"}});
      generate(dialect);
      EXPECT_EQ(errors_, std::vector<std::string>(c.reports, "FIELD X" + message)) << dialect << " " << c.input;
    }
  }
}

// Program type 3: a "U" file keyed on two fields is searched after the get
// of whichever of them comes last, once in the run; an "N" file whose key
// is not unique is never searched.
TEST_F(ScreensTest, KeySearchesOfProgramType3) {
  struct Case {
    std::string option;
    std::string type;
    std::vector<std::string> block;  // after the exit test and the search line
    std::string description = "ORD file";
  };
  const std::vector<Case> cases = {
      // A key not on file of a file the entry updates: a new record offered,
      // then the record shown.
      {"N", "U", {"IF seek_stat > 0", "  msg_line2 = std_text[2] + ' ORD file'", "  DO zm_newrec WITH 'ORD'",
                  "  LOOP", "ENDIF"}},
      {"Y", "U", {"IF seek_stat > 0 .AND. seek_stat < 5", "  msg_line2 = std_text[2] + ' ORD file'",
                  "  DO zm_newrec WITH 'ORD'", "ENDIF", "IF seek_stat > 0", "  LOOP", "ENDIF"}},
      {"N", "N", {"IF seek_stat = 0", "  msg_line2 = std_text[1] + ' ORD file'", "  DO prt_err", "  LOOP", "ENDIF"}},
      {"Y", "N", {"IF seek_stat = 0", "  msg_line2 = std_text[1] + ' ORD file'", "  DO prt_err", "ENDIF",
                  "IF seek_stat = 0 .OR. seek_stat = 5", "  LOOP", "ENDIF"}},
      // An apostrophe of the description does not end the message's literal.
      {"N", "U", {"IF seek_stat > 0", "  msg_line2 = std_text[2] + ' Shop' + CHR(39) + 's orders'",
                  "  DO zm_newrec WITH 'ORD'", "  LOOP", "ENDIF"}, "Shop's orders"},
  };
  for (const Case& c : cases) {
    request_ = GenerationRequest{};
    SetUp();
    request_.programType = 3;
    request_.searchOption = c.option;
    file("ORD", c.type, "STR(~ORDNO~,8)+STR(~LINE~,3)").description = c.description;
    file("DUP", "N", "~CODE~").keyUniqueness[0] = "D";
    screen("S1", {}, {TestField{.name = "LINE", .row = 3}, TestField{.name = "CODE", .row = 4},
                      TestField{.name = "ORDNO", .row = 5}});
    screen("S2", {}, {TestField{.name = "ORDNO", .row = 3}, TestField{.name = "LINE", .row = 4}});
    for (const std::string dialect : {"C", "F"}) {
      const std::vector<std::string> program = generate(dialect);
      const std::string search = dialect == "C" ? "DO fpORD_s WITH 1, 'RG'" : "DO fpseekrec WITH 'ORD',  1, 'RG'";
      EXPECT_EQ(count(program, search), 1) << c.type << c.option << dialect;
      EXPECT_EQ(count(program, "DUP"), 0);
      const std::vector<std::string> read = procedure(program, "PROCEDURE abread_1");
      std::vector<std::string> expected;
      addLine(expected, "        DO get_fld WITH 'M->ORDNO', '040912000N.NN'" + std::string(dialect == "C" ? ",''" : ", 0"),
              "Get field Desc");
      for (const char* l : {"        IF ret_master", "          RETURN", "        ENDIF", "        IF exit_req",
                            "          temp_num = temp_num - 1", "          LOOP", "        ENDIF"})
        expected.push_back(l);
      addLine(expected, "        " + search, " Search database ORD " + c.description);
      for (const std::string& l : c.block) expected.push_back("        " + l);
      const auto at = std::find(read.begin(), read.end(), expected.front());
      ASSERT_NE(at, read.end()) << c.type << c.option << dialect;
      EXPECT_EQ(std::vector<std::string>(at, at + std::min<long>(expected.size(), read.end() - at)), expected)
          << c.type << c.option << dialect;
      // The record found (or new) is shown at once: only a file the entry
      // updates has one to show.
      EXPECT_EQ(count(read, "DO absay_1"), c.type == "U" ? 1 : 0) << c.type << c.option << dialect;
    }
  }
}

TEST_F(ScreensTest, ProgramType1KeyFieldsAndTheReturnBlock) {
  request_.programType = 1;
  // The key's ~PART~(2) stands for array element 2, which the field PART with element 2 must match
  // to count as a key field.
  file("MAIN", "U", "STR(~NO~,6)+~PART~(2)").accessCode = 1;
  screen("S1", {}, {TestField{.name = "NO", .row = 3}, TestField{.name = "PART", .row = 4, .array = 'Y', .element = 2},
                    TestField{.name = "NAME", .row = 5}, TestField{.name = "CITY", .row = 6}});
  screen("S2", {}, {TestField{.name = "NOTE", .row = 3}});
  const std::vector<std::string> program = generate("C");
  const std::vector<std::string> read = procedure(program, "PROCEDURE abread_1");
  EXPECT_EQ(read[1], "  PARAMETERS last_flag, b_a_flag");
  // Branches 1 and 2 are the key fields and match only while b_a_flag is 'B'. The return block
  // stands once, at the start of the first field after the key; CITY no longer has it.
  EXPECT_EQ(skeleton(read), (std::vector<std::string>{
                                "CASE temp_num = 1 .AND. b_a_flag = 'B'", "DO get_fld WITH 'M->NO', '020912000N.NN',''",
                                "CASE temp_num = 2 .AND. b_a_flag = 'B'", "DO get_fld WITH 'PART[2]', '030912000N.NN',''",
                                "CASE temp_num = 3", "IF b_a_flag = 'B'", "DO get_fld WITH 'M->NAME', '040912000N.NN',''",
                                "CASE temp_num = 4", "DO get_fld WITH 'M->CITY', '050912000N.NN',''"}));
  // The second screen has no key field, so its get procedure takes no b_a_flag. A caller must pass
  // the parameters that fit the screen.
  EXPECT_EQ(procedure(program, "PROCEDURE abread_2")[1], "  PARAMETERS last_flag");
  EXPECT_EQ(count(program, "IF b_a_flag = 'B'"), 1);
}

TEST_F(ScreensTest, ProgramType2WithoutGetProcedureKeepsTheStatementProcedures) {
  request_.programType = 2;
  screen("S1", {}, {TestField{.name = "NAME", .get = {"x = 1"}}});
  // In program type 2 this flag drops the get procedure of the screen. Its say procedure and the
  // field's get statements must still be generated.
  request_.screens[0].flag = "Y";
  const std::vector<std::string> program = generate("C");
  EXPECT_TRUE(procedure(program, "PROCEDURE abread_1").empty());
  EXPECT_FALSE(procedure(program, "PROCEDURE absay_1").empty());
  EXPECT_FALSE(procedure(program, "PROCEDURE abgs_1_1").empty());
  EXPECT_EQ(count(program, "IF b_a_flag"), 0);
}

TEST_F(ScreensTest, ScreensWithoutFieldsAndWithoutLayouts) {
  screen("EMPTY", {}, {});
  screen("S2", {}, {TestField{.name = "NAME"}});
  // Names a third screen without creating its layout file, which leads to the one expected error;
  // the two screens before it are not affected.
  request_.screens[2].name = "GONE";
  const std::vector<std::string> program = generate("C");
  // Program types 4 to 6 skip a screen without fields.
  EXPECT_TRUE(procedure(program, "PROCEDURE abread_1").empty());
  // A skipped screen keeps its number: S2 is still read_2, so procedure names follow the position
  // in the request.
  EXPECT_FALSE(procedure(program, "PROCEDURE abread_2").empty());
  EXPECT_EQ(errors_, std::vector<std::string>{"SCREEN LAYOUT GONE.SD NOT FOUND"});
  request_.programType = 1;
  // Under program type 1 the same empty screen does get a get procedure, so the skip depends on
  // the program type.
  EXPECT_FALSE(procedure(generate("C"), "PROCEDURE abread_1").empty());
}

// The translator's reference read is the field loop's own: inside the
// statements no "IF auto_ref", and no LOOP: a statement procedure stands
// outside the get procedure's field loop, in either pass.
TEST_F(ScreensTest, ReferenceReadOfAStatementNeverLeavesALoopItIsNotIn) {
  file("REF", "R");
  screen("S1", {}, {TestField{.name = "NAME", .get = {"#SEEK REF(REF)"}, .say = {"#SEEK REF(REF)"}}});
  const std::vector<std::string> program = generate("C");
  std::vector<std::string> gs;
  addLine(gs, "  DO fpREF_s WITH 1, 'RG'", " Seek Ref. REF REF file");
  for (const char* l : {"  IF seek_stat > 0 .AND. seek_stat < 5", "    msg_line2 = std_text[3]",
                        "    DO zm_unref WITH 'REF'", "    DO prt_err", "  ENDIF"})
    gs.push_back(l);
  const std::vector<std::string> get = procedure(program, "PROCEDURE abgs_1_1");
  ASSERT_GT(get.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(get.begin() + 3, get.end() - 3), gs);
  const std::vector<std::string> say = procedure(program, "PROCEDURE abss_1_1");
  EXPECT_EQ(count(say, "LOOP"), 0);
  EXPECT_EQ(count(say, "DO fpREF_s WITH 1, 'RG'"), 1);
  EXPECT_EQ(count(program, "IF auto_ref"), 0);
}

TEST_F(ScreensTest, ProcessingFileThatIsMissingOrUnreadable) {
  screen("S1", {}, {TestField{.name = "A", .get = {"x = 1"}}});
  screen("S2", {}, {TestField{.name = "B"}});
  // S1's file is not a keyed file: reported, kept as it is, and the screen
  // is generated without statements. S2's is missing: created empty.
  writeFile("S1.VP", {"not a keyed file"});
  // Must come after screen(), which sets up the screen's files, and before generate(), which has
  // to cope with the gap.
  std::filesystem::remove(dir_ / "S2.VP");
  const std::vector<std::string> program = generate("C");
  EXPECT_EQ(errors_, std::vector<std::string>{"UNABLE TO OPEN PROCESSING FILE FOR SCREEN S1"});
  // The statements could not be read, so the get call has the empty target of a field without
  // statements.
  EXPECT_EQ(count(program, "DO get_fld WITH 'M->A', '040912000N.NN',''"), 1);
  EXPECT_TRUE(procedure(program, "PROCEDURE abgs_1_1").empty());
  std::ifstream kept(dir_ / "S1.VP");
  std::string first;
  std::getline(kept, first);
  // getline removes the newline but leaves the carriage return, so the comparison includes it. It
  // shows that the unreadable file was not replaced by an empty one.
  EXPECT_EQ(first, "not a keyed file\r");
  dictionary::KeyedFile vp(3);
  ASSERT_TRUE(vp.open(path("S2.VP")));
  std::string key;
  // The new file opens as a keyed file, and asking for a first key finds none.
  EXPECT_FALSE(vp.first("", key));
  vp.close();
}

TEST_F(ScreensTest, FieldsOffTheScreenOrTooLongForTheGetCallAreReported) {
  // Row 24 and column 81 are just outside the screen. Length 120 does not fit the two digits the
  // attribute text has for it. D is a correct field after the three faulty ones and shows that the
  // run goes on.
  screen("S1", {}, {TestField{.name = "A", .row = 24}, TestField{.name = "B", .column = 81},
                    TestField{.name = "C", .length = 120}, TestField{.name = "D", .row = 6}});
  const std::vector<std::string> program = generate("C");
  EXPECT_EQ(errors_, (std::vector<std::string>{
                         "FIELD A OF SCREEN S1 AT ROW 24, COLUMN 10 IS OFF THE SCREEN",
                         "FIELD B OF SCREEN S1 AT ROW 5, COLUMN 81 IS OFF THE SCREEN",
                         "FIELD C OF SCREEN S1 HAS A LENGTH OR DECIMALS ABOVE THE 99 OF THE GET CALL",
                     }));
  EXPECT_EQ(count(program, "DO get_fld WITH 'M->A'"), 0);
  EXPECT_EQ(count(program, "DO get_fld WITH 'M->B'"), 0);
  // A length that is too large is reported but the get is still generated, unlike a position off
  // the screen, which drops it.
  EXPECT_EQ(count(program, "DO get_fld WITH 'M->C'"), 1);
  EXPECT_EQ(count(program, "DO get_fld WITH 'M->D'"), 1);
}

TEST_F(ScreensTest, AFieldWhoseDefinitionRecordIsMissingIsReportedAndSkipped) {
  screen("S1", {}, {TestField{.name = "A"}, TestField{.name = "B", .row = 6}});
  // Shortens the definition file after it was written, so that the definition of A can still be
  // read and that of B cannot.
  std::filesystem::resize_file(dir_ / "S1.FD", 73 + 40);
  const std::vector<std::string> program = generate("C");
  EXPECT_EQ(errors_, std::vector<std::string>{"FIELD DEFINITION 2 OF FIELD B NOT FOUND IN S1.FD"});
  EXPECT_EQ(count(program, "DO get_fld"), 1);
}

// A screen whose get procedure fits its numbers comes out exactly as it
// did before say procedures could move: the lines as written, in the order
// written, compared with the output kept in testdata/.
TEST_F(ScreensTest, AScreenThatFitsKeepsItsOutputByteForByte) {
  request_.programType = 3;
  file("REF", "R");
  file("MAIN", "U", "~A~");
  screen("S1", {},
         {TestField{.name = "A", .get = {"#BEFORE", "x = 1", "#AFTER", "y = 2"}, .say = {"z = 3"}},
          TestField{.name = "B", .row = 6, .input = 'N', .file = "REF", .say = {"w = 1"}},
          TestField{.name = "C", .row = 7, .type = "NU", .length = 8, .decimals = 2, .file = "REF"},
          TestField{.name = "M", .row = 8, .type = "MO", .length = 30, .decimals = 4}});
  screen("S2", {}, {TestField{.name = "D", .input = 'N', .file = "REF"}});
  const char* source = std::getenv("ZELMIR_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "run by ctest, which names the source directory";
  for (const std::string dialect : {"C", "F"}) {
    generate(dialect);
    std::ifstream in(std::filesystem::path(source) / "cforge/phases/testdata" / ("fitting_screen." + dialect),
                     std::ios::binary);
    ASSERT_TRUE(in) << dialect;
    std::vector<std::string> kept;
    for (std::string line; std::getline(in, line);) kept.push_back(line);
    EXPECT_EQ(raw_, kept) << dialect;
  }
}

// Six display-only fields read in turn from reference files, each with
// DISPLAY statements: in program type 2 with search option "Y" each takes
// 33 lines of the get procedure, more than its 30 numbers.
class OverflowTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    request_.programType = 2;
    request_.searchOption = "Y";
    std::vector<TestField> fields;
    for (int i = 1; i <= 6; ++i) {
      const std::string name = "R" + std::to_string(i);
      file(name, "R");
      fields.push_back(TestField{.name = name, .row = 2 + i, .input = 'N', .file = name, .say = {"a = 1"}});
    }
    screen("S1", {}, fields);
    screen("S2", {}, {TestField{.name = "NEXT"}});
  }

  // Empty when every procedure of the sorted `program` starts with no block
  // open and closes each of its blocks in order; else what is wrong.
  static std::string structureFault(const std::vector<std::string>& program) {
    std::vector<std::string> open;
    std::string procedure;
    for (const std::string& line : program) {
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      std::string l = line.substr(first, line.find("&&") == std::string::npos ? std::string::npos
                                                                            : line.find("&&") - first);
      l.erase(l.find_last_not_of(' ') + 1);
      if (l.rfind("PROCEDURE ", 0) == 0) {
        if (!open.empty()) return l + " starts inside " + open.back() + " of " + procedure;
        procedure = l;
      }
      for (const char* o : {"IF ", "DO CASE", "DO WHILE "}) {
        if (l.rfind(o, 0) == 0) open.push_back(o);
      }
      for (const auto& [close, opener] : {std::pair{"ENDIF", "IF "}, std::pair{"ENDCASE", "DO CASE"},
                                          std::pair{"ENDDO", "DO WHILE "}}) {
        if (l != close) continue;
        if (open.empty() || open.back() != opener) return procedure + ": " + l + " closes nothing open";
        open.pop_back();
      }
    }
    return open.empty() ? "" : procedure + ": " + open.back() + " left open";
  }

  // Where the procedure that starts with `header` begins in `program`.
  static size_t at(const std::vector<std::string>& program, const std::string& header) {
    size_t i = 0;
    while (i < program.size() && program[i].rfind(header, 0) != 0) ++i;
    return i;
  }
};

TEST_F(OverflowTest, TheSayProcedureFollowsTheGetProcedureThatOutgrewItsNumbers) {
  for (const std::string dialect : {"C", "F"}) {
    const std::vector<std::string> program = generate(dialect);
    EXPECT_TRUE(errors_.empty()) << dialect << ": " << errors_.front();
    EXPECT_EQ(structureFault(program), "") << dialect;
    // Each procedure whole, one after the other: read_1, say_1, read_2, say_2.
    const std::vector<std::string> read = procedure(program, "PROCEDURE abread_1");
    const std::vector<std::string> say = procedure(program, "PROCEDURE absay_1");
    EXPECT_EQ(count(read, "PROCEDURE"), 1) << dialect;
    EXPECT_EQ(count(say, "PROCEDURE"), 1) << dialect;
    EXPECT_EQ(count(read, "Say field"), 6) << dialect;
    EXPECT_EQ(count(say, "Say field"), 6) << dialect;
    EXPECT_GT(read.size(), 30u * 6 + 30) << dialect;  // it did outgrow its numbers
    const size_t r1 = at(program, "PROCEDURE abread_1");
    EXPECT_EQ(at(program, "PROCEDURE absay_1"), r1 + read.size() + 2) << dialect;
    EXPECT_EQ(at(program, "PROCEDURE abread_2"), r1 + read.size() + 2 + say.size() + 2) << dialect;
    EXPECT_EQ(procedure(program, "PROCEDURE abread_2").back(), kStars) << dialect;
    // The raw lines: the say procedure's numbers follow the get procedure's.
    const auto number = [&](const std::string& text) {
      for (const std::string& l : raw_) {
        if (l.find(text) != std::string::npos) return std::stoi(l.substr(0, 5));
      }
      return -1;
    };
    EXPECT_EQ(number("PROCEDURE abread_1"), 16002) << dialect;
    EXPECT_EQ(number("PROCEDURE absay_1"), 16002 + static_cast<int>(read.size()) + 2) << dialect;
  }
}

TEST_F(OverflowTest, TheSortedProgramPassesTheHarbourSyntaxCheck) {
  const builder::HarbourToolchain toolchain = builder::findHarbourToolchain();
  if (toolchain.harbour.empty()) GTEST_SKIP() << "skipped: no Harbour toolchain (ZELMIR_HARBOUR, or hbmk2 on PATH)";
  const std::vector<std::string> program = generate("C");
  const std::filesystem::path source = dir_ / "CHECK.prg";
  {
    std::ofstream out(source, std::ios::binary);
    for (const std::string& line : program) out << line << "\r\n";
  }
  EXPECT_EQ(builder::checkSyntax(toolchain, source.string()), "");
}

}  // namespace
}  // namespace zelmir::cforge
