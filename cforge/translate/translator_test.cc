// The translation of one statement: comments and literals, the checks that
// stop early, field references, the library and browse commands and the
// two-pass scan with its completion.
#include "cforge/translate/translator.h"

#include <gtest/gtest.h>

#include "cforge/translate/command_text.h"
#include "cforge/translate/translator_fixture.h"

namespace zelmir::cforge::translate {
namespace {

using testing::TranslatorFixture;
using testing::Written;

// Statements go through translateStatement on a fixture, and the text, status and message that
// come back are compared with literal expectations. Tables of statements run through expectOk or
// expectErrors, and cases that need their own context build a fixture for each. Rows of one table
// share a fixture, so its lookups, written lines and library state carry over from row to row.
// Expected texts rest on the sample request: prefix AB replaces "zzz", FP replaces "fff", and the
// array brackets are "[" and "]".
struct Case {
  const char* statement;
  const char* expected;
};

// Cases that translate cleanly (status ok, nothing written by the translator).
void expectOk(TranslatorFixture& f, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const TranslationResult r = f.translate(c.statement);
    EXPECT_EQ(r.status, StatementStatus::kOk) << c.statement << " -> " << r.message;
    EXPECT_EQ(r.text, c.expected) << c.statement;
    EXPECT_TRUE(r.message.empty()) << c.statement;
  }
  // Checked once after the loop, this covers every statement the fixture has translated so far,
  // including those before this call.
  EXPECT_TRUE(f.services.lines.empty());
}

struct ErrorCase {
  const char* statement;
  const char* message;
};

// Compares status and message but not the returned text; a test that cares about the line after an
// error translates the statement again itself.
void expectErrors(TranslatorFixture& f, const std::vector<ErrorCase>& cases) {
  for (const ErrorCase& c : cases) {
    const TranslationResult r = f.translate(c.statement);
    EXPECT_EQ(r.status, StatementStatus::kError) << c.statement;
    EXPECT_EQ(r.message, c.message) << c.statement;
  }
}

// The two blanks in the result are the statement's own. The indentation of 4 does not show in the
// returned text; it only moves lines that the translator writes itself. The developer's comment
// keeps its case because it is cut off before the statement is upper-cased, and the command's
// comment follows it.
TEST(TranslatorTest, WorkedExampleClipper) {
  TranslatorFixture f;
  const TranslationResult r = f.translate("  #use(customer) && open the file", 4);
  EXPECT_EQ(r.status, StatementStatus::kOk) << r.message;
  EXPECT_EQ(r.text, "  DO FPCUSTOMER_u WITH .f., 'YYNNNNNNNNNNNN' && open the file &&USE CUSTOMER");
  EXPECT_TRUE(f.services.lines.empty());
}

TEST(TranslatorTest, WorkedExampleFoxBase) {
  TranslatorFixture f;
  f.context.dialect = "F";
  const TranslationResult r = f.translate("  #use(customer) && open the file");
  EXPECT_EQ(r.status, StatementStatus::kOk) << r.message;
  EXPECT_EQ(r.text, "  DO FPusefle WITH 'CUSTOMER' && open the file &&USE CUSTOMER");
}

// FoxBASE's FKEY OFF( puts its argument into three slots; a command inside
// that argument is met again in every copy. Found by fuzzing: the statement
// grew until memory ran out.
TEST(TranslatorTest, AStatementThatWouldGrowWithoutEndIsRefused) {
  TranslatorFixture f;
  f.context.dialect = "F";
  // The brackets balance, two of each, so the statement passes the early checks and reaches the
  // scan. There the size is compared with 32 * 1024 after each handled command, which is what ends
  // the growth.
  const TranslationResult r = f.translate("#FKEY OFF(#FKEY OFF()\"\")");
  EXPECT_EQ(r.status, StatementStatus::kError);
  EXPECT_EQ(r.message, "STATEMENT GROWS TOO LONG IN TRANSLATION");
  // Commands side by side are translated as before.
  const TranslationResult two = f.translate("#FKEY OFF(R) #FKEY OFF(Q)");
  EXPECT_EQ(two.status, StatementStatus::kOk) << two.message;
  EXPECT_EQ(two.text, "fk_proc[R] = IIF(LEFT(fk_proc[R], 1) = '+', fc_proc[R], '') "
                      "fk_proc[Q] = IIF(LEFT(fk_proc[Q], 1) = '+', fc_proc[Q], '')");
}

TEST(TranslatorTest, SecondWorkedExample) {
  TranslatorFixture f;
  expectOk(f, {{"if #escapekey .and. |amount| > 0", "IF esc_used .AND. M->AMOUNT > 0"}});
  // One lookup per delimited pair, with the name already in upper case.
  EXPECT_EQ(f.services.lookups, std::vector<std::string>{"AMOUNT"});
}

// A line whose first nonblank is "*" returns before quotes are looked at, so an apostrophe or an
// open bracket in it does no harm. A "&&" comment does pass through the quote step: the apostrophe
// in "don't" gets a closing quote added, which restoreLiterals takes off again. Either way the
// comment has left the statement before the checks and the scan, so "#use(x)" in it stays text.
TEST(TranslatorTest, CommentsComeBackUnchanged) {
  TranslatorFixture f;
  expectOk(f, {
                  {"", ""},
                  {"* note #use(x) |a", "* note #use(x) |a"},
                  {"   * it's (", "   * it's ("},
                  {"&& note #use(x)", "&& note #use(x)"},
                  {"  && don't", "  && don't"},
              });
}

// Literals become placeholders before the search for "&&", the upper-casing, the checks and the
// marker replacement, and they return as the last step of completion. One quote character serves
// the whole line: a double quote anywhere makes it the delimiter, which is why 'b' turns into 'B'
// in the third row.
TEST(TranslatorTest, QuotedLiteralsKeepTheirText) {
  TranslatorFixture f;
  expectOk(f, {
                  // Case, command signs, delimiters and brackets inside a literal.
                  {"x = \"Hi #there |( &&\"", "X = \"Hi #there |( &&\""},
                  {"x = 'a' + 'b'", "X = 'a' + 'b'"},
                  // With a double quote in the line apostrophes are plain text.
                  {"x = \"a\" + 'b'", "X = \"a\" + 'B'"},
                  // The markers in a literal are the developer's text.
                  {"x = 'zzz fff xxx'", "X = 'zzz fff xxx'"},
                  // A quote in a comment that stands after the "&&".
                  {"x = 1 && don't", "X = 1 && don't"},
                  {"x = 'a' && it's", "X = 'a' && it's"},
              });
}

// The placeholder is the negated ordinal as a 16-bit two's complement number, low byte first: -3
// is 0xFFFD, giving FD FF, and -257 is 0xFEFF, giving FF FE. The value 257 shows that the high
// byte changes as well.
TEST(TranslatorTest, LiteralPlaceholdersAreMinusTheQuoteOrdinal) {
  EXPECT_EQ(literalPlaceholder(1), std::string("\xFF\xFF", 2));
  EXPECT_EQ(literalPlaceholder(3), std::string("\xFD\xFF", 2));
  EXPECT_EQ(literalPlaceholder(257), std::string("\xFF\xFE", 2));
}

// Quotes are checked first, then delimiters, then brackets. In the second row the open literal
// runs to the end of the line and swallows the "&&", so no comment is found that could excuse the
// missing quote.
TEST(TranslatorTest, ChecksBeforeTheScan) {
  TranslatorFixture f;
  expectErrors(f, {
                      {"x = \"abc", "UNMATCHED QUOTES \"\""},
                      {"x = 'abc && not a comment", "UNMATCHED QUOTES \"\""},
                      {"x = |amount", "UNMATCHED FIELD DELIMITER '|'"},
                      {"x = (1 + 2", "UNMATCHED BRACKETS '()'"},
                  });
}

TEST(TranslatorTest, BracketsInLiteralsDoNotCount) {
  TranslatorFixture f;
  expectOk(f, {{"x = '(' + 'a'", "X = '(' + 'a'"}});
  // The ")" sits in a placeholder when the brackets are counted, leaving one open against none
  // closed.
  expectErrors(f, {{"x = ')' + (", "UNMATCHED BRACKETS '()'"}});
}

TEST(TranslatorTest, AfterAnEarlyErrorTheStatementIsReturnedAsReceived) {
  TranslatorFixture f;
  const TranslationResult r = f.translate("  x = |amount + 'a' && note");
  EXPECT_EQ(r.status, StatementStatus::kError);
  // By the time the delimiter check fails, the working copy is upper-cased and has lost its
  // literal and comment; the returned line comes from the argument instead, so nothing of that
  // shows.
  EXPECT_EQ(r.text, "  x = |amount + 'a' && note");
}

// An array reference uses the element number when it is above 0 and the element expression
// otherwise. For a report total the subscript is computed in the generated program: with total_lev
// 2 and rep_elm 5, element 3 becomes (2 - 1) * 5 + 3 = 8.
TEST(TranslatorTest, CurrentFieldReferenceBySectionKind) {
  struct KindCase {
    SectionKind kind;
    bool reportTotal;
    CurrentField field;
    const char* expected;
  };
  const std::vector<KindCase> cases = {
      {SectionKind::kCurrentField, false, {"NAME", false, 0, ""}, "X = M->NAME"},
      {SectionKind::kCurrentField, false, {"ARR", true, 3, ""}, "X = ARR[3]"},
      {SectionKind::kCurrentField, false, {"ARR", true, 0, "I"}, "X = ARR[I]"},
      {SectionKind::kReport, false, {"NAME", false, 0, ""}, "X = M->NAME"},
      {SectionKind::kReport, true, {"REPTOT", true, 3, ""},
       "X = REPTOT[((total_lev - 1) * rep_elm) + 3]"},
      // The flag counts only in the report kind.
      {SectionKind::kCurrentField, true, {"REPTOT", true, 3, ""}, "X = REPTOT[3]"},
  };
  for (const KindCase& c : cases) {
    // A new fixture for each case keeps the section kind and total flag of one row from reaching
    // the next.
    TranslatorFixture f;
    f.context.sectionKind = c.kind;
    f.context.reportTotalField = c.reportTotal;
    f.context.currentField = c.field;
    const TranslationResult r = f.translate("x = ||");
    EXPECT_EQ(r.status, StatementStatus::kOk) << r.message;
    EXPECT_EQ(r.text, c.expected);
  }
}

TEST(TranslatorTest, CurrentFieldReferenceErrors) {
  TranslatorFixture f;
  f.context.currentField = {"NAME", false, 0, ""};
  // The brackets balance, so the earlier check lets this through; the fault comes from the "("
  // directly after the pair.
  expectErrors(f, {{"x = ||(1)", "ILLEGAL USE OF ARRAY '||('"}});
  // The section kind is tested before the character after the pair, so in this kind the pair is
  // refused whatever follows it.
  f.context.sectionKind = SectionKind::kNoCurrentField;
  expectErrors(f, {{"x = ||", "SYNTAX || CANNOT BE USED"}});
}

// The inserted name brings a new "!!" with it. The search resumes behind the inserted text;
// starting over from the front would replace that pair again and again without end.
TEST(TranslatorTest, CurrentFieldWhoseNameHoldsTheDelimiterIsNotTakenAgain) {
  TranslatorFixture f;
  f.context.fieldDelimiter = '!';
  f.context.currentField = {"A!!B", false, 0, ""};
  // With a system name set, the next step would take the "!!" left in the result for a field with
  // an empty name and report it as not defined.
  f.request.systemName.clear();
  const TranslationResult r = f.translate("x = !!");
  EXPECT_EQ(r.text, "X = M->A!!B");
}

// Pairs are resolved from the left, one per round. For |qty|(|idx|) the first round gives
// QTY[|IDX|], carrying the inner pair along as the subscript, and the second turns it into
// QTY[M->IDX].
TEST(TranslatorTest, DelimitedFieldNames) {
  TranslatorFixture f;
  expectOk(f, {
                  {"x = |amount| + |idx|", "X = M->AMOUNT + M->IDX"},
                  {"x = |qty|(2)", "X = QTY[2]"},
                  {"x = |qty|(|idx|)", "X = QTY[M->IDX]"},
                  // A whole array may be named in SUM( ...
                  {"x = sum(|qty|)", "X = SUM(QTY)"},
              });
  // The length limit is tested before the lookup, so the 11-character name gets the length message
  // although it is not in the dictionary either.
  expectErrors(f, {
                      {"x = |amount|(1)", "FIELD AMOUNT IS NOT AN ARRAY"},
                      {"x = |qty|", "FIELD QTY IS AN ARRAY"},
                      {"x = |nosuch|", "FIELD NOSUCH NOT DEFINED"},
                      {"x = |abcdefghijk|", "Field ABCDEFGHIJK is longer than the maximum of 10 characters"},
                      // ... and after the command sign followed by "S(", which
                      // is no command: the scan finds nothing there.
                      {"#s(|qty|)", "UNKNOWN USE OF THE COMMAND SIGN '#' in #s(|qty|)"},
                  });
}

// Without a system name the field step returns at once: the delimiters stay in the line and the
// name is merely upper-cased with the rest.
TEST(TranslatorTest, WithoutSystemNameFieldNamesStay) {
  TranslatorFixture f;
  f.request.systemName.clear();
  expectOk(f, {{"x = |nosuch|", "X = |NOSUCH|"}});
  EXPECT_TRUE(f.services.lookups.empty());
}

TEST(TranslatorTest, LibraryCommandOpensTheLibrary) {
  TranslatorFixture f;
  f.services.libraries["GLOBAL.ltC"] = {"x = 1", "", "y = 2"};
  // The returned line is ignored here; what counts is the state left in the context, which the
  // caller uses to copy the library.
  f.translate("   #lib(global)");
  EXPECT_TRUE(f.context.library.open);
  EXPECT_EQ(f.context.library.extraIndentation, 3);
  EXPECT_EQ(f.context.library.lines, (std::vector<std::string>{"x = 1", "", "y = 2"}));

  // While it is open a library cannot name another.
  f.services.libraries["OTHER.ltC"] = {"z = 3"};
  const TranslationResult r = f.translate("#lib(other)");
  // With a library open the lookup is skipped altogether, so the command stays in the statement
  // and ends as an unknown use of the sign. The message quotes the source copy, hence the lower
  // case.
  EXPECT_EQ(r.message, "UNKNOWN USE OF THE COMMAND SIGN '#' in #lib(other)");
  EXPECT_EQ(f.context.library.lines.size(), 3u);
}

TEST(TranslatorTest, LibraryOfTheDialect) {
  TranslatorFixture f;
  f.services.libraries["GLOBAL.ltC"] = {"x = 1"};
  // The dialect is part of the library key: this asks for "GLOBAL.ltF" while only the text for C
  // exists.
  f.context.dialect = "F";
  expectErrors(f, {{"#lib(global)", "LIBRARY GLOBAL NOT FOUND"}});
  EXPECT_FALSE(f.context.library.open);
}

// The number in the procedure name is the screen's position, so ITEMS gives zzzlist_2, and
// completion makes it ABlist_2. Browse runs before the command scan: when FKEY SET is in the line
// it leaves the bare procedure name as that command's argument, otherwise it writes the assignment
// to browse_fld.
TEST(TranslatorTest, BrowseCommand) {
  TranslatorFixture f;
  expectOk(f, {
                  {"#browse(items)", "browse_fld = 'ABlist_2' &&Browse screen ITEMS"},
                  {"#fkey set(1,#browse(items))", "fk_proc[1] = 'ABlist_2' &&Browse screen ITEMS"},
                  // The closing quote added to a quote in the comment goes, wherever
                  // the command comments end.
                  {"#browse(main) && it's", "browse_fld = 'ABlist_1' && it's &&Browse screen MAIN"},
              });
  expectErrors(f, {{"#browse(nope)", "SCREEN NOPE NOT FOUND FOR COMMAND BROWSE("}});
}

// The first row that matches wins, so the order of keywords sharing a beginning matters: with JUMP
// tried before JUMPON, "#jumpon" would come out as "skip_reqON". The first pass takes only
// category 11 words with no "(" after them; the second takes whatever else matches.
TEST(TranslatorTest, ScanTakesTheFirstMatchingRowOfEachPass) {
  TranslatorFixture f;
  expectOk(f, {
                  // Pass 0 does not take the word for the bracketed command.
                  {"#delete(orders)", "DO FPORDERS_d &&DELETE ORDERS"},
                  {"#delete", "fm_stat = std_text[8]"},
                  {"#get colour1", "f_get1"},
                  {"#get colour", "f_get"},
                  {"#jumpon", "skip_on = .t."},
                  {"#jump", "skip_req"},
                  {"#printer name", "p_type"},
                  // No word boundary is needed after a keyword.
                  {"#printxyz", "DO prt_lineXYZ"},
                  // A word before "(" is taken in pass 1; the bracket follows it.
                  {"#bell(1)", "bell_req(1)"},
                  {"#rangedesc = #range", "desc_fld = sel_fld"},
                  {"x = #true .and. #escapekey", "X = .t. .AND. esc_used"},
              });
}

// "#id + #id" becomes "zzz + zzz" in the scan, and completion replaces just the first. Markers are
// matched in lower case, so a zzz typed by the developer outside a literal is already ZZZ by then
// and is left alone.
TEST(TranslatorTest, MarkersAtCompletion) {
  TranslatorFixture f;
  expectOk(f, {
                  // Only the first "zzz" and "fff" are replaced; every "xxx" and "yyy".
                  {"#id + #id", "AB + zzz"},
                  {"#amend + #insert", "fm_stat = std_text[7] + fm_stat = std_text[6]"},
                  {"x = 'zzz' + zzz", "X = 'zzz' + ZZZ"},
              });
}

// A row marked for one dialect is passed over under the other, so the same word yields a different
// keyword while its argument is treated alike.
TEST(TranslatorTest, DialectWords) {
  struct DialectCase {
    const char* dialect;
    const char* statement;
    const char* expected;
  };
  for (const DialectCase& c : std::vector<DialectCase>{
           {"C", "#function test", "FUNCTION TEST"},
           {"F", "#function test", "PROCEDURE TEST"},
           {"C", "#parameter a", "PARAMETERS A"},
           {"F", "#parameter a", "PARAMETER A"},
       }) {
    TranslatorFixture f;
    f.context.dialect = c.dialect;
    expectOk(f, {{c.statement, c.expected}});
  }
}

// A pass stops at the first sign not followed by a letter A to Z, so in "x = # #escapekey" the
// known word is never reached. A sign that no row matches also stays, and any sign left after the
// scan brings the message.
TEST(TranslatorTest, CommandSignWithoutCommand) {
  TranslatorFixture f;
  expectErrors(f, {
                      {"#1abc", "UNKNOWN USE OF THE COMMAND SIGN '#' in #1abc"},
                      // The pass ends at "# " so that the word after it stays.
                      {"x = # #escapekey", "UNKNOWN USE OF THE COMMAND SIGN '#' in x = # #escapekey"},
                      {"x = #nosuch", "UNKNOWN USE OF THE COMMAND SIGN '#' in x = #nosuch"},
                      {"x = 1 #", "UNKNOWN USE OF THE COMMAND SIGN '#' in x = 1 #"},
                      // The source copy carries the closing quote added to it.
                      {"#zz && it's", "UNKNOWN USE OF THE COMMAND SIGN '#' in #zz && it's'"},
                  });
  // The line is still returned for writing, upper-cased and with both signs in place.
  const TranslationResult r = f.translate("x = # #escapekey");
  EXPECT_EQ(r.text, "X = # #ESCAPEKEY");
}

TEST(TranslatorTest, OtherCommandSignAndDelimiter) {
  TranslatorFixture f;
  f.context.commandSign = '@';
  f.context.fieldDelimiter = '~';
  // With the sign set to "@", "#" is ordinary text and passes through.
  expectOk(f, {{"#x = @escapekey + ~amount~", "#X = esc_used + M->AMOUNT"}});
}

TEST(TranslatorTest, ReferenceReadReplacesTheStatement) {
  TranslatorFixture f;
  f.context.currentField = {"CUSTNO", false, 0, ""};
  const TranslationResult r = f.translate("  #seek ref(customer) && ignored", 4);
  EXPECT_EQ(r.status, StatementStatus::kWritten);
  EXPECT_EQ(r.text, "");
  const std::string m = testing::kMark;
  EXPECT_EQ(f.services.lines, (std::vector<Written>{
                                  {"DO FPCUSTOMER_s WITH 1, 'RG'" + m + " Seek Ref. CUSTOMER Customers", 6},
                                  {"IF seek_stat > 0 .AND. seek_stat < 5", 6},
                                  {"msg_line2 = std_text[3]", 8},
                                  {"DO zm_unref WITH 'CUSTOMER'", 8},
                                  {"DO prt_err", 8},
                                  {"ENDIF", 6},
                              }));
}

TEST(TranslatorTest, OddBytesAndLongStatementsAreSafe) {
  TranslatorFixture f;
  std::string odd;
  // The counter is an int so that it can pass 255 and end the loop. The string holds one double
  // quote, which opens a literal that never closes.
  for (int c = 1; c < 256; ++c) odd += static_cast<char>(c);
  struct Odd {
    std::string statement;
    StatementStatus status;
    std::string message;
  };
  // Several rows end at the bracket check, before any command is looked at, even the one with 3000
  // signs. The 126 apostrophes pair up as 63 empty literals. The key number has more digits than a
  // 64-bit integer can hold, and the warning repeats them as typed.
  const std::vector<Odd> cases = {
      {odd, StatementStatus::kError, "UNMATCHED QUOTES \"\""},
      {std::string(126, '\''), StatementStatus::kOk, ""},
      {std::string(3000, '#') + "USE(", StatementStatus::kError, "UNMATCHED BRACKETS '()'"},
      {std::string("#use(") + std::string(4000, 'a') + ")", StatementStatus::kError,
       std::string("WARNING: FILE ") + std::string(4000, 'A') + " NOT FOUND. WILL USE MACRO (&" + std::string(4000, 'A') +
           ") IN COMMAND USE("},
      {std::string("#fkey set(") + std::string(100, ',') + ")", StatementStatus::kOk, ""},
      {"#seek(customer) with indexkey(99999999999999999999999)", StatementStatus::kError,
       "WARNING: POSSIBLE INVALID KEY NO. 99999999999999999999999 FOR FILE CUSTOMER IN COMMAND SEEK("},
      {"#get(", StatementStatus::kError, "UNMATCHED BRACKETS '()'"},
      {"#say(amount) with(,) screen(", StatementStatus::kError, "UNMATCHED BRACKETS '()'"},
  };
  for (const Odd& c : cases) {
    const TranslationResult r = f.translate(c.statement);
    EXPECT_EQ(r.status, c.status) << c.statement.substr(0, 40);
    EXPECT_EQ(r.message, c.message) << c.statement.substr(0, 40);
  }
  // Quoted literals only: the line comes back whole.
  EXPECT_EQ(f.translate(std::string(126, '"') + "'").text, std::string(126, '"') + "'");
  // A thousand current-field references in one line.
  f.context.currentField = {"A", false, 0, ""};
  std::string refs;
  for (int i = 0; i < 1000; ++i) refs += "M->A";
  // The 2000 delimiters form 1000 pairs, each replaced by "M->A". The search moves on behind every
  // reference, and none is left over for the field name step.
  EXPECT_EQ(f.translate(std::string(2000, '|')).text, refs);
}

}  // namespace
}  // namespace zelmir::cforge::translate
