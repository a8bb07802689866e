// `zelmir build` on the sample's requests and on a program of every type:
// one complete source, the same bytes every time, blocks that pair up in
// both dialects, and (when a Harbour toolchain is found) a source the
// compiler takes with warnings as errors and links into an executable.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/block_balance.h"
#include "builder/harbour_toolchain.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

class BuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                            ZELMIR_TEST_SOURCE_DIR "/sample/shop.json' data --install . >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Runs `zelmir build ARGS` in the workspace; stdout to out.txt, stderr to
  // err.txt. Returns the exit status.
  int build(const std::string& args, const std::string& env = "") {
    const std::string cmd = "cd '" + ws_.dir() + "' && " + env + " '" + programPath("zelmir") + "' build " + args +
                            " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The run-time library text is another part of the installation; until
  // it is there a program is written but cannot link (status 4).
  bool runtimeInstalled() const { return ws_.exists("runtime.ltC") && ws_.exists("runtime.ltF"); }
  int builtStatus() const { return runtimeInstalled() ? 0 : 4; }

  // Sets the dialect letter of FD01 (its line 14).
  void setDialect(char letter) {
    std::string fd01 = ws_.read("FD01");
    const size_t last = fd01.rfind("\r\n", fd01.size() - 3);
    ASSERT_NE(last, std::string::npos);
    fd01.replace(last + 2, 1, 1, letter);
    ws_.write("FD01", fd01);
  }

  std::string messages() { return ws_.read("out.txt") + ws_.read("err.txt"); }

  Workspace ws_;
};

TEST_F(BuildTest, SampleProgramsAreCompleteAndTheSameEveryTime) {
  for (const std::string program : {"SHOPMAIN", "ORDPRG"}) {
    SCOPED_TRACE(program);
    const std::string request = ws_.read("data/" + program + ".json");
    ASSERT_EQ(build("data/" + program + ".json"), builtStatus()) << messages();
    const std::string first = ws_.read(program + ".PRG");
    EXPECT_EQ(ws_.read("data/" + program + ".json"), request);
    EXPECT_EQ(builder::checkBlockBalance(first), "");
    // The header names the program, and the entry comes before the first
    // procedure; the section 11 tail closes the sequence the entry opens.
    EXPECT_EQ(first.find("* Program  : " + program), 81u) << first.substr(0, 200);
    const size_t sequence = first.find("BEGIN SEQUENCE");
    ASSERT_NE(sequence, std::string::npos);
    EXPECT_LT(sequence, first.find("\nPROCEDURE "));
    // Dates are typed and shown day first, and a two-digit year is one of
    // 1950 to 2049, from the program's start.
    EXPECT_LT(first.find("\nSET DATE BRITISH"), sequence);
    EXPECT_LT(first.find("\nSET EPOCH TO 1950"), sequence);
    EXPECT_LT(first.find("PUBLIC exit_req"), first.find("DO f_ORDERS_u WITH .f., '"));
    EXPECT_NE(first.find("\nEND                                     &&End of BEGIN/SEQUENCE"), std::string::npos);
    for (const char* procedure : {"PROCEDURE f_ORDERS_s", "PROCEDURE f_ORDERS_c", "PROCEDURE f_CUST_u"})
      EXPECT_NE(first.find(procedure), std::string::npos) << procedure;
    EXPECT_EQ(first.back(), '\x1a');

    ASSERT_EQ(build("data/" + program + ".json -o again.prg"), builtStatus()) << messages();
    EXPECT_EQ(ws_.read("again.prg"), first);
  }
  // The master program's menu names programs that are built on their own.
  const std::string master = ws_.read("SHOPMAIN.PRG");
  EXPECT_NE(master.find("PROCEDURE CUSTPRG"), std::string::npos);
  EXPECT_NE(master.find("RUN ('./ORDLIST')"), std::string::npos);
  EXPECT_EQ(master.find("PROCEDURE SHOPMAIN"), std::string::npos);
}

TEST_F(BuildTest, FilesOpenWithTheirIndexKeysInBothDialects) {
  ASSERT_EQ(build("data/SHOPMAIN.json"), builtStatus()) << messages();
  const std::string clipper = ws_.read("SHOPMAIN.PRG");
  for (const char* line :
       {"IF .NOT. zm_index('CUST', 'CUST1.NTX', 'STR(CUSTNO,6)')", "IF .NOT. zm_index('ORDERS', 'ORDERS2.NTX', 'STR(CUSTNO,6)+DTOS(ODATE)')",
        "SET INDEX TO CUST1.NTX, CUST2.NTX", "SEEK UPPER(M->CNAME)", "IF .NOT. zm_use('CUST', zm_excl, 'DBT', 'SHOP')",
        "IF .NOT. zm_use('AREA', zm_excl, '', 'SHOP')", "REPLACE CREDIT WITH M->CREDIT", "IF CREDIT <> M->CREDIT",
        "IF CNAME <> LEFT(M->CNAME + SPACE(30), 30)", "seek_stat = IIF(zm_index('CUST', 'CUST1.NTX', 'STR(CUSTNO,6)', .t.), 0, 4)"})
    EXPECT_NE(clipper.find(line), std::string::npos) << line;
  setDialect('F');
  ASSERT_EQ(build("data/SHOPMAIN.json -o fox.prg"), builtStatus()) << messages();
  const std::string fox = ws_.read("fox.prg");
  EXPECT_EQ(builder::checkBlockBalance(fox, builder::TextDialect::kFoxbase), "");
  for (const char* line : {"PROCEDURE f_seekrec", "CASE zm_file = 'CUST'", "DO zm_index WITH 'CUST', 'CUST1.IDX', 'STR(CUSTNO,6)', .f.",
                           "DO zm_use WITH 'CUST', 'DBT', 'SHOP'",
                           "DO f_usefle WITH 'ORDERS'", "PUBLIC ARRAY std_text[70]"})
    EXPECT_NE(fox.find(line), std::string::npos) << line;
  EXPECT_EQ(fox.find(".NTX"), std::string::npos);
}

