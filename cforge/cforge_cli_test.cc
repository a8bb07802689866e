// The cforge program as the build runs it: a workspace with the
// installation files, a request file, and the program started in it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/statement_keys.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Starts the real program in a scratch workspace and judges it from outside, by its exit status
// and the files it leaves. Each test begins with a complete workspace and a valid request held as
// JSON, spoils or extends one thing, runs the program and reads the results back as text. The
// statuses checked are 0 for a normal end, 1 for a refused request or a faulty statement in the
// translate tool, and 2 for the abort end. The request is written out afresh by each run, so
// changes belong in the JSON object and not in the file.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class CforgeCliTest : public ::testing::Test {
 protected:
  // Builds the whole workspace from nothing, deleting any earlier one first. One test relies on
  // this and calls it again to start over between its cases.
  void SetUp() override {
    // The process number and the test name keep tests that run side by side out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("cforge_cli_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    const char* source = std::getenv("ZELMIR_SOURCE_DIR");
    // Without the variable there is no TABLE.KYS to copy, so the test stops here instead of
    // failing later for a less obvious reason.
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "install" / "TABLE.KYS", dir_ / "TABLE.KYS");
    std::ofstream(dir_ / "SCREEN.KYS", std::ios::binary) << "#\r\n|\r\n";
    writeFd01("C");
    // Its contents play no part in the checks; what counts is whether the file is still there. It
    // is gone after the abort end and left after a normal end or a refusal.
    std::ofstream(dir_ / "qxf.$$$", std::ios::binary) << "x\r\n";
    // The ORLA files the build leaves for CFORGE.
    for (const char* name : {"PROGDEF", "SHOP.ZM"}) {
      // Empty keyed files under the names the request gives as program definition file and system
      // file. Each is closed so that the program can open it by itself.
      zelmir::dictionary::KeyedFile file(1);
      ASSERT_TRUE(file.create((dir_ / "data" / name).string()));
      file.close();
    }
    // A request that is accepted as it stands, so a test needs to change just the member it is
    // about. The paths in it are relative to the workspace, and LF line ends keep the expected
    // texts simple.
    request_ = json::parse(R"({
      "system_name": "SHOP", "program_type": 1, "generated_size": 0,
      "program_name": "CUSTPRG", "program_option": "Y", "master_program": 0,
      "program_prefix": "cu", "menu_file_stem": "SHOPMENU", "file_procedure_prefix": "f_",
      "search_option": "N", "array_open_bracket": "[", "array_close_bracket": "]",
      "argument_open_wrapper": "", "argument_close_wrapper": "",
      "parameters_keyword": "PARAMETERS", "conditional_function_name": "IIF",
      "declaration_keywords": ["PUBLIC", "PRIVATE"],
      "files": [{"name": "CUST", "description": "Customers", "type": "U",
                 "key_open": ["Y","N","N","N","N","N","N","N","N","N","N","N","N","N"],
                 "key_number": 1,
                 "key_expressions": ["|CUSTNO|","","","","","","","","","","","","",""],
                 "key_uniqueness": ["U","","","","","","","","","","","","",""],
                 "access_code": 1}],
      "screens": [], "screen_field_table": [],
      "section_flags": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
      "report_loops": [0,0,0,0,0,0,0,0,0,0],
      "report_name": "", "next_program": "RETURN", "declarations_counter": 1000,
      "source_file": "out.src", "program_definition_file": "data/PROGDEF",
      "system_file": "data/SHOP.ZM", "line_end": "LF"
    })");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the same fixed records each time with the given dialect as the last one. The first
  // record names the data directory that SetUp creates.
  void writeFd01(const std::string& dialect) {
    std::ofstream(dir_ / "FD01", std::ios::binary)
        << "data/\r\n\r\n01/02/2026\r\n0\r\nShop\r\n\r\n0\r\n0\r\n66\r\n\"\",80\r\n\"\",132\r\n"
           "7\r\n1\r\n"
        << dialect << "\r\n";
  }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before a child is started. An existing req.json is overwritten in place.
  void writeRequest() { std::ofstream(dir_ / "req.json") << request_.dump(2); }

  // Runs cforge in the workspace with stdin from /dev/null; stderr goes to
  // err.txt. Returns the exit status.
  int run(const std::vector<std::string>& extra = {}) {
    // Replaces req.json on each call, so anything done to the file by hand is lost. A test that
    // needs special text in it has to start the program by itself.
    writeRequest();
    std::vector<std::string> args = {CFORGE_PATH, "req.json"};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = fork();
    if (pid == 0) {
      // 99 and 98 lie outside the statuses the tests expect from the program, so a failed chdir or
      // exec cannot pass for one of its results.
      if (chdir(dir_.c_str()) != 0) _exit(99);
      const int in = open("/dev/null", O_RDONLY);
      const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(err, 2);
      // The pointers refer to the strings of args, which the child has as its own copy, and the
      // list must end with a null pointer for execv.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program killed by a signal gives -1, which matches no expected status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Runs `cforge --translate req.json` with statements on stdin; stdout
  // goes to out.txt. Returns the exit status.
  int translate(const std::string& statements) {
    // The tool reads the request too, so it is written here just as for a normal run.
    writeRequest();
    std::ofstream(dir_ / "statements.txt", std::ios::binary) << statements;
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(99);
      const int in = open("statements.txt", O_RDONLY);
      const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(in, 0);
      dup2(out, 1);
      execl(CFORGE_PATH, CFORGE_PATH, "--translate", "req.json", static_cast<char*>(nullptr));
      _exit(98);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  json request_;
};

TEST_F(CforgeCliTest, TranslateToolPrintsEachStatementsResult) {
  // The first statement is sound and the second names an unknown field. Both are still reported,
  // and the one fault is enough for status 1.
  EXPECT_EQ(translate("x = 1\nIF |NOSUCH| > 1\n"), 1);
  const std::string out = slurp(dir_ / "out.txt");
  EXPECT_NE(out.find("statement: x = 1\nreturned: X = 1\nstatus: ok\n"), std::string::npos) << out;
  EXPECT_NE(out.find("status: error - FIELD NOSUCH NOT DEFINED"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir_ / "out.src"));  // the tool generates nothing
  // The counterpart: the same sound statement alone gives 0.
  EXPECT_EQ(translate("x = 1\n"), 0);
}

// As a statement section takes them: a library command is the library it
// opens, a declaration goes to the declarations block; neither is a fault.
TEST_F(CforgeCliTest, TranslateToolShowsLibrariesAndDeclarationsAsTheSectionsTakeThem) {
  // Two lines, one a plain statement and one a declaration, so the expected output shows both
  // kinds as they come from a library.
  std::ofstream(dir_ / "data" / "mylib.ltC", std::ios::binary) << "y = 2\r\n#PRIVATE z\r\n";
  EXPECT_EQ(translate("#LIB(mylib)\n#PUBLIC tot_amount\n"), 0) << slurp(dir_ / "out.txt");
  // The whole output is compared, which also fixes the order: the library's lines are reported
  // before the next statement from the input.
  EXPECT_EQ(slurp(dir_ / "out.txt"),
            "statement: #LIB(mylib)\n"
            "library: data/mylib.ltC opened, its 2 lines follow\n"
            "status: ok\n"
            "library statement: y = 2\n"
            "returned: Y = 2\n"
            "status: ok\n"
            "library statement: #PRIVATE z\n"
            "declaration (to the declarations block): PRIVATE z\n"
            "returned: PRIVATE Z\n"
            "status: ok\n"
            "statement: #PUBLIC tot_amount\n"
            "declaration (to the declarations block): PUBLIC tot_amount\n"
            "returned: PUBLIC TOT_AMOUNT\n"
            "status: ok\n");
  // A library that is not there is still a fault.
  EXPECT_EQ(translate("#LIB(nosuch)\n"), 1);
  // The message gives the name in capitals although the statement wrote it in small letters.
  EXPECT_NE(slurp(dir_ / "out.txt").find("status: error - LIBRARY NOSUCH NOT FOUND"), std::string::npos);
}

TEST_F(CforgeCliTest, NormalEndAppendsLinesAndWritesTheRequestBack) {
  // A line that is already in the source file must stay on top, with the new ones after it.
  std::ofstream(dir_ / "out.src", std::ios::binary) << "00001* from the build\n";
  ASSERT_EQ(run(), 0) << slurp(dir_ / "err.txt");
  const std::string source = slurp(dir_ / "out.src");
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(source.rfind("00001* from the build\n80000 \n", 0), 0u) << source;
  EXPECT_NE(source.find("80002PROCEDURE cufinish"), std::string::npos);
  EXPECT_NE(source.find("  DO f_CUST_c"), std::string::npos);
  EXPECT_EQ(source.find('\r'), std::string::npos);  // LF asked for
  const json back = json::parse(slurp(dir_ / "req.json"));
  // The request started with a generated size of 0, so a larger value proves that the result was
  // written back.
  EXPECT_GT(back["generated_size"].get<double>(), 100);
  EXPECT_EQ(back["declarations_counter"], 1000);
  EXPECT_EQ(back["program_name"], "CUSTPRG");
  EXPECT_TRUE(fs::exists(dir_ / "qxf.$$$"));  // only the abort end deletes it
  // A run without faults leaves no listing at all.
  EXPECT_FALSE(fs::exists(dir_ / "data" / "CUSTPRG.GEN"));
}

TEST_F(CforgeCliTest, MissingSystemFileIsAnOrlaFaultInTheListing) {
  fs::remove(dir_ / "data" / "SHOP.ZM");
  // A field named in a statement is then simply not defined.
  std::ofstream(dir_ / "data" / "CUSTPRG.P2", std::ios::binary) << "x = |CUSTNO|\r\n";
  // A system file that is not there does not stop the run: the status is 0 and the faults go to
  // the listing. A damaged one, tested further down, takes the abort end.
  ASSERT_EQ(run(), 0) << slurp(dir_ / "err.txt");
  EXPECT_NE(slurp(dir_ / "data" / "CUSTPRG.GEN").find("CUSTNO NOT DEFINED"), std::string::npos)
      << slurp(dir_ / "data" / "CUSTPRG.GEN");
  const std::string listing = slurp(dir_ / "data" / "CUSTPRG.GEN");
  // The failed open has to be the first entry, ahead of the undefined field that follows from it.
  EXPECT_EQ(listing.rfind("ISAM ERROR - ", 0), 0u) << listing;
  // The listing names the file that did not open.
  EXPECT_NE(listing.find(" IN PROGRAM CFORGE: data/SHOP.ZM\r\n"), std::string::npos) << listing;
  EXPECT_NE(slurp(dir_ / "out.src").find("PROCEDURE cufinish"), std::string::npos);
  // The build's log learns that there is something to read.
  EXPECT_EQ(slurp(dir_ / "err.txt"), "cforge: 2 faults listed in data/CUSTPRG.GEN\n");
}

TEST_F(CforgeCliTest, ReportProceduresAndAMissingReportDefinition) {
  request_["report_name"] = "SALES";
  // The flags count from 0 and the loops from 1: index 2 stands for loop 3, which is the 3 in the
  // statement record below and in the procedure name cubrls_3.
  request_["report_loops"][2] = 1;
  {
    zelmir::dictionary::KeyedFile definitions(1);
    ASSERT_TRUE(definitions.open((dir_ / "data" / "PROGDEF").string()));
    definitions.add(zelmir::dictionary::encode(zelmir::dictionary::ReportLoopStatement{3, 1, '\1', "n = 0"}));
    // Closed before the run, so that the added record is in the file when the program opens it.
    definitions.close();
  }
  ASSERT_EQ(run(), 0) << slurp(dir_ / "err.txt");
  EXPECT_NE(slurp(dir_ / "out.src").find("PROCEDURE cubrls_3"), std::string::npos);
  EXPECT_NE(slurp(dir_ / "data" / "CUSTPRG.GEN").find("REPORT SALES - REPORT DEFINITION FILE SALES.RD NOT FOUND"),
            std::string::npos);
  // Looking for the definition must not create an empty file in its place.
  EXPECT_FALSE(fs::exists(dir_ / "data" / "SALES.RD"));

  // With the definition: a field procedure, and the report's system from then
  // on: its colour file gives the colour settings of the library section.
  request_["master_program"] = 1;
  {
    std::ofstream colours(dir_ / "data" / "STOCK.CLR", std::ios::binary);
    // Only the first of the twelve lines differs, and it is the one behind the MAGENTA,BROWN
    // setting checked at the end. The file is named after STOCK while the request says SHOP, so
    // the colours can only have come through the report's system.
    colours << "5,0,6,0\r\n";
    for (int i = 1; i < 12; ++i) colours << "7,0,0,0\r\n";
  }
  zelmir::dictionary::ReportDefinition def;
  def.header.systemName = "STOCK";
  // Index 1 is the second slot, counted from 0, and it turns up in the output as procedure
  // curstm_2.
  def.slotUse[1] = 1;
  def.fieldRecord[1] = 15;
  def.fields.push_back({});
  def.fields[0].name = "QTY";
  // Key 5 leads to the statements stored under 5 in SALES.RV below, and so to the line "Q = 1" in
  // the source.
  def.fields[0].statementKey = 5;
  zelmir::dictionary::writeReportDefinition((dir_ / "data" / "SALES.RD").string(), def);
  zelmir::dictionary::KeyedFile processing(3);
  ASSERT_TRUE(processing.create((dir_ / "data" / "SALES.RV").string()));
  zelmir::dictionary::writeStatements(processing, 5, 1, {"q = 1"});
  processing.close();
  // The program appends to the source file, so text left from the first run could satisfy the
  // checks of the second.
  fs::remove(dir_ / "data" / "CUSTPRG.GEN");
  fs::remove(dir_ / "out.src");
  ASSERT_EQ(run(), 0) << slurp(dir_ / "err.txt");
  const std::string source = slurp(dir_ / "out.src");
  EXPECT_NE(source.find("PROCEDURE curstm_2"), std::string::npos) << source;
  EXPECT_NE(source.find("  Q = 1\n"), std::string::npos) << source;
  EXPECT_NE(source.find("PROCEDURE cubrls_3"), std::string::npos);
  EXPECT_NE(source.find("c_screen = SET_CLR(MAGENTA,BROWN)"), std::string::npos) << source;
}

TEST_F(CforgeCliTest, CrLfIsTheDefaultLineEnd) {
  // With the member left out altogether, the program has to fall back on CR LF.
  request_.erase("line_end");
  ASSERT_EQ(run(), 0) << slurp(dir_ / "err.txt");
  // Taking the carriage return and line feed into the expected prefix checks the line end itself,
  // not just the text.
  EXPECT_EQ(slurp(dir_ / "out.src").rfind("80000 \r\n80001****", 0), 0u);
}

TEST_F(CforgeCliTest, RefusedRequestWritesNothing) {
  // Removes a required member. The message has to name the exact place, including the index of the
  // file in its list.
  request_["files"][0].erase("key_number");
  ASSERT_EQ(run(), 1);
  EXPECT_EQ(slurp(dir_ / "err.txt"), "cforge: req.json: files[0].key_number: missing\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.src"));
  EXPECT_TRUE(fs::exists(dir_ / "qxf.$$$"));
}

TEST_F(CforgeCliTest, TabWhileWritingTakesTheAbortEnd) {
  // The scripted user types one key per line written: Tab after the third.
  std::ofstream(dir_ / "keys.txt") << "\"ab\" <Tab>\n";
  // Run writes exactly this text to req.json, so comparing with it afterwards shows whether the
  // program changed the file.
  const std::string before = request_.dump(2);
  ASSERT_EQ(run({"--keys", "keys.txt", "--screen", "dump.txt"}), 2) << slurp(dir_ / "err.txt");
  const std::string source = slurp(dir_ / "out.src");
  // One key is taken for each line: a, b, then Tab. So exactly three lines are there, 80000 to
  // 80002, and what was already written stays in the source file.
  EXPECT_EQ(source, "80000 \n80001" + std::string(79, '*') + "\n80002PROCEDURE cufinish" +
                        std::string(22, ' ') + "&&End Program\n");
  EXPECT_FALSE(fs::exists(dir_ / "qxf.$$$"));
  EXPECT_EQ(slurp(dir_ / "req.json"), before);  // not written back
}

TEST_F(CforgeCliTest, MissingScreenKeysIsARuntimeErrorAndAborts) {
  fs::remove(dir_ / "SCREEN.KYS");
  // The workspace itself is at fault here and not the request, so the status is 2 and not 1.
  ASSERT_EQ(run(), 2);
  // The message names the file and the directory it was looked for in.
  EXPECT_NE(slurp(dir_ / "err.txt").find("run-time error 53 (File not found) at "), std::string::npos)
      << slurp(dir_ / "err.txt");
  // The directory is compared in its canonical form, because the temporary directory may be
  // reached through a symbolic link.
  EXPECT_NE(slurp(dir_ / "err.txt").find(": SCREEN.KYS not found in " + fs::canonical(dir_).string() +
                                         " (renew the installation files with: zelmir init DIR --force)\n"),
            std::string::npos)
      << slurp(dir_ / "err.txt");
  EXPECT_FALSE(fs::exists(dir_ / "qxf.$$$"));
}

TEST_F(CforgeCliTest, AbortEndDeletesTheParameterFileWhateverItsCase) {
  // Only the name in capitals exists now, so a delete that tried just the small letters would
  // leave it behind.
  fs::remove(dir_ / "qxf.$$$");
  std::ofstream(dir_ / "QXF.$$$", std::ios::binary) << "x\r\n";
  // The missing key file is simply a sure way to bring about the abort end.
  fs::remove(dir_ / "SCREEN.KYS");
  ASSERT_EQ(run(), 2);
  EXPECT_FALSE(fs::exists(dir_ / "QXF.$$$"));
}

// Each case is refused before anything is written: no source file, the
// request as it was, the parameter file left.
TEST_F(CforgeCliTest, RequestsThatWouldSpoilTheirFilesAreRefusedUntouched) {
  const struct {
    // Each case changes one member of the fixture's request in place. The text with a null byte is
    // built with an explicit length, since it would otherwise end at that byte.
    std::function<void(json&)> spoil;
    std::string message;
  } cases[] = {
      // A byte 26 would end the sorted program, a line feed split a line.
      {[](json& d) { d["program_prefix"] = "cu\x1a"; }, "program_prefix: holds a control character"},
      {[](json& d) { d["source_file"] = "out\n.src"; }, "source_file: holds a control character"},
      {[](json& d) { d["next_program"] = std::string("DO\0x", 4); },
       "next_program: holds a control character"},
  };
  for (const auto& c : cases) {
    c.spoil(request_);
    const std::string before = request_.dump(2);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(slurp(dir_ / "err.txt"), "cforge: req.json: " + c.message + "\n");
    EXPECT_EQ(slurp(dir_ / "req.json"), before);
    EXPECT_FALSE(fs::exists(dir_ / "out.src"));
    // The name with the line feed is looked for as well, in case the program had used it as given.
    EXPECT_FALSE(fs::exists(dir_ / "out\n.src"));
    EXPECT_TRUE(fs::exists(dir_ / "qxf.$$$"));
    // Brings back the valid request and a fresh workspace, so that the next case is refused for
    // its own fault and not for the one before.
    SetUp();
  }
}

TEST_F(CforgeCliTest, DeeplyNestedRequestIsRefusedNamingThePlace) {
  writeRequest();
  // An extra member is kept and written back: a deep one would overflow the
  // writer's stack after the lines were appended.
  std::string text = slurp(dir_ / "req.json");
  text.insert(1, "\n\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ",");
  std::ofstream(dir_ / "deep.json", std::ios::binary) << text;
  fs::rename(dir_ / "deep.json", dir_ / "req.json");
  // The program is started by hand, because run() would write the request out again and lose the
  // nested member.
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(99);
    const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(err, 2);
    execl(CFORGE_PATH, CFORGE_PATH, "req.json", static_cast<char*>(nullptr));
    _exit(98);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A stack overflow would end the program by a signal, so the status is read only after a normal
  // exit is certain.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(slurp(dir_ / "err.txt"),
            "cforge: req.json: request: nested deeper than 64 levels at line 2, column 72\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.src"));
  EXPECT_EQ(slurp(dir_ / "req.json"), text);
}

