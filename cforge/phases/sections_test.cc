#include "cforge/phases/statement_sections.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cforge/phases/phase_fixture.h"
#include "cforge/phases/section_table.h"
#include "cforge/phases/sections_phase.h"

namespace zelmir::cforge {
namespace {

using testing::at41;
using testing::kStars;

class SectionsTest : public testing::PhaseTest {
 protected:
  void SetUp() override {
    PhaseTest::SetUp();
    // Small stand-ins for the standard library texts, in both dialects.
    for (const char* d : {"C", "F"}) {
      const std::string dialect(d);
      // The blank second line and the indented third one check two rules: a blank library line
      // leaves no output, and a library line's own indentation is added to the section's, so h
      // ends up four blanks in.
      writeFile("global.lt" + dialect, {"g = 1", "", "  h = '" + dialect + "'"});
      writeFile("text.lt" + dialect, {"t = 'Text'"});
      writeFile("errorsys.lt" + dialect, {"FUNCTION ErrorSys"});
      writeFile("printer.lt" + dialect, {"FUNCTION prt_line"});
    }
  }
  std::vector<std::string> sections(const std::string& dialect) {
    return run(dialect, [](GenerationContext& c, translate::TranslatorContext& t,
                           translate::TranslatorServices& s) { generateSections(c, t, s); });
  }
  // An empty list leaves a file without lines, which the generator treats differently from a
  // missing file.
  void statements(int n, const std::vector<std::string>& lines) {
    writeFile(request_.programName + ".P" + std::to_string(n), lines);
  }
  // Returns section numbers counted from 1, while the flags are indexed from 0: a 1 in
  // sectionFlags[1] is reported as section 2.
  std::vector<int> flagged() const {
    std::vector<int> out;
    for (int n = 1; n <= kSections; ++n)
      if (request_.sectionFlags[n - 1] == 1) out.push_back(n);
    return out;
  }
};

// The texts of section 1 in library mode, from the empty line before its
// header to the separator after its RETURN, with the user's lines (already
// translated) after the library texts.
std::vector<std::string> librarySection1(const std::string& dialect, const std::vector<std::string>& user) {
  std::vector<std::string> t = {
      "",
      kStars,
      at41("PROCEDURE abbfo_stmt", "Statements before files opened"),
      "",
      "  G = 1",
      "    H = '" + dialect + "'",
      "  ",
  };
  const std::vector<std::string> colours =
      dialect == "C" ? std::vector<std::string>{"   c_screen = SET_CLR(WHITE,BLUE)",
                                                "   c_inverse = SET_CLR(BLUE,WHITE)",
                                                "   c_uline = SET_CLR(UNDERLINE,BLUE)",
                                                "   f_get = SET_CLR(BLUE,WHITE)",
                                                "   f_get1 = SET_CLR(BLUE,WHITE)",
                                                "   f_get2 = SET_CLR(UNDERLINE,BLUE)",
                                                "   f_say = SET_CLR(WHITE,BLUE)",
                                                "   f_say1 = SET_CLR(BLUE,WHITE)",
                                                "   f_say2 = SET_CLR(UNDERLINE,BLUE)",
                                                "   c_qtext = SET_CLR(WHITE,BLUE) + \",\" + SET_CLR(BLUE,WHITE)"}
                     : std::vector<std::string>{"   DO SET_CLR WITH WHITE,BLUE, c_screen",
                                                "   DO SET_CLR WITH BLUE,WHITE, c_inverse",
                                                "   DO SET_CLR WITH UNDERLINE,BLUE, c_uline",
                                                "   DO SET_CLR WITH BLUE,WHITE, f_get",
                                                "   DO SET_CLR WITH BLUE,WHITE, f_get1",
                                                "   DO SET_CLR WITH UNDERLINE,BLUE, f_get2",
                                                "   DO SET_CLR WITH WHITE,BLUE, f_say",
                                                "   DO SET_CLR WITH BLUE,WHITE, f_say1",
                                                "   DO SET_CLR WITH UNDERLINE,BLUE, f_say2",
                                                "   zm_clr1 = ''",
                                                "   DO SET_CLR WITH WHITE,BLUE, zm_clr1",
                                                "   zm_clr2 = ''",
                                                "   DO SET_CLR WITH BLUE,WHITE, zm_clr2",
                                                "   c_qtext = zm_clr1 + \",\" + zm_clr2"};
  t.insert(t.end(), colours.begin(), colours.end());
  t.insert(t.end(), {"   SET COLOR TO &c_screen, &f_get", "  ", "  T = 'Text'"});
  t.insert(t.end(), user.begin(), user.end());
  t.push_back("  RETURN");
  t.push_back(kStars);
  return t;
}

// Line numbers from `first` in front of every text; an empty text is the
// single blank of an empty line.
std::vector<std::string> numbered(double first, const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  // An empty text uses up a number too: from 70000, the texts "" and "x" give "70000 " and
  // "70001x".
  for (const std::string& t : texts) out.push_back(fiveDigits(first++) + (t.empty() ? " " : t));
  return out;
}

TEST_F(SectionsTest, ClipperProgramOutsideLibraryModeWithoutFilesWritesNothing) {
  request_.programType = 5;  // looks at every section but 18 and 19
  EXPECT_TRUE(sections("C").empty());
  EXPECT_TRUE(flagged().empty());
}

// FoxBASE is in library mode whatever the option and the master setting are, so section 1 is
// written even without a statement file.
TEST_F(SectionsTest, FoxbaseWithoutFilesGetsTheLibrarySectionOnly) {
  EXPECT_EQ(sections("F"), numbered(70000, librarySection1("F", {})));
  EXPECT_EQ(flagged(), std::vector<int>{1});
  EXPECT_TRUE(errors_.empty());
}

TEST_F(SectionsTest, ClipperLibraryModeWithStatementsAndInsertions) {
  request_.masterProgram = 1;
  statements(1, {"x = 1", "#exitkey = #true"});
  std::vector<std::string> expected = librarySection1("C", {"  X = 1", "  exit_req = .t."});
  // For Clipper the two function libraries follow the closing separator of section 1, each as an
  // empty line, a separator, the library's line and a separator: 24 + 8 = 32 lines in all.
  for (const char* f : {"FUNCTION ERRORSYS", "FUNCTION PRT_LINE"}) {
    expected.insert(expected.end(), {"", kStars, f, kStars});
  }
  EXPECT_EQ(sections("C"), numbered(70000, expected));
}

TEST_F(SectionsTest, LibraryModeComesFromOptionOrMaster) {
  // Clipper: library mode unless the program option is "Y" in a program
  // that is not the master.
  struct Case {
    std::string option;
    int master;
    bool library;
  };
  for (const Case& c : {Case{"Y", 0, false}, Case{"Y", 1, true}, Case{"N", 0, true}, Case{"", 0, true}}) {
    request_.programOption = c.option;
    request_.masterProgram = c.master;
    EXPECT_EQ(libraryMode(request_, true), c.library) << c.option << " " << c.master;
    EXPECT_TRUE(libraryMode(request_, false));
    // A flag left at 1 by the case before would suppress the header and still bring a RETURN, so
    // the output would not be empty even without the libraries.
    request_.sectionFlags = {};
    EXPECT_EQ(sections("C").empty(), !c.library) << c.option << " " << c.master;
  }
}

// A statement file that exists but has no lines makes the generator pass over section 1
// altogether, the function libraries at its end included. With no file at all the same request
// would bring in the library texts.
TEST_F(SectionsTest, EmptyFirstStatementFileSuppressesTheLibraries) {
  request_.masterProgram = 1;
  statements(1, {});
  EXPECT_TRUE(sections("C").empty());
  EXPECT_TRUE(sections("F").empty());
  EXPECT_TRUE(flagged().empty());
}

TEST_F(SectionsTest, DeclarationsGoToTheDeclarationsBlock) {
  statements(2, {"#public counter", "#lib(extra)", "y = 2"});
  // The PRIVATE line reaches the declarations block although it comes from a library. The library
  // command itself uses no number: Z = 3 takes 70004, the first one after the header.
  writeFile("extra.ltC", {"#PRIVATE temp", "z = 3"});
  const std::vector<std::string> expected = {
      "70000 ",
      "70001" + kStars,
      "70002" + at41("PROCEDURE abafo_stmt", "Statements after files opened"),
      "70003 ",
      "00500  PUBLIC COUNTER",
      "00501  PRIVATE TEMP",
      "70004  Z = 3",
      "70005  Y = 2",
      "70006  RETURN",
      "70007" + kStars,
  };
  EXPECT_EQ(sections("C"), expected);
  // The two declarations used 500 and 501; a counter holds the next free number.
  EXPECT_EQ(blocks_.counter(Block::kDeclarations), 502);
  EXPECT_EQ(flagged(), std::vector<int>{2});
}

TEST_F(SectionsTest, BatchLogicAndUserProceduresHaveBlocksOfTheirOwn) {
  statements(2, {"a = 1"});
  statements(11, {"b = 2"});
  statements(12, {"c = 3"});
  statements(17, {"PROCEDURE mine", "RETURN"});
  const std::vector<std::string> expected = {
      "70000 ",
      "70001" + kStars,
      "70002" + at41("PROCEDURE abafo_stmt", "Statements after files opened"),
      "70003 ",
      "70004  A = 1",
      "70005  RETURN",
      "70006" + kStars,
      "01500 ",
      "01501  B = 2",
      "70007 ",
      "70008" + kStars,
      "70009" + at41("PROCEDURE abbfc_stmt", "Statements before files closed"),
      "70010 ",
      "70011  C = 3",
      "70012  RETURN",
      "70013" + kStars,
      "96000 ",
      "96001  PROCEDURE MINE",  // no program prefix in the user's own procedures
      "96002  RETURN",
  };
  EXPECT_EQ(sections("C"), expected);
  EXPECT_EQ(flagged(), (std::vector<int>{2, 11, 12, 17}));
  EXPECT_EQ(blocks_.counter(Block::kBatchLogic), 1502);
  EXPECT_EQ(blocks_.counter(Block::kSections), 70014);
  EXPECT_EQ(blocks_.counter(Block::kUserProcedures), 96003);
}

// No change of block follows section 17, so sections 18 and 19 go on in the numbers of the user
// procedures: 96002 comes straight after X = 1.
TEST_F(SectionsTest, RangeSectionsFollowTheUserProceduresInType4) {
  request_.programType = 4;
  statements(17, {"x = 1"});
  statements(18, {"y = 2"});
  statements(19, {"PROCEDURE z"});
  const std::vector<std::string> expected = {
      "96000 ",
      "96001  X = 1",
      "96002 ",
      "96003" + kStars,
      "96004" + at41("PROCEDURE abbr_stmt", "Statements before ranges"),
      "96005 ",
      "96006  Y = 2",
      "96007  RETURN",
      "96008" + kStars,
      "96009 ",
      "96010" + kStars,
      "96011" + at41("PROCEDURE abar_stmt", "Statements after ranges"),
      "96012 ",
      "96013  PROCEDURE abZ",  // the prefix is back after section 17
      "96014  RETURN",
      "96015" + kStars,
  };
  EXPECT_EQ(sections("C"), expected);
}

TEST_F(SectionsTest, ScreenAndRangeSectionsOnlyForTheirProgramTypes) {
  for (int n : {15, 16, 18, 19}) statements(n, {"x = 1"});
  // Indexed by program type minus 1. Type 6 also writes the batch logic tail, but the tail sets no
  // flag, so its entry is empty.
  const std::vector<std::vector<int>> expected = {{}, {}, {}, {18, 19}, {15, 16}, {}};
  for (int type = 1; type <= 6; ++type) {
    request_.programType = type;
    request_.sectionFlags = {};
    sections("C");
    EXPECT_EQ(flagged(), expected[type - 1]) << "program type " << type;
  }
}

TEST_F(SectionsTest, BatchLogicTailOfType6) {
  request_.programType = 6;
  const std::vector<std::string> clipperTail = {
      "01500DO abfinish",
      "01501IF ret_master",
      "01502  BREAK",
      "01503ENDIF",
      "01504" + at41("END", "End of BEGIN/SEQUENCE for exception handling"),
      "01505IF .NOT. ret_master",
      "01506" + at41("  CLOSE ALL", "Close all databases"),
      "01507  SET CURSOR ON",
      "01508ENDIF",
      "01509" + at41("RETURN", "Return to caller"),
  };
  // Without statements in section 11 the indentation is still 0 and no empty line is written, so
  // the tail starts at 01500 in the first column.
  EXPECT_EQ(sections("C"), clipperTail);  // no statement file for section 11

  // With a statement the tail keeps the section's indentation of 2. For FoxBASE it stops after the
  // ENDIF and has RETURN where Clipper has BREAK.
  statements(11, {"#jump = #false"});
  const std::vector<std::string> lines = sections("F");  // after the library section 1
  const std::vector<std::string> tail = {
      "01500 ", "01501  skip_req = .f.", "01502  DO abfinish", "01503  IF ret_master",
      "01504    RETURN", "01505  ENDIF",
  };
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - tail.size(), lines.end()), tail);
}