// The part of a source from the line holding `from` to the next line
// holding `to` (the rest when there is none); empty when `from` is absent.
std::string part(const std::string& source, const std::string& from, const std::string& to) {
  const size_t start = source.find(from);
  if (start == std::string::npos) return "";
  const size_t end = source.find(to, start + from.size());
  return source.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
std::string procedure(const std::string& source, const std::string& name) {
  return part(source, "\nPROCEDURE " + name + " ", "\nPROCEDURE ");
}

// An empty key is every field of it empty for its type (a number 0, blank
// text, an empty date), never STR() or DTOS() of them, which are never
// empty. With search option Y an empty key is not searched (seek_stat 5);
// the key of a reference file is tested in every search option and its
// fields are blanked, so that a reference read of nothing shows blanks and
// says nothing.
TEST_F(BuildTest, AnEmptyKeyIsItsFieldsEmptyForTheirTypes) {
  // ORDPRG (search option Y) also opens the orders' key of customer and date.
  nlohmann::json r = nlohmann::json::parse(ws_.read("data/ORDPRG.json"));
  ASSERT_EQ(r["search_option"], "Y");
  ASSERT_EQ(r["files"][0]["name"], "ORDERS");
  r["files"][0]["key_open"][1] = "Y";
  ws_.write("data/ORDPRG.json", r.dump(2));
  struct Case {
    const char* program;
    char dialect;
    const char* procedure;
    const char* fileCase;   // FoxBASE: the file's branch of the one procedure
    const char* test;       // the empty test, or "" for none
    const char* blanking;   // the reference file's fields blanked, or ""
  };
  const Case cases[] = {
      {"ORDPRG", 'C', "f_ORDERS_s", "", "IF EMPTY(M->ORDNO)\r\n", ""},
      {"ORDPRG", 'C', "f_ORDERS_s", "", "IF EMPTY(M->CUSTNO) .AND. EMPTY(M->ODATE)\r\n", ""},
      {"ORDPRG", 'C', "f_ITEM_s", "", "IF EMPTY(M->ORDNO) .AND. EMPTY(M->LINENO)\r\n", ""},
      {"ORDPRG", 'C', "f_CUST_s", "", "IF EMPTY(M->CUSTNO)\r\n", "DO f_CUST_i"},
      {"CUSTPRG", 'C', "f_CUST_s", "", "", ""},
      {"CUSTPRG", 'C', "f_AREA_s", "", "IF EMPTY(M->AREA)\r\n", "DO f_AREA_i"},
      {"ORDPRG", 'F', "f_seekrec", "CASE zm_file = 'ITEM'", "IF EMPTY(M->ORDNO) .AND. EMPTY(M->LINENO)\r\n", ""},
      {"CUSTPRG", 'F', "f_seekrec", "CASE zm_file = 'CUST'", "", ""},
      {"CUSTPRG", 'F', "f_seekrec", "CASE zm_file = 'AREA'", "IF EMPTY(M->AREA)\r\n", "DO f_initfle WITH 'AREA'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.dialect + " " + c.procedure + " " + c.test);
    setDialect(c.dialect);
    ASSERT_EQ(build(std::string("data/") + c.program + ".json -o out.prg"), builtStatus()) << messages();
    const std::string source = ws_.read("out.prg");
    EXPECT_EQ(source.find("EMPTY(STR("), std::string::npos);
    std::string seek = procedure(source, c.procedure);
    if (*c.fileCase) seek = part(seek, c.fileCase, "CASE zm_file = ");
    ASSERT_NE(seek, "");
    if (!*c.test) {
      EXPECT_EQ(seek.find("EMPTY("), std::string::npos) << seek;
      EXPECT_EQ(seek.find("seek_stat = 5"), std::string::npos) << seek;
      continue;
    }
    const std::string empty = part(seek, c.test, "ENDIF");
    ASSERT_NE(empty, "") << seek;
    EXPECT_NE(empty.find("seek_stat = 5"), std::string::npos) << empty;
    EXPECT_NE(empty.find("RETURN"), std::string::npos) << empty;
    if (*c.blanking) EXPECT_NE(empty.find(c.blanking), std::string::npos) << empty;
    else EXPECT_EQ(empty.find(" DO "), std::string::npos) << empty;
    // The test stands before the search of that key.
    EXPECT_LT(seek.find(c.test), seek.find("SEEK ", seek.find(c.test))) << seek;
  }
}

// The default batch logic of a display (type 2) asks for the key when the
// first screen takes a field of it, else goes through the records of the
// first file; of a maintenance (type 1), with search option Y, goes back
// to an empty key. Esc always leaves.
TEST_F(BuildTest, TheBatchLogicGoesBackToAnEmptyKeyAndADisplayAlwaysHasAWayOut) {
  nlohmann::json r = nlohmann::json::parse(ws_.read("data/SHOPMAIN.json"));
  ASSERT_EQ(r["files"][0]["name"], "CUST");
  r["program_prefix"] = "t2";
  r["program_type"] = 2;
  r["master_program"] = 0;
  r["search_option"] = "Y";
  r["report_name"] = "";
  r["program_name"] = "SHOWKEY";
  ws_.write("data/SHOWKEY.json", r.dump(2));
  r["program_name"] = "SHOWFLAG";
  r["screens"][0]["flag"] = "Y";  // no get procedure: nothing to type
  ws_.write("data/SHOWFLAG.json", r.dump(2));
  r = nlohmann::json::parse(ws_.read("data/SHOPMAIN.json"));
  r["program_name"] = "MAINTY";
  r["master_program"] = 0;
  r["search_option"] = "Y";
  ws_.write("data/MAINTY.json", r.dump(2));
  // An order list whose key (customer and date) is display-only on its
  // screen; without the index of that key the file's own order.
  const std::string view = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                           ZELMIR_TEST_SOURCE_DIR "/tests/e2e/testdata/ordview.json' data >/dev/null";
  ASSERT_EQ(std::system(view.c_str()), 0);
  r = nlohmann::json::parse(ws_.read("data/ORDVIEW.json"));
  r["program_name"] = "ORDNOKEY";
  r["files"][0]["key_open"][1] = "N";
  ws_.write("data/ORDNOKEY.json", r.dump(2));

  struct Case {
    const char* program;
    char dialect;
    std::vector<std::string> lines;  // in this order
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {"ORDVIEW", 'C',
       {"DO f_ORDERS_s WITH 2, 'RF'", "IF seek_stat <> 0", "msg_line2 = std_text[2] + ' Orders'",
        "DO WHILE seek_stat = 0", "DO ovsay_1 ", "DO ovlist_1 ", "DO zm_wait WITH", "IF zm_where = 0\r\n      EXIT",
        "DO f_ORDERS_s WITH 2, 'RN'", "ENDDO"},
       {"DO ovread_1", "'RG'"}},
      {"ORDVIEW", 'F', {"DO f_seekrec WITH 'ORDERS', 2, 'RF'", "DO WHILE seek_stat = 0", "IF zm_where = 0",
                        "DO f_seekrec WITH 'ORDERS', 2, 'RN'"},
       {"DO ovread_1"}},
      {"ORDNOKEY", 'C', {"DO f_ORDERS_s WITH 0, 'RF'", "DO f_ORDERS_s WITH 0, 'RN'"}, {"DO ovread_1"}},
      {"SHOWFLAG", 'C', {"DO f_CUST_s WITH 1, 'RF'", "DO t2say_1 ", "DO f_CUST_s WITH 1, 'RN'"}, {"DO t2read_1"}},
      // The key typed: Esc on it ends, an empty one goes back to it, Esc
      // at a screen goes back to it too.
      {"SHOWKEY", 'C',
       {"DO t2read_1 WITH .f.", "IF exit_req\r\n      EXIT", "DO f_CUST_s WITH 1, 'RG'",
        "IF seek_stat = 5\r\n      LOOP", "IF seek_stat <> 0", "DO t2say_1 ", "zm_screen = 2", "DO t2say_2 ",
        "zm_screen = IIF (zm_where = 0, 0, zm_screen + zm_where)", "ENDDO"},
       {"'RF'"}},
      {"MAINTY", 'C',
       {"DO shread_1 WITH .f., 'B'", "DO f_CUST_s WITH 1, 'RG'", "IF seek_stat = 5\r\n      LOOP",
        "zm_new = seek_stat <> 0"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.dialect);
    setDialect(c.dialect);
    ASSERT_EQ(build(std::string("data/") + c.program + ".json -o out.prg"), builtStatus()) << messages();
    const std::string source = ws_.read("out.prg");
    EXPECT_EQ(builder::checkBlockBalance(source, c.dialect == 'F' ? builder::TextDialect::kFoxbase : builder::TextDialect::kClipper), "");
    const std::string logic = part(source, "Batch logic of the program type", "finish ");
    ASSERT_NE(logic, "");
    size_t at = 0;
    for (const std::string& line : c.lines) {
      const size_t found = logic.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << " after " << logic.substr(0, at) << "\n in\n" << logic;
      if (found != std::string::npos) at = found + line.size();
    }
    for (const std::string& line : c.absent) EXPECT_EQ(logic.find(line), std::string::npos) << line << "\n" << logic;
  }
}

// What two users of one file rely on, in both dialects (FoxBASE cannot be
// run here, so its text is read): deleted records left out and files
// shared from the start; the file words declared, the files the program
// writes held while edited; a search holds what it finds before it reads
// it; a write checks a unique key under the file's gate and keeps the
// index order; a delete is asked first and keeps a customer whose orders
// (declared by the order programs beside it) refer to it.
TEST_F(BuildTest, RecordsHeldKeysCheckedAndReferencesKeptInBothDialects) {
  struct Case {
    char dialect;
    const char* from;  // the part of the program read
    const char* to;
    std::vector<std::string> lines;  // in this order
  };
  const Case cases[] = {
      {'C', "* Program  :", "BEGIN SEQUENCE",
       {"PUBLIC r_CUST, d_CUST, l_CUST, u_CUST", "STORE .t. TO l_CUST", "STORE .f. TO d_CUST, u_CUST",
        "PUBLIC r_AREA, d_AREA, l_AREA, u_AREA", "STORE .f. TO l_AREA", "SET DELETED ON"}},
      {'F', "* Program  :", "DO f_usefle",
       {"SET EXCLUSIVE OFF", "PUBLIC r_CUST, d_CUST, l_CUST, u_CUST", "STORE .t. TO l_CUST", "SET DELETED ON"}},
      {'C', "\nPROCEDURE f_CUST_s ", "\nPROCEDURE f_CUST_a ",
       {"UNLOCK", "SEEK STR(M->CUSTNO,6)", "IF seek_stat = 0 .AND. l_CUST", "DO zm_hold", "M->CNAME = CUST->CNAME",
        "r_CUST = RECNO()", "d_CUST = DELETED()"}},
      {'C', "\nPROCEDURE f_CUST_a ", "\nPROCEDURE f_CUST_d ",
       {"IF u_CUST", "DO zm_noupd WITH 'Customers'", "seek_stat = 6", "IF .NOT. zm_new", "DO zm_hold",
        "zm_check = zm_new .OR. STR(CUSTNO,6) <> STR(M->CUSTNO,6)", "DO zm_gate WITH 'CUST', .t., zm_ok",
        "zm_order = INDEXORD()", "SET ORDER TO 1", "SEEK STR(M->CUSTNO,6)", "IF FOUND() .AND. RECNO() <> zm_rec",
        "seek_stat = 7", "SET ORDER TO zm_order", "msg_line2 = std_text[1] + ' ' + 'Customers'", "APPEND BLANK",
        "REPLACE", "COMMIT", "DO zm_gate WITH 'CUST', .f., zm_ok", "UNLOCK", "r_CUST = RECNO()"}},
      {'C', "\nPROCEDURE f_CUST_d ", "\nPROCEDURE f_CUST_r ",
       {"DO zm_hold", "USE ORDERS.DBF ALIAS zm_refer SHARED", "LOCATE FOR CUSTNO = CUST->CUSTNO",
        "msg_line2 = 'Not deleted: records of Orders (ORDERS) refer to it'", "seek_stat = 8", "DELETE", "d_CUST = DELETED()"}},
      {'F', "\nPROCEDURE f_apndrec ", "CASE zm_file = 'AREA'",
       {"IF u_CUST", "DO zm_gate WITH 'CUST', .t., zm_ok", "CASE UPPER(KEY()) = 'STR(CUSTNO,6)'",
        "SEEK STR(M->CUSTNO,6)", "SET ORDER TO zm_order", "APPEND BLANK", "DO zm_gate WITH 'CUST', .f., zm_ok"}},
      // FoxBASE reads the orders, which CUSTPRG does not open, in the last work area.
      {'F', "\nPROCEDURE f_delrec ", "CASE zm_file = 'AREA'",
       {"DO zm_hold", "SELECT 10", "USE ORDERS.DBF", "LOCATE FOR CUSTNO = CUST->CUSTNO", "USE", "seek_stat = 8",
        "DELETE"}},
      {'C', "Batch logic of the program type", "finish ",
       {"DO zm_free WITH 'CUST'", "DO f_CUST_s WITH 1, 'RG'", "IF seek_stat = 3", "DO WHILE zm_keep",
        "DO f_CUST_a WITH zm_new", "zm_keep = (seek_stat = 7)", "DO zm_confirm WITH 'Record Deletion', zm_yes",
        "IF zm_yes", "DO f_CUST_d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.dialect) + " " + c.from);
    setDialect(c.dialect);
    ASSERT_EQ(build("data/CUSTPRG.json -o out.prg"), builtStatus()) << messages();
    const std::string source = ws_.read("out.prg");
    EXPECT_EQ(builder::checkBlockBalance(source), "");
    const std::string text = part(source, c.from, c.to);
    ASSERT_NE(text, "") << c.from;
    size_t at = 0;
    for (const std::string& line : c.lines) {
      const size_t found = text.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << "\n in\n" << text;
      if (found != std::string::npos) at = found + line.size();
    }
  }
}

// A program of every type (1 to 6), master and not, search option Y and N,
// screen flag N and Y, with and without a list screen and a report, and
// of every type without screens; the customer screen holds a field of
// every type (numbers, texts, codes, a date, a logical, a memo, array
// elements). Each is built without statement files of its own, so the
// default batch logic is used. In Clipper it is linked and started in a
// terminal over empty database files and left with Esc: it ends with
// status 0 and never shows an error screen. Its FoxBASE form passes the
// block check.
struct ProgramCase {
  int type;
  int master;
  const char* search;
  const char* flag;
  bool listScreen;
  bool report;
  bool screens = true;
};

void PrintTo(const ProgramCase& p, std::ostream* os) {
  *os << "type " << p.type << (p.master ? ", master" : "") << ", search " << p.search << ", flag " << p.flag
      << (p.listScreen ? ", list screen" : "") << (p.report ? ", report" : "") << (p.screens ? "" : ", no screens");
}

// Every type with every master flag, search option and screen flag; the
// list screen and the report take all four pairings within each type.
std::vector<ProgramCase> everyProgramType() {
  std::vector<ProgramCase> out;
  for (int type = 1; type <= 6; ++type) {
    for (int master = 0; master <= 1; ++master) {
      for (const char* search : {"N", "Y"}) {
        for (const char* flag : {"N", "Y"}) {
          const bool listScreen = (*search == 'Y') != (master == 1);
          const bool report = (*flag == 'Y') != (master == 1);
          out.push_back({type, master, search, flag, listScreen, report});
        }
      }
    }
    out.push_back({type, 0, "N", "N", false, type == 4, false});
  }
  return out;
}

class ProgramTypesTest : public BuildTest, public ::testing::WithParamInterface<ProgramCase> {
 protected:
  // Writes data/TYPE<n>.json from the sample's master request.
  std::string writeRequest(const ProgramCase& p) {
    nlohmann::json r = nlohmann::json::parse(ws_.read("data/SHOPMAIN.json"));
    const std::string name = "TYPE" + std::to_string(p.type);
    r["program_name"] = name;
    r["program_prefix"] = "t" + std::to_string(p.type);
    r["program_type"] = p.type;
    r["master_program"] = p.master;
    r["search_option"] = p.search;
    r["report_name"] = p.report ? "ORDREP" : "";
    r["screens"][0]["flag"] = p.flag;
    if (!p.listScreen) r["screens"].erase(1);
    if (!p.screens) {
      r["screens"] = nlohmann::json::array();
      r["screen_field_table"] = nlohmann::json::array();
    }
    ws_.write("data/" + name + ".json", r.dump(2));
    return name;
  }

  // Starts the built program in a terminal of its own and leaves it with
  // Esc (a report's destination answered S). False when it did not end
  // with status 0 or showed an error screen; `said` holds the screens the
  // run sent keys to (and, on a fault, the last one). Without tmux: true,
  // skipped and said on stdout, `said` empty.
  bool leaveWithEsc(const std::string& program, std::string& said) {
    const std::string cmd = "cd '" + ws_.dir() + "' && sh '" ZELMIR_TEST_SOURCE_DIR "/tests/e2e/esc_run_tmux.sh' '" +
                            ws_.dir() + "' " + program + " >esc.txt 2>&1";
    const int status = std::system(cmd.c_str());
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    said = ws_.read("esc.txt");
    if (code == 77) {
      std::printf("note: running %s in a terminal skipped: %s", program.c_str(), said.c_str());
      said.clear();
      return true;
    }
    return code == 0;
  }
};

TEST_P(ProgramTypesTest, BuildsBalancesAndRunsInBothDialects) {
  const ProgramCase& p = GetParam();
  const std::string name = writeRequest(p);
  ASSERT_EQ(build("data/" + name + ".json"), builtStatus()) << messages();
  const std::string clipper = ws_.read(name + ".PRG");
  EXPECT_EQ(builder::checkBlockBalance(clipper), "");
  // Every type but 6 gets its batch logic from the build, and ends with
  // the finish procedure.
  EXPECT_NE(clipper.find("DO t" + std::to_string(p.type) + "finish"), std::string::npos);
  if (p.report) {
    EXPECT_NE(clipper.find("PROCEDURE t" + std::to_string(p.type) + "report"), std::string::npos);
  }
  if (p.type == 4 && p.report) {
    EXPECT_NE(clipper.find("DO t4report"), std::string::npos);
  }

  const builder::HarbourToolchain toolchain = builder::findHarbourToolchain();
  if (!toolchain.found()) {
    std::printf("note: compiling, linking and running skipped: no Harbour toolchain (ZELMIR_HARBOUR or hbmk2 on "
                "PATH)\n");
  } else if (!runtimeInstalled()) {
    std::printf("note: linking %s skipped: no run-time library text installed\n", name.c_str());
  } else {
    EXPECT_EQ(builder::checkSyntax(toolchain, ws_.path(name + ".PRG")), "");
    ASSERT_EQ(build("data/" + name + ".json --compile"), 0) << messages();
    ASSERT_TRUE(ws_.exists(name)) << messages();
    const std::string mkdata = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") + "' mkdata SHOP >mk.txt 2>&1";
    ASSERT_EQ(std::system(mkdata.c_str()), 0) << ws_.read("mk.txt");
    std::string said;
    EXPECT_TRUE(leaveWithEsc(name, said)) << said;
    // A report over empty files: its heading and its totals, no record.
    if (p.report && p.type == 4 && !p.screens && !said.empty()) {
      const size_t heading = said.find("Orders by customer");
      ASSERT_NE(heading, std::string::npos) << said;
      const std::string report = said.substr(heading, said.find("End of report", heading) - heading);
      // The totals follow the rule at once: no record line between.
      EXPECT_NE(report.find("-------------------------\nReport totals: 0.00  Totals by month: 0.00\n"), std::string::npos)
          << report;
    }
  }

  setDialect('F');
  ASSERT_EQ(build("data/" + name + ".json -o " + name + ".FOX"), builtStatus()) << messages();
  const std::string fox = ws_.read(name + ".FOX");
  EXPECT_EQ(builder::checkBlockBalance(fox, builder::TextDialect::kFoxbase), "");
  EXPECT_EQ(fox.find("BEGIN SEQUENCE"), std::string::npos);
  EXPECT_NE(fox.find("\nSET DATE BRITISH"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryType, ProgramTypesTest, ::testing::ValuesIn(everyProgramType()),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           const ProgramCase& p = info.param;
                           return "Type" + std::to_string(p.type) + (p.master ? "Master" : "") + "Search" + p.search +
                                  "Flag" + p.flag + (p.listScreen ? "List" : "") + (p.report ? "Report" : "") +
                                  (p.screens ? "" : "NoScreens");
                         });

// The screen and report commands call procedures the build writes: a type
// 6 program (the user's batch logic) whose section 11 uses one command,
// built in both dialects; the call and the procedure it calls are both in
// the source, and the compiler links it with no undefined symbol.
struct CommandCase {
  const char* statement;
  const char* clipperCall;
  const char* clipperProcedure;
  const char* foxCall;
  const char* foxProcedure;
  const char* clipperLine;  // a line of what the procedure does
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.statement; }

class CommandProceduresTest : public BuildTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandProceduresTest, CallAProcedureTheBuildWrites) {
  const CommandCase& p = GetParam();
  nlohmann::json r = nlohmann::json::parse(ws_.read("data/SHOPMAIN.json"));
  r["program_name"] = "CMDS";
  r["program_prefix"] = "cm";
  r["program_type"] = 6;
  r["master_program"] = 0;
  ws_.write("data/CMDS.json", r.dump(2));
  ws_.write("data/CMDS.P11", std::string(p.statement) + "\r\n");

  ASSERT_EQ(build("data/CMDS.json"), builtStatus()) << messages();
  const std::string clipper = ws_.read("CMDS.PRG");
  EXPECT_NE(clipper.find(p.clipperCall), std::string::npos) << p.clipperCall;
  EXPECT_NE(clipper.find("\nPROCEDURE " + std::string(p.clipperProcedure) + " "), std::string::npos)
      << p.clipperProcedure;
  EXPECT_NE(clipper.find(p.clipperLine), std::string::npos) << p.clipperLine;
  EXPECT_EQ(builder::checkBlockBalance(clipper), "");
  const builder::HarbourToolchain toolchain = builder::findHarbourToolchain();
  if (!toolchain.found()) {
    std::printf("note: compiling and linking skipped: no Harbour toolchain (ZELMIR_HARBOUR or hbmk2 on PATH)\n");
  } else {
    EXPECT_EQ(builder::checkSyntax(toolchain, ws_.path("CMDS.PRG")), "");
    if (runtimeInstalled()) {
      EXPECT_EQ(build("data/CMDS.json --compile"), 0) << messages();
    }
  }

  setDialect('F');
  ASSERT_EQ(build("data/CMDS.json -o CMDS.FOX"), builtStatus()) << messages();
  const std::string fox = ws_.read("CMDS.FOX");
  EXPECT_NE(fox.find(p.foxCall), std::string::npos) << p.foxCall;
  EXPECT_NE(fox.find("\nPROCEDURE " + std::string(p.foxProcedure) + " "), std::string::npos) << p.foxProcedure;
  EXPECT_EQ(builder::checkBlockBalance(fox, builder::TextDialect::kFoxbase), "");
}

INSTANTIATE_TEST_SUITE_P(
    ScreenAndReport, CommandProceduresTest,
    ::testing::Values(
        CommandCase{"#BLANKALL(CUSTSCR)", "DO cmblnk_1 WITH .f., 0", "cmblnk_1", "DO cmprt_all WITH 1, .f., .f., 0",
                    "cmprt_all", "\n    M->CNAME = SPACE(30)\r\n"},
        CommandCase{"#DISPLAY(ORDSCR)", "DO cmprt_2", "cmprt_2", "DO cmprt_all WITH 2, .t., .f., 0", "cmprt_all",
                    "\n  DO cmsay_2\r\n"},
        CommandCase{"#LBLANKALL(ORDSCR) WITH ROW(3)", "DO cmblnk_2 WITH .t., 3", "cmblnk_2",
                    "DO cmprt_all WITH 2, .f., .t., 3", "cmprt_all",
                    "\n    M->ODATE = CTOD('')\r\n    M->AMOUNT = 0\r\n    DO cmlsay_2 WITH list_row\r\n"},
        CommandCase{"#BODY", "DO cmbody", "cmbody", "DO cmbody", "cmbody", "DO cmrstm_2 WITH 1, zm_io"},
        CommandCase{"#HEADER", "DO cmheader", "cmheader", "DO cmheader", "cmheader", "'Page ' + STR(print_page, 6)"},
        CommandCase{"#FOOTER", "DO cmfooter", "cmfooter", "DO cmfooter", "cmfooter",
                    "print_line = print_line + 'Report totals: ' + "
                    "LTRIM(STR(REPTOT[((total_lev - 1) * rep_elm) + 3], 12, 2)) + '  '"},
        CommandCase{"#CLEAR REPORT", "DO cmrfields", "cmrfields", "DO cmrfields", "cmrfields",
                    "\n  AFILL(REPTOT, 0)\r\n"}),
    [](const ::testing::TestParamInfo<CommandCase>& info) {
      std::string name;
      for (const char* c = info.param.statement; *c && *c != '('; ++c)
        if (std::isalpha(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// `cforge --translate` sets up what a generation sets up before its
// sections (the list pre-scan too): a statement translates as it does in a
// section of the program built from the same request, in both dialects.
TEST_F(BuildTest, TheTranslateToolTakesAStatementAsASectionDoes) {
  nlohmann::json r = nlohmann::json::parse(ws_.read("data/SHOPMAIN.json"));
  r["program_name"] = "POSTS";
  r["program_type"] = 6;
  r["master_program"] = 0;
  ws_.write("data/POSTS.json", r.dump(2));
  ws_.write("data/POSTS.P11", "#POST(ORDSCR) WITH(~CUSTNO~)\r\n");
  for (const char dialect : {'C', 'F'}) {
    SCOPED_TRACE(dialect);
    setDialect(dialect);
    ASSERT_EQ(build("data/POSTS.json -o posts.prg"), builtStatus()) << messages();
    const std::string source = ws_.read("posts.prg");
    const size_t call = source.find("DO zmpost WITH 2, ");
    ASSERT_NE(call, std::string::npos) << source;
    const std::string built = source.substr(call, source.find("\r\n", call) - call);
    const std::string cmd = "cd '" + ws_.dir() + "' && printf '#post(ordscr) with(~custno~)\\n' | '" +
                            programPath("cforge") + "' --translate data/POSTS.json >tr.txt 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ws_.read("tr.txt");
    const std::string translated = ws_.read("tr.txt");
    EXPECT_NE(translated.find("returned: " + built + "\n"), std::string::npos) << built << "\n" << translated;
    EXPECT_EQ(translated.find("NOT FOUND"), std::string::npos) << translated;
  }
}

TEST_F(BuildTest, SampleProgramsPassTheCompiler) {
  const builder::HarbourToolchain toolchain = builder::findHarbourToolchain();
  if (!toolchain.found()) GTEST_SKIP() << "no Harbour toolchain (ZELMIR_HARBOUR or hbmk2 on PATH): skipped";
  for (const std::string program : {"SHOPMAIN", "ORDPRG"}) {
    SCOPED_TRACE(program);
    if (!runtimeInstalled()) {
      ASSERT_EQ(build("data/" + program + ".json"), 4) << messages();
      EXPECT_EQ(builder::checkSyntax(toolchain, ws_.path(program + ".PRG")), "");
      std::printf("note: linking %s skipped: no run-time library text installed\n", program.c_str());
      continue;
    }
    ASSERT_EQ(build("data/" + program + ".json --compile"), 0) << messages();
    EXPECT_EQ(builder::checkSyntax(toolchain, ws_.path(program + ".PRG")), "");
    EXPECT_NE(ws_.read("out.txt").find("executable: " + ws_.dir() + "/" + program + "\n"), std::string::npos)
        << messages();
    EXPECT_TRUE(ws_.exists(program));
  }
}

// Nothing compiled is a status of its own (6), so that a script can tell.
TEST_F(BuildTest, WithoutACompilerTheSourceIsWrittenAndSaysSo) {
  ASSERT_EQ(build("data/ORDPRG.json --compile", "env -u ZELMIR_HARBOUR PATH=/usr/bin:/bin"),
            runtimeInstalled() ? 6 : 4)
      << messages();
  EXPECT_NE(ws_.read("out.txt").find("no compiler was found (ZELMIR_HARBOUR or hbmk2 on PATH): the source is written\n"),
            std::string::npos)
      << messages();
  if (runtimeInstalled()) {
    EXPECT_NE(ws_.read("err.txt").find("zelmir: ORDPRG.PRG not compiled: no compiler was found\n"), std::string::npos)
        << messages();
  }
  EXPECT_TRUE(ws_.exists("ORDPRG.PRG"));
  EXPECT_FALSE(ws_.exists("ORDPRG"));
}

// A compiler that hangs is stopped at the time limit (the setting
// ZELMIR_COMPILE_TIMEOUT) with a message and status 5; a FoxBASE program
// is not compiled by the Clipper compiler (status 6). The toolchain is a
// stand-in whose hbmk2 never ends.
TEST_F(BuildTest, TheCompilerRunsBoundedAndAFoxbaseProgramIsNotCompiled) {
  if (!runtimeInstalled()) GTEST_SKIP() << "no run-time library text installed: skipped";
  fs::create_directories(ws_.path("hanging/bin"));
  for (const char* tool : {"hbmk2", "harbour"}) {
    ws_.write(std::string("hanging/bin/") + tool, "#!/bin/sh\nexec sleep 600\n");
    fs::permissions(ws_.path(std::string("hanging/bin/") + tool), fs::perms::owner_all);
  }
  const std::string hanging = "ZELMIR_HARBOUR='" + ws_.path("hanging") + "' ZELMIR_COMPILE_TIMEOUT=1";
  EXPECT_EQ(build("data/ORDPRG.json --compile", hanging), 5) << messages();
  EXPECT_NE(ws_.read("err.txt").find("zelmir: the compiler did not end within 1 seconds (ZELMIR_COMPILE_TIMEOUT) and "
                                     "was stopped; no executable of ORDPRG.PRG\n"),
            std::string::npos)
      << messages();
  EXPECT_FALSE(ws_.exists("ORDPRG"));
  // A setting that is no number of seconds is named, and the default taken.
  fs::create_directories(ws_.path("refusing/bin"));
  ws_.write("refusing/bin/hbmk2", "#!/bin/sh\necho refused\nexit 3\n");
  fs::permissions(ws_.path("refusing/bin/hbmk2"), fs::perms::owner_all);
  EXPECT_EQ(build("data/ORDPRG.json --compile",
                  "ZELMIR_HARBOUR='" + ws_.path("refusing") + "' ZELMIR_COMPILE_TIMEOUT=soon"),
            5)
      << messages();
  EXPECT_NE(ws_.read("err.txt").find("zelmir: ZELMIR_COMPILE_TIMEOUT=soon is no number of seconds from 1 to 86400; "
                                     "600 taken\n"),
            std::string::npos)
      << messages();
  EXPECT_NE(ws_.read("err.txt").find("zelmir: the compiler refused ORDPRG.PRG"), std::string::npos) << messages();
  setDialect('F');
  EXPECT_EQ(build("data/ORDPRG.json --compile -o fox.prg", hanging), 6) << messages();
  EXPECT_NE(ws_.read("err.txt").find("zelmir: fox.prg not compiled: no FoxBASE compiler\n"), std::string::npos)
      << messages();
}

TEST_F(BuildTest, WithoutTheRunTimeLibraryTheProgramIsWrittenButNotComplete) {
  fs::remove(ws_.path("runtime.ltC"));
  fs::remove(ws_.path("data/runtime.ltC"));
  EXPECT_EQ(build("data/ORDPRG.json"), 4);
  EXPECT_NE(ws_.read("err.txt").find("no run-time library text (runtime.ltC) in the data directory or the workspace"),
            std::string::npos)
      << messages();
  EXPECT_TRUE(ws_.exists("ORDPRG.PRG"));
  EXPECT_EQ(ws_.read("ORDPRG.PRG").find("PROCEDURE get_fld"), std::string::npos);
}

TEST_F(BuildTest, FaultsOfTheListingEndTheBuildWithStatusFour) {
  fs::remove(ws_.path("data/PROGDEF"));
  EXPECT_EQ(build("data/SHOPMAIN.json"), 4);
  const std::string out = ws_.read("out.txt");
  EXPECT_NE(out.find("\nfaults: "), std::string::npos) << messages();
  EXPECT_NE(out.find(", listed in data/SHOPMAIN.GEN\n"), std::string::npos) << messages();
  EXPECT_TRUE(ws_.exists("SHOPMAIN.PRG"));
}

// The declarations block grows from 1000 towards the entry's lines before
// the batch logic at 1500: a program whose declarations fill that room is
// refused rather than written with two blocks mixed.
TEST_F(BuildTest, DeclarationsThatLeaveNoRoomForTheEntryAreRefused) {
  std::string declarations;
  for (int i = 0; i < 460; ++i) declarations += "#PUBLIC v" + std::to_string(i) + "\r\n";
  ws_.write("data/ORDPRG.P2", declarations);
  EXPECT_EQ(build("data/ORDPRG.json"), 1);
  EXPECT_NE(ws_.read("err.txt").find("no room for the program's entry before the batch logic (1500)"),
            std::string::npos)
      << messages();
  EXPECT_FALSE(ws_.exists("ORDPRG.PRG"));
  // Fewer fit.
  ws_.write("data/ORDPRG.P2", declarations.substr(0, declarations.find("#PUBLIC v230\r\n")));
  EXPECT_EQ(build("data/ORDPRG.json"), builtStatus()) << messages();
}

// The list browser of the run-time library calls a list's procedures and
// the list file's write procedure by name, from the prefixes the program
// declares; without them every list ends in the error screen. In both
// dialects.
// The help F1 shows and the file F3 lists, per input field: its
// description and what it takes; a key field of a reference file lists that
// file, a key field of the first file the first file, a work field none. A
// display-only field has no help (it is never typed into).
TEST_F(BuildTest, EveryInputFieldHasItsHelpAndItsPickList) {
  for (const char dialect : {'C', 'F'}) {
    SCOPED_TRACE(dialect);
    setDialect(dialect);
    for (const std::string program : {"SHOPMAIN", "ORDPRG"}) {
      ASSERT_EQ(build("data/" + program + ".json -o out.prg"), builtStatus()) << messages();
      const std::string source = ws_.read("out.prg");
      EXPECT_EQ(builder::checkBlockBalance(source), "");
      const std::string help = part(source, "PROCEDURE " + std::string(program == "ORDPRG" ? "or" : "sh") + "fld_help",
                                    "RETURN");
      ASSERT_NE(help, "") << program;
      struct Field {
        const char* program;
        const char* variable;
        const char* help;
        const char* pick;  // "" for none
      };
      const Field fields[] = {
          {"SHOPMAIN", "M->CUSTNO", "Customer number: a number of up to 6 digits", "CUST"},
          {"SHOPMAIN", "M->CREDIT", "Credit limit: a number of up to 6 digits and 2 decimals", ""},
          {"SHOPMAIN", "M->CODE", "Search code: up to 4 letters, digits and \\:._-$~/", ""},
          {"SHOPMAIN", "M->AREA", "Sales area: up to 3 capitals, digits and _", "AREA"},
          {"SHOPMAIN", "MONTHS[1]", "Sales this month: a number of up to 6 digits and 2 decimals", ""},
          {"ORDPRG", "M->ORDNO", "Order number: a number of up to 8 digits", "ORDERS"},
          {"ORDPRG", "M->CUSTNO", "Customer number: a number of up to 6 digits", "CUST"},
          {"ORDPRG", "M->LINENO", "Line number: a number of up to 3 digits", "ITEM"},
      };
      for (const Field& f : fields) {
        if (f.program != program) continue;
        const std::string branch = "CASE UPPER(TRIM(zm_ref)) + '|' = '" + std::string(f.variable) + "|'";
        const size_t at = help.find(branch);
        ASSERT_NE(at, std::string::npos) << branch << "\n" << help;
        const size_t next = help.find("CASE ", at + branch.size());
        const std::string body = help.substr(at, next == std::string::npos ? std::string::npos : next - at);
        EXPECT_NE(body.find("zm_help = '" + std::string(f.help) + "'"), std::string::npos) << body;
        EXPECT_EQ(body.find("zm_pick = '" + std::string(f.pick) + "'") != std::string::npos, *f.pick != '\0')
            << body;
      }
      EXPECT_EQ(help.find("M->ANAME"), std::string::npos) << "a display-only field";
    }
  }
}

TEST_F(BuildTest, AProgramDeclaresThePrefixesItsListBrowserCalls) {
  for (const char dialect : {'C', 'F'}) {
    SCOPED_TRACE(dialect);
    setDialect(dialect);
    ASSERT_EQ(build("data/ORDLIST.json"), builtStatus()) << messages();
    const std::string text = ws_.read("ORDLIST.PRG");
    const size_t declared = text.find("PUBLIC zm_prefix, zm_fprefix");
    ASSERT_NE(declared, std::string::npos);
    EXPECT_NE(text.find("zm_prefix = 'ol'", declared), std::string::npos);
    EXPECT_NE(text.find("zm_fprefix = 'f_'", declared), std::string::npos);
    EXPECT_LT(declared, text.find("\nPROCEDURE "));
    EXPECT_EQ(builder::checkBlockBalance(text, dialect == 'F' ? builder::TextDialect::kFoxbase : builder::TextDialect::kClipper), "");
  }
}

// A request edited by hand, or a menu file, whose names the build would
// write as procedure names and commands: each is refused by name, nothing
// written, nothing run.
TEST_F(BuildTest, NamesThatAreNoXbaseNamesAreRefused) {
  const std::string request = ws_.read("data/SHOPMAIN.json"), menu = ws_.read("data/SHOPMENU.QXF");
  struct Case {
    const char* member;  // of the request; "" for the menu file
    std::string value;
    std::string refusal;
  };
  const std::string rule = "must be an xBase name: a letter or _, then letters, digits or _, at most ";
  const Case cases[] = {
      {"program_name", "A;RM", "program name 'A;RM' " + rule + "8 characters"},
      {"program_prefix", "sh;x", "program prefix 'sh;x' " + rule + "10 characters"},
      {"file_procedure_prefix", "$(f)", "file procedure prefix '$(f)' " + rule + "10 characters"},
      {"", "X;touch PWNED;", "menu entry 'X;touch PWNED;' " + rule + "8 characters (data/SHOPMENU.QXF)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ws_.write("data/SHOPMAIN.json", request);
    ws_.write("data/SHOPMENU.QXF", menu);
    if (*c.member) {
      nlohmann::json edited = nlohmann::json::parse(request);
      edited[c.member] = c.value;
      ws_.write("data/SHOPMAIN.json", edited.dump(2));
    } else {
      ws_.write("data/SHOPMENU.QXF", menu + "\"" + c.value + "\",\"Touch\",\"T\",\"1\",\"\"\r\n");
    }
    EXPECT_EQ(build("data/SHOPMAIN.json -o out.prg"), 1) << messages();
    EXPECT_EQ(ws_.read("err.txt"), "zelmir: data/SHOPMAIN.json: " + c.refusal + "; nothing written\n");
    EXPECT_FALSE(ws_.exists("out.prg"));
    EXPECT_FALSE(ws_.exists("PWNED"));
  }
}

TEST_F(BuildTest, AnOutputThatIsAnInputIsRefused) {
  const std::string request = ws_.read("data/ORDPRG.json");
  const std::string system = ws_.read("data/SHOP.ZM");
  EXPECT_EQ(build("data/ORDPRG.json -o data/ORDPRG.json"), 1);
  EXPECT_NE(ws_.read("err.txt").find("is the request file; nothing written"), std::string::npos) << messages();
  EXPECT_EQ(build("data/ORDPRG.json -o data/shop.zm"), 1);
  EXPECT_NE(ws_.read("err.txt").find("is an ORLA file; nothing written"), std::string::npos) << messages();
  EXPECT_EQ(build("data/ORDPRG.json -o data/ORDENT.SD"), 1);
  EXPECT_NE(ws_.read("err.txt").find("dictionary file of the data directory (ORDENT.SD)"), std::string::npos)
      << messages();
  EXPECT_EQ(ws_.read("data/ORDPRG.json"), request);
  EXPECT_EQ(ws_.read("data/SHOP.ZM"), system);
  // The customers, the configuration and the key table are never replaced
  // by program text.
  ASSERT_EQ(std::system(("cd '" + ws_.dir() + "' && '" + programPath("zelmir") + "' mkdata SHOP >/dev/null").c_str()),
            0);
  for (const char* output : {"CUST.DBF", "cust.dbf", "FD01", "TABLE.KYS", "README.md"}) {
    SCOPED_TRACE(output);
    if (!ws_.exists(output)) ws_.write(output, "# the user's notes\n");
    const std::string before = ws_.read(output);
    EXPECT_EQ(build(std::string("data/CUSTPRG.json -o ") + output), 1);
    EXPECT_NE(ws_.read("err.txt").find("; nothing written"), std::string::npos) << messages();
    EXPECT_EQ(ws_.read(output), before);
  }
  EXPECT_EQ(build(""), 1);
  EXPECT_NE(ws_.read("err.txt").find("usage: zelmir build REQUEST.json [-o FILE] [--compile]"), std::string::npos);
}

}  // namespace
}  // namespace zelmir::e2e
