#include "cforge/translate/keyword_table.h"

#include <array>

namespace zelmir::cforge::translate {
namespace {

constexpr KeywordRow kRows[] = {
    // A
    {"APPEND(", "DO fff&&&_a WITH .t.", 1, 'C'},
    {"APPEND(", "DO fffapndrec WITH &&&, .t.", 1, 'F'},
    {"AFTER", "AFTER", 11, kBoth},
    {"ABORT PRINT", "abort_print = .t.", 11, kBoth},
    {"ANYTHING PRINTED", "any_print", 11, kBoth},
    {"AMEND", "fm_stat = std_textxxx7yyy", 11, kBoth},
    {"ASK", "DO ask", 11, kBoth},
    {"AUTOREF ON", "auto_ref = .t.", 11, kBoth},
    {"AUTOREF OFF", "auto_ref = .f.", 11, kBoth},
    {"", "", 0, kBoth},
    // B
    {"BUILDNTX(", "DO fff&&&_b WITH &&&", 2, 'C'},
    {"BUILDNTX(", "DO fffbldfle WITH &&&, &&&", 2, 'F'},
    {"BUILDIDX(", "DO fff&&&_b WITH &&&", 2, 'C'},
    {"BUILDIDX(", "DO fffbldfle WITH &&&, &&&", 2, 'F'},
    {"BLANKALL(", "DO zzzblnk_&&& WITH .f., 0", 3, 'C'},
    {"BLANKALL(", "DO zzzprt_all WITH &&&, .f., .f., 0", 3, 'F'},
    {"BLANK FIELD(", "", 6, kBoth},
    {"BLANK(", "", 6, kBoth},
    {"BOX(", "DO dbox WITH &&&, xxxc_screenyyy", 7, kBoth},
    {"BEFORE", "BEFORE", 11, kBoth},
    {"BELL", "bell_req", 11, kBoth},
    {"BODY", "DO zzzbody", 11, kBoth},
    {"BOLDON", "bold_on", 11, kBoth},
    {"BOLDOFF", "bold_off", 11, kBoth},
    {"", "", 0, kBoth},
    // C
    {"CLOSE(", "DO fff&&&_c", 1, 'C'},
    {"CLOSE(", "DO fffclosfle WITH &&&", 1, 'F'},
    {"COLOUR(", "DO color WITH &&&, xxxc_screenyyy", 7, kBoth},
    {"COLOR(", "DO color WITH &&&, xxxc_screenyyy", 7, kBoth},
    {"CLEAR REPORT", "DO zzzrfields", 11, kBoth},
    {"CURRENT SCREEN", "screen_no", 11, kBoth},
    {"CURSOR DOWN", "curdn_used", 11, kBoth},
    {"CURSOR UP", "curup_used", 11, kBoth},
    {"CHARPIC", "char_pic", 11, kBoth},
    {"", "", 0, kBoth},
    // D
    {"DEFAULT DOUBLE", "double_scn = .t.", 11, kBoth},
    {"DELETE(", "DO fff&&&_d", 1, 'C'},
    {"DELETE(", "DO fffdelrec WITH &&&", 1, 'F'},
    {"DISPLAY(", "DO zzzprt_&&&", 3, 'C'},
    {"DISPLAY(", "DO zzzprt_all WITH &&&, .t., .f., 0", 3, 'F'},
    {"DOWNKEY", "pgdn_used", 11, kBoth},
    {"DELAYSECS", "std_delay", 11, kBoth},
    {"DELIMIT", "fld_delim", 11, kBoth},
    {"DELETE", "fm_stat = std_textxxx8yyy", 11, kBoth},
    {"DONE", "2", 11, kBoth},
    {"DATEPIC", "date_pic", 11, kBoth},
    {"DOUBLEOFF", "double_box = .f.", 11, kBoth},
    {"DOUBLEON", "double_box = .t.", 11, kBoth},
    {"", "", 0, kBoth},
    // E
    {"EXITKEY", "exit_req", 11, kBoth},
    {"ESCAPEKEY", "esc_used", 11, kBoth},
    {"ERROR", "DO prt_err", 11, kBoth},
    {"EXPANDON", "expand_on", 11, kBoth},
    {"EXPANDOFF", "expand_off", 11, kBoth},
    {"ENTRIES PER PAGE", "list_max", 11, kBoth},
    {"", "", 0, kBoth},
    // F
    {"FKEY SET(", "fk_procxxx&&&yyy = '&&&'", 8, kBoth},
    {"FKEY ON(", "DO fk_set WITH &&&, .t.", 8, 'C'},
    {"FKEY ON(", "fk_usedxxx&&&yyy = 0", 8, 'F'},
    {"FKEY OFF(", "DO fk_set WITH &&&, .f.", 8, 'C'},
    {"FKEY OFF(", "fk_procxxx&&&yyy = IIF(LEFT(fk_procxxx&&&yyy, 1) = '+', fc_procxxx&&&yyy, '')", 8, 'F'},
    {"FKEY STATUS(", "fk_usedxxx&&&yyy", 8, kBoth},
    {"FINISH", "DO zzzfinish", 9, kBoth},
    {"FUNCTION", "FUNCTION", 10, 'C'},
    {"FUNCTION", "PROCEDURE", 10, 'F'},
    {"FROM RANGEDESC", "desc_fldf", 11, kBoth},
    {"FROM RANGE", "sel_fldf", 11, kBoth},
    {"FILE SELECTED", "print_file = std_textxxx69yyy", 11, kBoth},
    {"FOOTER", "DO zzzfooter", 11, kBoth},
    {"FALSE", ".f.", 11, kBoth},
    {"", "", 0, kBoth},
    // G
    {"GET COMMAND(", "DO get_comm WITH &&&, VAL(nprg_seg), VAL(nprg_off)", 7, kBoth},
    {"GOTO BOTTOM(", "DO fff&&&_s WITH &&&, 'RL'", 2, 'C'},
    {"GOTO BOTTOM(", "DO fffseekrec WITH &&&, &&&, 'RL'", 2, 'F'},
    {"GOTO TOP(", "DO fff&&&_s WITH &&&, 'RF'", 2, 'C'},
    {"GOTO TOP(", "DO fffseekrec WITH &&&, &&&, 'RF'", 2, 'F'},
    {"GOTO(", "DO fff&&&_s WITH 0, 'RR'", 2, 'C'},
    {"GOTO(", "DO fffseekrec WITH &&&, 0, 'RR'", 2, 'F'},
    {"GET FIELD(", "", 4, kBoth},
    {"GET(", "", 4, kBoth},
    {"GET DESTINATION", "DO ask_dest", 11, kBoth},
    {"GET COLOUR1", "f_get1", 11, kBoth},
    {"GET COLOUR2", "f_get2", 11, kBoth},
    {"GET COLOUR", "f_get", 11, kBoth},
    {"GET COLOR1", "f_get1", 11, kBoth},
    {"GET COLOR2", "f_get2", 11, kBoth},
    {"GET COLOR", "f_get", 11, kBoth},
    {"GETFIELD VALUE", "cl_field1", 11, kBoth},
    {"", "", 0, kBoth},
    // H
    {"HEADER", "DO zzzheader", 11, kBoth},
    {"", "", 0, kBoth},
    // I
    {"INITIAL(", "DO fff&&&_i", 1, 'C'},
    {"INITIAL(", "DO fffinitfle WITH &&&", 1, 'F'},
    {"IGNORE LINE", "ignore_lne = .t.", 11, kBoth},
    {"IGNORE RECORD", "ignore_rec = .t.", 11, kBoth},
    {"IGNORE", "io_flag = .t.", 9, kBoth},
    {"INVERSE", "c_inverse", 11, kBoth},
    {"INSERT", "fm_stat = std_textxxx6yyy", 11, kBoth},
    {"INUSE", "1", 11, kBoth},
    {"ISDELETED(", "d_&&&", 14, kBoth},
    {"ID", "zzz", 11, kBoth},
    {"", "", 0, kBoth},
    // J
    {"JUMPON", "skip_on = .t.", 11, kBoth},
    {"JUMPOFF", "skip_on = .f.", 11, kBoth},
    {"JUMP", "skip_req", 11, kBoth},
    {"", "", 0, kBoth},
    // K
    {"", "", 0, kBoth},
    // L
    {"LOCK OFF(", "l_&&& = .f.", 14, kBoth},
    {"LOCK ON(", "l_&&& = .t.", 14, kBoth},
    {"LIST(", "DO zzzlist_&&&", 3, 'C'},
    {"LIST(", "DO zzzlist_&&&", 3, 'F'},
    {"LREAD(", "DO zzzlred_&&& WITH &&&", 3, 'C'},
    {"LREAD(", "DO zzzlred_&&& WITH &&&", 3, 'F'},
    {"LSAYALL(", "DO zzzlsay_&&& WITH &&&", 3, 'C'},
    {"LSAYALL(", "DO zzzlsay_&&& WITH &&&", 3, 'F'},
    {"LBLANKALL(", "DO zzzblnk_&&& WITH .t., &&&", 3, 'C'},
    {"LBLANKALL(", "DO zzzprt_all WITH &&&, .f., .t., &&&", 3, 'F'},
    {"LGET FIELD(", "", 4, kBoth},
    {"LGET(", "", 4, kBoth},
    {"LSAY FIELD(", "", 5, kBoth},
    {"LSAY(", "", 5, kBoth},
    {"LBLANK FIELD(", "", 6, kBoth},
    {"LBLANK(", "", 6, kBoth},
    {"LIST LINE", "list_line", 11, kBoth},
    {"LINES PRINTED", "lines_prt", 11, kBoth},
    {"LOGICPIC", "logic_pic", 11, kBoth},
    {"LASTGET", "exit_req = .t.", 13, kBoth},
    {"", "", 0, kBoth},
    // M
    {"MEMO FUNCTION1", "memo_func1", 11, kBoth},
    {"MEMO FUNCTION2", "memo_func2", 11, kBoth},
    {"MESSAGE1", "msg_line1", 11, kBoth},
    {"MESSAGE2", "msg_line2", 11, kBoth},
    {"MESSAGE ROW1", "msg_row1", 11, kBoth},
    {"MESSAGE ROW2", "msg_row2", 11, kBoth},
    {"MENU(", "next_prog = '&&&'", 7, kBoth},
    {"MENUNUM", "menu_num", 11, kBoth},
    {"", "", 0, kBoth},
    // N
    {"NEXT PROGRAM(", "next_prog = &&&", 7, kBoth},
    {"NO UPDATE(", "u_&&& = .t.", 14, kBoth},
    {"NEXT(", "DO fff&&&_s WITH &&&, 'RN'", 2, 'C'},
    {"NEXT(", "DO fffseekrec WITH &&&, &&&, 'RN'", 2, 'F'},
    {"NUMPIC", "num_pic", 11, kBoth},
    {"", "", 0, kBoth},
    // O
    {"ORDERDESC", "order_desc", 11, kBoth},
    {"ORDER", "order_num", 11, kBoth},
    {"OFF", "0", 11, kBoth},
    {"", "", 0, kBoth},
    // P
    {"PUT COMMAND(", "DO put_comm WITH &&&, VAL(nprg_seg), VAL(nprg_off)", 7, kBoth},
    {"POPUP TOP", "pop_tlr", 11, kBoth},
    {"POPUP LEFT", "pop_tlc", 11, kBoth},
    {"POPUP CHOICE", "pop_choice", 11, kBoth},
    {"POPUPOFF", "pop_ask = .f.", 11, kBoth},
    {"POPUPON", "pop_ask = .t.", 11, kBoth},
    {"POPUP FIELD", "pop_field = .t.", 11, kBoth},
    {"PREVIOUS(", "DO fff&&&_s WITH &&&, 'RP'", 2, 'C'},
    {"PREVIOUS(", "DO fffseekrec WITH &&&, &&&, 'RP'", 2, 'F'},
    {"PARAMETER", "PARAMETERS", 10, 'C'},
    {"PARAMETER", "PARAMETER", 10, 'F'},
    {"PAGE LENGTH", "page_lth", 11, kBoth},
    {"PAGE WIDTH", "page_width", 11, kBoth},
    {"PAGE UP", "pgup_used", 11, kBoth},
    {"PAGE DOWN", "pgdn_used", 11, kBoth},
    {"PRINTABLE LINES", "prt_lines", 11, kBoth},
    {"PAGENO", "print_page", 11, kBoth},
    {"PRINTER SELECTED", "print_file = std_textxxx4yyy", 11, kBoth},
    {"PRINTLINE", "print_line", 11, kBoth},
    {"PRINTER NAME", "p_type", 11, kBoth},
    {"PAUSE", "wipe_clean = .t.", 11, kBoth},
    {"PICTURE", "user_pic", 11, kBoth},
    {"PRINT", "DO prt_line", 11, kBoth},
    {"PITCH1", "p_pitch1", 11, kBoth},
    {"PITCH2", "p_pitch2", 11, kBoth},
    {"POSTING", "zm_post", 11, kBoth},
    {"POST(", "DO zmpost WITH &&&,&&&", 12, kBoth},
    {"", "", 0, kBoth},
    // Q
    {"QMESSAGE(", "qt_helpxxx&&&yyy", 8, kBoth},
    {"QTEXT COLOUR", "c_qtext", 11, kBoth},
    {"QTEXT COLOR", "c_qtext", 11, kBoth},
    {"QUESTION", "qt_text", 11, kBoth},
    {"", "", 0, kBoth},
    // R
    {"REPLACE(", "DO fff&&&_a WITH .f.", 1, 'C'},
    {"REPLACE(", "DO fffapndrec WITH &&&, .f.", 1, 'F'},
    {"RECALL(", "DO fff&&&_r", 1, 'C'},
    {"RECALL(", "DO fffrcalrec WITH &&&", 1, 'F'},
    {"RECNO(", "r_&&&", 14, kBoth},
    {"READ(", "DO zzzread_&&& WITH .f.", 3, 'C'},
    {"READ(", "DO zzzread_&&& WITH .f.", 3, 'F'},
    {"REGET", "io_flag = .t.", 9, kBoth},
    {"RETURN TO MASTER", "ret_master", 11, kBoth},
    {"REPORT IN PROGRESS", "repin_prog", 11, kBoth},
    {"RANGEDESC", "desc_fld", 11, kBoth},
    {"RANGE", "sel_fld", 11, kBoth},
    {"REPORT END", "DO end_rep", 11, kBoth},
    {"RETURNKEY", "cr_used", 11, kBoth},
    {"REPLY", "reply_out", 11, kBoth},
    {"RECALL", "fm_stat = std_textxxx9yyy", 11, kBoth},
    {"", "", 0, kBoth},
    // S
    {"SELECT(", "SELECT &&&", 14, kBoth},
    {"SEEK(", "DO fff&&&_s WITH &&&, 'RG'", 2, 'C'},
    {"SEEK(", "DO fffseekrec WITH &&&, &&&, 'RG'", 2, 'F'},
    {"SAYALL(", "DO zzzsay_&&&", 3, 'C'},
    {"SAYALL(", "DO zzzsay_&&&", 3, 'F'},
    {"SAY FIELD(", "", 5, kBoth},
    {"SAY(", "", 5, kBoth},
    {"SCROLL(", "DO zmscroll WITH &&&, xxxc_screenyyy", 7, kBoth},
    {"SET COLOUR(", "SET_CLR(&&&)", 7, 'C'},
    {"SET COLOUR(", "DO SET_CLR WITH &&&, ", 7, 'F'},
    {"SET COLOR(", "SET_CLR(&&&)", 7, 'C'},
    {"SET COLOR(", "DO SET_CLR WITH &&&, ", 7, 'F'},
    {"STOP PRINT", "stop_prt = .t.", 11, kBoth},
    {"STOP LOOP", "stop_loop = .t.", 11, kBoth},
    {"STOP LIST", "stop_list = .t.", 11, kBoth},
    {"SCREEN SELECTED", "print_file = std_textxxx5yyy", 11, kBoth},
    {"SCREEN COLOUR", "c_screen", 11, kBoth},
    {"SAY COLOUR1", "f_say1", 11, kBoth},
    {"SAY COLOUR2", "f_say2", 11, kBoth},
    {"SAY COLOUR", "f_say", 11, kBoth},
    {"SCREEN COLOR", "c_screen", 11, kBoth},
    {"SAY COLOR1", "f_say1", 11, kBoth},
    {"SAY COLOR2", "f_say2", 11, kBoth},
    {"SAY COLOR", "f_say", 11, kBoth},
    {"SEEKSTAT", "seek_stat", 11, kBoth},
    {"", "", 0, kBoth},
    // T
    {"TO RANGEDESC", "desc_fldt", 11, kBoth},
    {"TO RANGE", "sel_fldt", 11, kBoth},
    {"TOTAL LEVEL", "total_lev", 11, kBoth},
    {"TOTALDESC", "total_desc", 11, kBoth},
    {"TRUE", ".t.", 11, kBoth},
    {"TOP OF PAGE", "top_of_pge", 11, kBoth},
    {"", "", 0, kBoth},
    // U
    {"USE(", "DO fff&&&_u WITH .f., '&&&'", 1, 'C'},
    {"USE(", "DO fffusefle WITH &&&", 1, 'F'},
    {"UPKEY", "pgup_used", 11, kBoth},
    {"UNDERLINE", "c_uline", 11, kBoth},
    {"UNDERON", "under_on", 11, kBoth},
    {"UNDEROFF", "under_off", 11, kBoth},
    {"", "", 0, kBoth},
    // V
    {"", "", 0, kBoth},
    // W
    {"", "", 0, kBoth},
    // X
    {"", "", 0, kBoth},
    // Y
    {"", "", 0, kBoth},
    // Z
    {"", "", 0, kBoth},
};

// Counts the end rows too: 214 command rows and 26 end rows make 240. The value follows the size
// of the array, so a new row needs no change here.
constexpr int kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

// Where each letter's block starts: found once by walking the end rows.
struct BlockIndex {
  // One entry more than there are letters: start[26] lies just past the Z block, so that start[b +
  // 1] - start[b] gives the size of Z as well, here 240 - 239 = 1. The zero initialisation matters
  // to the check below, because an entry that the walk does not reach stays 0.
  std::array<int, 27> start{};
  constexpr BlockIndex() {
    int block = 0;
    start[0] = 0;
    // The bound on `block` keeps ++block inside the 27 entries: the walk stops after the 26th end
    // row even when more rows follow. Such rows leave start[26] below kRowCount and so fail the
    // static_assert.
    for (int i = 0; i < kRowCount && block < 26; ++i) {
      // An end row belongs to the block it closes, so the next block starts one row further on. A
      // has its command rows at 0 to 8 and its end row at 9, which makes start[1], the start of B,
      // 10. A letter without commands takes a single step: for K, start[10] is 106 and start[11]
      // is 107.
      if (kRows[i].keyword.empty()) start[++block] = i + 1;
    }
  }
};
// Built during compilation from constant data, so keywordBlock also works when it is called while
// static objects elsewhere are still being initialised.
constexpr BlockIndex kIndex;
// Fails with an end row too few, since start[26] then stays 0, and with rows left over after the
// 26th end row, since start[26] then falls short of kRowCount. It looks at the number of end rows
// only: a keyword placed under the wrong letter passes here and is caught by the test that
// compares first letters.
static_assert(kIndex.start[26] == kRowCount, "26 blocks, each ended by an empty keyword");

}  // namespace

// The view includes the 26 end rows, so code that goes through the whole table has to skip the
// rows with an empty keyword.
std::span<const KeywordRow> keywordTable() { return std::span<const KeywordRow>(kRows); }

// Cuts the block out of kRows by its two bounds, without copying rows. For 'U', b is 20, and the
// bounds 228 and 235 give seven rows: six command rows and the end row. Because the end row is
// included, the span of a valid letter holds at least one row, and a reader may stop either at the
// end of the span or at the empty keyword.
std::span<const KeywordRow> keywordBlock(char letter) {
  const int b = letter - 'A';
  // Without this test a lower-case letter would index past the 27 starts: 'a' gives 32. It gets an
  // empty span instead, which looks like a letter without rows, so the caller has to pass upper
  // case.
  if (b < 0 || b >= 26) return {};
  return std::span<const KeywordRow>(kRows + kIndex.start[b],
                                     kIndex.start[b + 1] - kIndex.start[b]);
}

}  // namespace zelmir::cforge::translate