// A fault does not end the section: the faulty line is written untranslated, the next one is
// translated as usual, and a single error is reported.
TEST_F(SectionsTest, TranslatorFaultIsReportedWithTheHeader) {
  statements(3, {"x = (1", "y = 2"});
  const std::vector<std::string> lines = sections("C");
  // Four header lines, two statements, RETURN and the separator.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "70004  x = (1");  // written all the same
  EXPECT_EQ(lines[5], "70005  Y = 2");
  EXPECT_EQ(errors_, std::vector<std::string>{sectionHeader(3) + ":  UNMATCHED BRACKETS '()'"});
}

// Closing a framed section depends on its flag alone: sections 3 and 4 have no statements here and
// still write RETURN and a separator, 70003 to 70006. Their RETURN lines are two blanks in because
// section 2 left that indentation behind.
TEST_F(SectionsTest, FlagSetBeforehandSuppressesOnlyTheHeader) {
  request_.sectionFlags[1] = 1;  // section 2, with a statement file
  request_.sectionFlags[2] = 1;  // section 3, without one
  request_.sectionFlags[3] = 1;  // section 4: an empty header text, still closed
  request_.sectionFlags[10] = 1;  // section 11 is never closed
  statements(2, {"a = 1"});
  const std::vector<std::string> expected = {
      "70000  A = 1",  "70001  RETURN", "70002" + kStars, "70003  RETURN",
      "70004" + kStars, "70005  RETURN", "70006" + kStars,
  };
  EXPECT_EQ(sections("C"), expected);
}

