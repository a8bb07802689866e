// The keyword categories other than the single-field commands: one success
// and the failure messages of each, in both dialects where they differ.
#include <gtest/gtest.h>

#include "cforge/translate/translator.h"
#include "cforge/translate/translator_fixture.h"

namespace zelmir::cforge::translate {
namespace {

using testing::TranslatorFixture;
using testing::Written;

// One row of a table. The lines come last with an empty default, so a row that leaves them out
// also demands that the translator wrote nothing itself.
struct Case {
  const char* dialect;
  const char* statement;
  const char* text;     // the returned line
  const char* message;  // empty: status ok
  std::vector<Written> lines = {};
};

// Translates each row in a new fixture, so no row sees the state of another. The optional setup
// runs after the dialect is set and before the translation. The statement is translated at
// indentation 2, which is where the unindented "file_proc" lines in the tables get their 2.
void run(const std::vector<Case>& cases, const std::function<void(TranslatorFixture&)>& setUp = {}) {
  for (const Case& c : cases) {
    TranslatorFixture f;
    f.context.dialect = c.dialect;
    if (setUp) setUp(f);
    const TranslationResult r = f.translate(c.statement, 2);
    const std::string where = std::string(c.dialect) + " " + c.statement;
    EXPECT_EQ(r.text, c.text) << where;
    EXPECT_EQ(r.message, c.message) << where;
    // The expected status follows from the message: a row with a message must end in error, even
    // where its line was generated. Statements that end as written do not fit this rule and have
    // tests of their own.
    EXPECT_EQ(r.status, *c.message ? StatementStatus::kError : StatementStatus::kOk) << where;
    EXPECT_EQ(f.services.lines, c.lines) << where;
  }
}

// For an unlisted file, Clipper cuts the two characters after the name's slot out of the template
// and moves them into an assignment: "_u" leaves the command and comes back in "file_proc = NOFILE
// + '_u'". FoxBASE puts "&NOFILE" straight into the slot and writes no extra line.
TEST(CategoryTest, FileCommands) {
  // The second slot of the Clipper USE takes 14 flags, one per key: ORDERS opens its first key
  // only, and an unlisted file gets "N" throughout. In the indented row the assignment stands at
  // 4, the 2 of the call plus the statement's two blanks.
  run({
      {"C", "#append(orders)", "DO FPORDERS_a WITH .t. &&APPEND ORDERS", ""},
      {"F", "#append(orders)", "DO FPapndrec WITH 'ORDERS', .t. &&APPEND ORDERS", ""},
      {"C", "#close(customer)", "DO FPCUSTOMER_c &&CLOSE CUSTOMER", ""},
      {"F", "#recall(customer) && back", "DO FPrcalrec WITH 'CUSTOMER' && back &&RECALL CUSTOMER", ""},
      {"C", "#use(orders)", "DO FPORDERS_u WITH .f., 'YNNNNNNNNNNNNN' &&USE ORDERS", ""},
      // An unlisted file: the warning, and a macro in place of the name.
      {"C", "  #use(nofile)", "  DO FP&file_proc WITH .f., 'NNNNNNNNNNNNNN' &&USE NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND USE(",
       {{"file_proc = NOFILE + '_u'", 4}}},
      {"C", "#initial(nofile)", "DO FP&file_proc &&INITIAL NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND INITIAL(",
       {{"file_proc = NOFILE + '_i'", 2}}},
      {"F", "#use(nofile)", "DO FPusefle WITH &NOFILE &&USE NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND USE("},
  });
}

TEST(CategoryTest, FileCommandWarningStopsTheScan) {
  // ORDERS is a listed file, yet the second command stays: the first one leaves the error status
  // set, and that ends the scan. The rest of the line is in capitals all the same.
  run({{"C", "#close(nofile) + #close(orders)", "DO FP&file_proc + #CLOSE(ORDERS) &&CLOSE NOFILE",
        "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND CLOSE(",
        {{"file_proc = NOFILE + '_c'", 2}}}});
}

// Without an INDEXKEY part the key slot gets "0". With one, the key is checked for listed files
// only, which is why key 7 of NOFILE brings no message about the key.
TEST(CategoryTest, KeyedFileCommands) {
  // CUSTOMER has keys 1 and 2 open. Key 3 is in range but closed, so the handler returns before it
  // replaces anything and the command remains. Key "K" has the digit value 0, below 1, and so
  // takes the same warning path as 15.
  run({
      {"C", "#seek(customer) with indexkey(2)", "DO FPCUSTOMER_s WITH 2, 'RG' &&SEEK CUSTOMER", ""},
      {"F", "#seek(customer) with indexkey(2)", "DO FPseekrec WITH 'CUSTOMER', 2, 'RG' &&SEEK CUSTOMER", ""},
      {"C", "#next(customer)", "DO FPCUSTOMER_s WITH 0, 'RN' &&NEXT CUSTOMER", ""},
      {"F", "#goto(customer)", "DO FPseekrec WITH 'CUSTOMER', 0, 'RR' &&GOTO CUSTOMER", ""},
      {"C", "#goto top(orders) with indexkey(1)", "DO FPORDERS_s WITH 1, 'RF' &&GOTO TOP ORDERS", ""},
      {"F", "#buildntx(customer) with indexkey(1)", "DO FPbldfle WITH 'CUSTOMER', 1 &&BUILDNTX CUSTOMER", ""},
      // An index the program does not open: the command stays.
      {"C", "#seek(customer) with indexkey(3)", "#SEEK(CUSTOMER) WITH INDEXKEY(3)",
       "KEY NO. 3 FOR FILE CUSTOMER IN COMMAND SEEK( IS NOT OPEN"},
      // Keys outside 1..14 only warn; the line is generated.
      {"C", "#seek(customer) with indexkey(15)", "DO FPCUSTOMER_s WITH 15, 'RG' &&SEEK CUSTOMER",
       "WARNING: POSSIBLE INVALID KEY NO. 15 FOR FILE CUSTOMER IN COMMAND SEEK("},
      {"C", "#seek(customer) with indexkey(k)", "DO FPCUSTOMER_s WITH K, 'RG' &&SEEK CUSTOMER",
       "WARNING: POSSIBLE INVALID KEY NO. K FOR FILE CUSTOMER IN COMMAND SEEK("},
      // Program option "N": an unlisted file gets the macro.
      {"C", "#seek(nofile) with indexkey(7)", "DO FP&file_proc WITH 7, 'RG' &&SEEK NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND SEEK(",
       {{"file_proc = NOFILE + '_s'", 2}}},
      {"F", "#previous(nofile)", "DO FPseekrec WITH &NOFILE, 0, 'RP' &&PREVIOUS NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND PREVIOUS("},
  });
}

TEST(CategoryTest, KeyedFileWarningDoesNotStopTheScan) {
  // Unlike the plain file commands, this category sets the status back to ok after its warning, so
  // the second command is translated as well. The message is kept, and it makes the final status
  // an error.
  run({{"C", "#next(nofile) + #next(orders)",
        "DO FP&file_proc WITH 0, 'RN' + DO fffORDERS_s WITH 0, 'RN' &&NEXT NOFILE &&NEXT ORDERS",
        "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND NEXT(",
        {{"file_proc = NOFILE + '_s'", 2}}}});
}

TEST(CategoryTest, UnlistedKeyedFileByProgramOption) {
  struct OptionCase {
    const char* option;
    int master;
    bool warns;
  };
  // Option "N" warns whatever the master program is, and "Y" warns unless it is 1. In the other
  // rows the unlisted name is used as it stands, giving "FPNOFILE_s" with no macro.
  for (const OptionCase& c : std::vector<OptionCase>{{"N", 0, true}, {"N", 1, true}, {"Y", 0, true},
                                                     {"Y", 1, false}, {"X", 0, false}}) {
    TranslatorFixture f;
    f.request.programOption = c.option;
    f.request.masterProgram = c.master;
    const TranslationResult r = f.translate("#seek(nofile)");
    EXPECT_EQ(r.status, c.warns ? StatementStatus::kError : StatementStatus::kOk) << c.option << c.master;
    if (!c.warns) {
      EXPECT_EQ(r.text, "DO FPNOFILE_s WITH 0, 'RG' &&SEEK NOFILE");
    }
    // The one line is the "file_proc" assignment that goes with the macro.
    EXPECT_EQ(f.services.lines.size(), c.warns ? 1u : 0u);
  }
}

TEST(CategoryTest, ScreenCommands) {
  run({
      {"C", "#read(items)", "DO ABread_2 WITH .f. &&READ ITEMS", ""},
      {"C", "#blankall(main)", "DO ABblnk_1 WITH .f., 0 &&BLANKALL MAIN", ""},
      {"F", "#blankall(main)", "DO ABprt_all WITH 1, .f., .f., 0 &&BLANKALL MAIN", ""},
      {"C", "#lread(items) with row(r + 1)", "DO ABlred_2 WITH R + 1 &&LREAD R + 1", ""},
      {"F", "#lblankall(items) with row(3)", "DO ABprt_all WITH 2, .f., .t., 3 &&LBLANKALL 3", ""},
      // Without " WITH ROW(" the second slot gets 0: a complete call.
      {"C", "#lread(items)", "DO ABlred_2 WITH 0 &&LREAD ITEMS", ""},
      {"F", "#lread(items)", "DO ABlred_2 WITH 0 &&LREAD ITEMS", ""},
      {"C", "#lsayall(items)", "DO ABlsay_2 WITH 0 &&LSAYALL ITEMS", ""},
      {"F", "#lsayall(items)", "DO ABlsay_2 WITH 0 &&LSAYALL ITEMS", ""},
      {"C", "#lblankall(items)", "DO ABblnk_2 WITH .t., 0 &&LBLANKALL ITEMS", ""},
      {"F", "#lblankall(items)", "DO ABprt_all WITH 2, .f., .t., 0 &&LBLANKALL ITEMS", ""},
      // A template of one slot takes nothing more.
      {"F", "#read(items) with row(3)", "DO ABread_2 WITH .f. &&READ 3", ""},
      {"C", "#display(nope)", "#DISPLAY(NOPE)", "SCREEN NOPE NOT FOUND FOR COMMAND DISPLAY("},
  });
}

TEST(CategoryTest, ScreenListEndsAtTheFirstEmptyName) {
  TranslatorFixture f;
  // The name is in the array, but behind an empty one, so the search does not reach it.
  f.request.screens[3].name = "LATER";
  EXPECT_EQ(f.translate("#read(later)").message, "SCREEN LATER NOT FOUND FOR COMMAND READ(");
}

TEST(CategoryTest, ArgumentCommands) {
  run({
      {"C", "#box(1,2,3,4)", "DO dbox WITH 1,2,3,4, <c_screen>", ""},
      {"C", "#set colour(w/n)", "SET_CLR(W/N)", ""},
      {"C", "x = #set color(white,blue)", "X = SET_CLR(WHITE,BLUE)", ""},
      // FoxBASE has procedures only: the colour goes into the variable the
      // statement assigns, or into one of its own on a line before.
      {"F", "  c_x = #set colour(white + intense,blue)", "  DO SET_CLR WITH WHITE + INTENSE,BLUE, C_X", ""},
      {"F", "m->x = #set color('W', y)", "DO SET_CLR WITH 'W', Y, M->X", ""},
      {"F", "q = #set color(w,r) + \",\" + #set color(b,w)", "Q = zm_clr1 + \",\" + zm_clr2", "",
       {{"zm_clr1 = ''", 2}, {"DO SET_CLR WITH W,R, zm_clr1", 2}, {"zm_clr2 = ''", 2},
        {"DO SET_CLR WITH B,W, zm_clr2", 2}}},
      {"F", "  if x = #set color(w,r)", "  IF X = zm_clr1", "", {{"zm_clr1 = ''", 4}, {"DO SET_CLR WITH W,R, zm_clr1", 4}}},
      {"C", "#menu(prog2)", "next_prog = 'PROG2'", ""},
      {"C", "#next program(p)", "next_prog = P", ""},
      {"C", "#get command(x)", "DO get_comm WITH X, VAL(nprg_seg), VAL(nprg_off)", ""},
  });
}

TEST(CategoryTest, MultiSlotCommands) {
  // FKEY SET splits at the first comma only and keeps the blanks after it; "3,a,b" would give
  // "fk_proc[3] = 'A,B'". The other commands repeat the argument in every slot, as the FoxBASE
  // "#fkey off(2)" does three times.
  run({
      {"C", "#fkey set(3,myproc)", "fk_proc[3] = 'MYPROC'", ""},
      {"C", "#fkey set(3, myproc)", "fk_proc[3] = ' MYPROC'", ""},
      // Without a comma the second part is empty.
      {"C", "#fkey set(3)", "fk_proc[3] = ''", ""},
      {"C", "#fkey off(2)", "DO fk_set WITH 2, .f.", ""},
      {"F", "#fkey off(2)", "fk_proc[2] = IIF(LEFT(fk_proc[2], 1) = '+', fc_proc[2], '')", ""},
      {"F", "#fkey on(2)", "fk_used[2] = 0", ""},
      {"C", "#qmessage(4)", "qt_help[4]", ""},
      // A literal in an argument that fills several slots comes back in each.
      {"F", "#fkey off(k + \"1\")",
       "fk_proc[K + \"1\"] = IIF(LEFT(fk_proc[K + \"1\"], 1) = '+', fc_proc[K + \"1\"], '')", ""},
  });
}

TEST(CategoryTest, EndingWordsWriteTheLineAndReturn) {
  TranslatorFixture f;
  // The text before and after the word stays on the line, and "RETURN" follows on a line of its
  // own at the same indentation. The returned text is empty because everything has been written
  // already.
  const TranslationResult r = f.translate("  if x = 'a' #finish && done", 4);
  EXPECT_EQ(r.status, StatementStatus::kWritten);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(f.services.lines,
            (std::vector<Written>{{"  IF X = 'a' DO ABfinish && done", 4}, {"RETURN", 4}}));

  TranslatorFixture g;
  // The word after "#reget" must be translated by the time the line is written, since nothing is
  // returned that could be completed later.
  g.translate("#reget #escapekey");
  EXPECT_EQ(g.services.lines, (std::vector<Written>{{"io_flag = .t. esc_used", 0}, {"RETURN", 0}}));
}

TEST(CategoryTest, LastGetWritesTwoLines) {
  TranslatorFixture f;
  // The first line is written at the 4 of the call, the second at 6, which adds the statement's
  // two leading blanks. The comment goes with the first line only; it is cleared before the second
  // is built.
  const TranslationResult r = f.translate("  #lastget && last", 4);
  EXPECT_EQ(r.status, StatementStatus::kWritten);
  EXPECT_EQ(f.services.lines,
            (std::vector<Written>{{"  exit_req = .t. && last", 4}, {"  io_flag  = .t.", 6}}));
}

TEST(CategoryTest, PostingCommand) {
  auto withArguments = [](TranslatorFixture& f) { f.context.listPostingArguments[1] = "2, .t., .f., 3"; };
  run(
      {
          {"C", "#post(items) with(x)", "DO zmpost WITH 2, .t., .f., 3,X &&POST X", ""},
          {"F", "#post(items) with(x)", "DO zmpost WITH 2, .t., .f., 3,X &&POST X", ""},
          // Without " WITH(" the second slot gets 0: no trailing comma.
          {"C", "#post(items)", "DO zmpost WITH 2, .t., .f., 3,0 &&POST ITEMS", ""},
          {"F", "#post(items)", "DO zmpost WITH 2, .t., .f., 3,0 &&POST ITEMS", ""},
          // A screen without list posting arguments counts as not found.
          {"C", "#post(main)", "#POST(MAIN)", "SCREEN MAIN NOT FOUND FOR COMMAND POST("},
          {"C", "#post(nope)", "#POST(NOPE)", "SCREEN NOPE NOT FOUND FOR COMMAND POST("},
      },
      withArguments);
}

// These templates take the bare file name in both dialects, without the quotes FoxBASE needs in
// the file commands. The name ends the SELECT template, so there are no characters to move and the
// assignment adds an empty text.
TEST(CategoryTest, FileWords) {
  run({
      {"C", "#recno(orders)", "r_ORDERS &&RECNO ORDERS", ""},
      {"F", "#lock on(customer)", "l_CUSTOMER = .t. &&LOCK ON CUSTOMER", ""},
      {"F", "x = #isdeleted(orders)", "X = d_ORDERS &&ISDELETED ORDERS", ""},
      {"C", "#select(nofile)", "SELECT &file_proc &&SELECT NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND SELECT(",
       {{"file_proc = NOFILE + ''", 2}}},
      {"F", "#no update(nofile)", "u_&NOFILE = .t. &&NO UPDATE NOFILE",
       "WARNING: FILE NOFILE NOT FOUND. WILL USE MACRO (&NOFILE) IN COMMAND NO UPDATE("},
  });
}

}  // namespace
}  // namespace zelmir::cforge::translate