TEST_F(CforgeCliTest, SourceFileThatIsAnInputIsRefused) {
  // A hard link gives the same file a second, unrelated name, so comparing path texts cannot find
  // the match. The case that goes through ./data/../ does the same for a roundabout path.
  fs::create_hard_link(dir_ / "data" / "PROGDEF", dir_ / "progdef.link");
  const struct {
    std::string source;
    std::string message;
  } cases[] = {
      {"req.json", "source_file: is the request file"},
      {"./data/../req.json", "source_file: is the request file"},
      {"data/SHOP.ZM", "source_file: is the system file"},
      {"progdef.link", "source_file: is the program definition file"},
  };
  for (const auto& c : cases) {
    request_["source_file"] = c.source;
    const std::string systemBefore = slurp(dir_ / "data" / "SHOP.ZM");
    EXPECT_EQ(run(), 1) << c.source;
    EXPECT_EQ(slurp(dir_ / "err.txt"), "cforge: req.json: " + c.message + "\n") << c.source;
    // The file given as the source is one of the program's own inputs, so the refusal has to come
    // before a single line is appended to it.
    EXPECT_EQ(slurp(dir_ / "req.json"), request_.dump(2)) << c.source;
    EXPECT_EQ(slurp(dir_ / "data" / "SHOP.ZM"), systemBefore) << c.source;
  }
}