// The sections whose header text is empty are framed like the others: the
// separator, the (empty) header line and an empty line, then "RETURN" and
// the separator.
TEST_F(SectionsTest, SectionsWithAnEmptyHeaderTextAreFramedAllTheSame) {
  for (int n : {4, 5, 6, 8, 9, 10}) {
    request_.sectionFlags = {};
    statements(n, {"x = 1"});
    const std::vector<std::string> expected = {
        "70000 ", "70001" + kStars, "70002 ", "70003 ", "70004  X = 1", "70005  RETURN", "70006" + kStars,
    };
    EXPECT_EQ(sections("C"), expected) << "section " << n;
    EXPECT_EQ(flagged(), std::vector<int>{n});
    // The next round would otherwise find this file as well and write two sections.
    std::filesystem::remove(dir_ / (request_.programName + ".P" + std::to_string(n)));
  }
}

TEST_F(SectionsTest, EmptyLinesOfAStatementFileAreEmptyLines) {
  statements(2, {"", "a = 1", ""});
  const std::vector<std::string> lines = sections("C");
  // Four header lines, three statement lines, RETURN and the separator. Unlike a blank library
  // line, an empty statement line keeps its number and the two blanks of indentation.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7),
            (std::vector<std::string>{"70004  ", "70005  A = 1", "70006  "}));
}

}  // namespace
}  // namespace zelmir::cforge

namespace zelmir::cforge {
namespace {

// The phase as the driver runs it takes the command sign and the field
// delimiter of SCREEN.KYS, also for the library commands of section 1.
TEST_F(SectionsTest, DriverPhaseUsesTheConfiguredCommandSign) {
  settings_.commandSign = '!';
  settings_.fieldDelimiter = '^';
  statements(2, {"!exitkey = !true", "x = ^^"});
  const std::vector<std::string> lines =
      run("F", [](GenerationContext& c, translate::TranslatorContext&, translate::TranslatorServices&) {
        runSectionsPhase(c);
      });
  const std::vector<std::string> section1 = numbered(70000, librarySection1("F", {}));
  ASSERT_EQ(lines.size(), section1.size() + 8);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + section1.size()), section1);
  EXPECT_EQ(lines[section1.size() + 4], fiveDigits(70000 + section1.size() + 4) + "  exit_req = .t.");
  EXPECT_EQ(errors_, std::vector<std::string>{sectionHeader(2) + ":  SYNTAX ^^ CANNOT BE USED"});
}

}  // namespace
}  // namespace zelmir::cforge