TEST_F(CforgeCliTest, SecondRunOnAHeldRequestTouchesNothing) {
  writeRequest();
  // The lock belongs to this open file. run() overwrites req.json in place without replacing it,
  // so the program meets the lock on the same file.
  const int held = open((dir_ / "req.json").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // as a first run holds it
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(slurp(dir_ / "err.txt"), "cforge: req.json: in use by another run\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.src"));
  EXPECT_EQ(slurp(dir_ / "req.json"), request_.dump(2));
  // Closing the descriptor gives up the lock. Nothing else was changed, so the success that
  // follows shows that the lock alone caused the refusal.
  close(held);
  EXPECT_EQ(run(), 0) << slurp(dir_ / "err.txt");  // free again
}

TEST_F(CforgeCliTest, StoreFaultDuringGenerationTakesTheAbortEnd) {
  // A damaged system file: it opens (the header is whole), but the page of
  // its entries is garbage, so the first look-up fails.
  const fs::path system = dir_ / "data" / "SHOP.ZM";
  // The bytes overwritten below start at 2 * 4096 = 8192, so the file must hold three pages of
  // 4096 bytes; otherwise the damage would lengthen the file instead of spoiling a page.
  ASSERT_GE(fs::file_size(system), 3u * 4096);
  {
    // Opening for both reading and writing keeps the contents; an output stream alone would empty
    // the file.
    std::fstream file(system, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(2 * 4096);
    file << std::string(64, '\xff');
  }
  // Naming a field makes the program look into the system file, which is what brings out the
  // damage.
  std::ofstream(dir_ / "data" / "CUSTPRG.P2", std::ios::binary) << "x = |CUSTNO|\r\n";
  writeRequest();
  const std::string before = slurp(dir_ / "req.json");
  ASSERT_EQ(run(), 2) << slurp(dir_ / "err.txt");
  const std::string err = slurp(dir_ / "err.txt");
  // The fault goes to standard error here, with the program's name in front, because the run stops
  // instead of listing it and going on.
  EXPECT_EQ(err.rfind("cforge: ISAM ERROR - ", 0), 0u) << err;
  EXPECT_NE(err.find(" IN PROGRAM CFORGE (error "), std::string::npos) << err;
  EXPECT_EQ(slurp(dir_ / "req.json"), before);
  EXPECT_FALSE(fs::exists(dir_ / "qxf.$$$"));
}

TEST_F(CforgeCliTest, HeadlessRunShowsProgressTexts) {
  // The script holds no keys, just a comment, so nothing interrupts the run and it ends normally.
  std::ofstream(dir_ / "keys.txt") << "# no keys\n";
  request_["generated_size"] = 4321;
  ASSERT_EQ(run({"--keys", "keys.txt", "--screen", "dump.txt"}), 0) << slurp(dir_ / "err.txt");
  const std::string dump = slurp(dir_ / "dump.txt");
  // The screen of the dump: the 25 rows after the snap header.
  const size_t header = dump.find("--- snap");
  ASSERT_NE(header, std::string::npos) << dump;
  std::vector<std::string> rows;
  size_t at = dump.find('\n', header) + 1;
  // When the dump has no further line feed, end is npos and end + 1 wraps round to 0. The same
  // wrapped value in the condition stops the loop before it starts again at the top.
  for (int r = 0; r < 25 && at != std::string::npos + 1; ++r) {
    const size_t end = dump.find('\n', at);
    rows.push_back(dump.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(rows.size(), 25u);
  // Both indexes count from 0 and the screen from 1: rows[17] is row 18 and offset 23 is column
  // 24. The trailing blanks are compared too, so text left over from a longer entry would be
  // noticed.
  EXPECT_EQ(rows[17].substr(23, 20), "Statements          ");  // row 18, column 24
  // The generated size of 4321 appears in whole thousands, as 4, padded to eight places.
  EXPECT_EQ(rows[18].substr(23, 8), "4       ");              // row 19: the thousands
}

}  // namespace
