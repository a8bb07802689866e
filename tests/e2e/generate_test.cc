// `zelmir generate` on the demo's request: the request stays as it was, so
// that every run gives the same program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/keyed_file.h"
#include "dictionary/statement_keys.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

class GenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" +
                            ZELMIR_TEST_SOURCE_DIR "/sample/shop.json' data --install . >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // Runs `zelmir generate ARGS` in the workspace; stdout to out.txt, stderr
  // to err.txt. Returns the exit status.
  int generate(const std::string& args, const std::string& command = "generate") {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") + "' " + command + " " +
                            args + " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Workspace ws_;
};

TEST_F(GenerateTest, TwoRunsGiveTheSameProgramAndLeaveTheRequest) {
  const std::string request = ws_.read("data/SHOPMAIN.json");
  ASSERT_EQ(generate("data/SHOPMAIN.json"), 0) << ws_.read("err.txt");
  const std::string first = ws_.read("SHOPMAIN.PRG");
  EXPECT_EQ(ws_.read("data/SHOPMAIN.json"), request);
  EXPECT_NE(first.find("PROCEDURE "), std::string::npos) << first;
  EXPECT_EQ(first.find("\n0000"), std::string::npos);  // sorted: no line numbers left
  EXPECT_EQ(first.back(), '\x1a');
  const std::string out = ws_.read("out.txt");
  EXPECT_EQ(out.rfind("program: SHOPMAIN.PRG (", 0), 0u) << out;
  EXPECT_NE(out.find("\nfaults: none\n"), std::string::npos) << out;

  ASSERT_EQ(generate("data/SHOPMAIN.json -o again.prg"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("again.prg"), first);
  EXPECT_EQ(ws_.read("data/SHOPMAIN.json"), request);
  ASSERT_EQ(generate("data/SHOPMAIN.json"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("SHOPMAIN.PRG"), first);
  EXPECT_FALSE(ws_.exists("SHOPMAIN.SRC"));  // the source file the request names is not used
}

// cforge run by hand writes the section flags back into the request; a
// program generated from it afterwards still has every section's header.
TEST_F(GenerateTest, ARequestAnEarlierRunWroteBackGivesTheSameProgram) {
  ASSERT_EQ(generate("data/SHOPMAIN.json -o first.prg"), 0) << ws_.read("err.txt");
  const std::string cforge = "cd '" + ws_.dir() + "' && '" + programPath("cforge") +
                             "' data/SHOPMAIN.json >/dev/null 2>&1 </dev/null";
  ASSERT_EQ(std::system(cforge.c_str()), 0);
  ASSERT_NE(ws_.read("data/SHOPMAIN.json").find("\"section_flags\": [\n    1"), std::string::npos)
      << ws_.read("data/SHOPMAIN.json");
  ASSERT_EQ(generate("data/SHOPMAIN.json -o second.prg"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("second.prg"), ws_.read("first.prg"));
}

TEST_F(GenerateTest, FaultsAreCountedAndTheListingNamed) {
  // The program definition file is missing: an ORLA fault of the run.
  fs::remove(ws_.path("data/PROGDEF"));
  // Written, but not a success: status 4.
  ASSERT_EQ(generate("data/SHOPMAIN.json"), 4) << ws_.read("err.txt");
  EXPECT_TRUE(ws_.exists("SHOPMAIN.PRG"));
  ASSERT_TRUE(ws_.exists("data/SHOPMAIN.GEN"));
  // One entry a fault; an entry's continuation lines start with two blanks.
  const std::string listing = ws_.read("data/SHOPMAIN.GEN");
  EXPECT_EQ(listing.rfind("ISAM ERROR - Error in opening file IN PROGRAM CFORGE: data/PROGDEF", 0), 0u)
      << listing;
  int entries = 0;
  for (size_t at = 0; at < listing.size(); at = listing.find('\n', at) + 1) {
    if (listing.compare(at, 2, "  ") != 0) ++entries;
    if (listing.find('\n', at) == std::string::npos) break;
  }
  EXPECT_NE(ws_.read("out.txt").find("\nfaults: " + std::to_string(entries) +
                                     ", listed in data/SHOPMAIN.GEN\n"),
            std::string::npos)
      << ws_.read("out.txt") << listing;
}

// A request named without its directory is found in the data directory; one
// in neither place is refused, saying where it was looked for.
TEST_F(GenerateTest, ABareRequestNameIsLookedForInTheWorkspaceThenTheDataDirectory) {
  EXPECT_EQ(generate("ORDPRG.json"), 0) << ws_.read("err.txt");
  EXPECT_TRUE(ws_.exists("ORDPRG.PRG"));
  EXPECT_EQ(generate("NOPRG.json"), 1);
  EXPECT_EQ(ws_.read("err.txt"),
            "zelmir: NOPRG.json: no such request in the workspace or the data directory "
            "(looked for ./NOPRG.json and data/NOPRG.json)\n");
  // zelmir build looks in the same places and says the same.
  EXPECT_EQ(generate("NOPRG.json", "build"), 1);
  EXPECT_EQ(ws_.read("err.txt"),
            "zelmir: NOPRG.json: no such request in the workspace or the data directory "
            "(looked for ./NOPRG.json and data/NOPRG.json)\n");
  EXPECT_NE(generate("ORDPRG.json -o ORDB.PRG", "build"), 1) << ws_.read("err.txt");
  EXPECT_TRUE(ws_.exists("ORDB.PRG"));
}

// Outside a workspace CFORGE reads and writes nothing, and says why.
TEST_F(GenerateTest, CforgeOutsideAWorkspaceEndsWithStatusOne) {
  const fs::path away = fs::path(ws_.dir()) / "away";
  fs::create_directory(away);
  fs::copy_file(ws_.path("data/ORDPRG.json"), away / "ORDPRG.json");
  const std::string cmd = "cd '" + away.string() + "' && '" + programPath("cforge") +
                          "' ORDPRG.json >out.txt 2>err.txt </dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ws_.read("away/err.txt"), "cforge: FD01 not found in " + away.string() +
                                          ": not a ZELMIR workspace (make one with: zelmir init DIR)\n");
  EXPECT_FALSE(fs::exists(away / "ORDPRG.SRC"));
}

TEST_F(GenerateTest, AbortedRunWritesNoProgram) {
  // A fault whose listing cannot be made is a run-time error: the abort end.
  fs::remove(ws_.path("data/PROGDEF"));
  fs::create_directory(ws_.path("data/SHOPMAIN.GEN"));
  EXPECT_EQ(generate("data/SHOPMAIN.json"), 2);
  const std::string err = ws_.read("err.txt");
  EXPECT_NE(err.find("cforge: run-time error "), std::string::npos) << err;
  EXPECT_NE(err.find("zelmir: cforge ended the run (abort end); no program written\n"), std::string::npos)
      << err;
  EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
}

TEST_F(GenerateTest, RefusedRunWritesNoProgram) {
  ws_.write("bad.json", "{\n  \"program_type\": 1,\n  oops\n}\n");
  EXPECT_EQ(generate("bad.json"), 1);
  EXPECT_EQ(ws_.read("err.txt"), "zelmir: bad.json: request: not valid JSON at line 3, column 3\n");
  fs::remove(ws_.path("SCREEN.KYS"));
  EXPECT_EQ(generate("data/SHOPMAIN.json"), 1);
  EXPECT_NE(ws_.read("err.txt").find("SCREEN.KYS not found in "), std::string::npos) << ws_.read("err.txt");
  EXPECT_FALSE(ws_.exists("SHOPMAIN.PRG"));
  EXPECT_EQ(generate(""), 1);
  EXPECT_NE(ws_.read("err.txt").find("usage: zelmir generate REQUEST.json [-o FILE]"), std::string::npos);
}

// The program is written over its output whole: an output that is the
// request, an ORLA file or a dictionary file is refused, and every file
// stays byte for byte as it was.
TEST_F(GenerateTest, AnOutputThatIsAnInputOrADictionaryFileIsRefused) {
  fs::create_symlink("SHOP.ZM", ws_.path("data/link.zm"));
  fs::create_directory(ws_.path("elsewhere"));
  fs::copy_file(ws_.path("data/PROGDEF"), ws_.path("elsewhere/copy.db"));
  struct Case {
    const char* output;
    const char* refusal;
  };
  const Case cases[] = {
      {"data/SHOPMAIN.json", "data/SHOPMAIN.json: is the request file"},
      {"./data//SHOPMAIN.json", "./data//SHOPMAIN.json: is the request file"},
      {"data/SHOP.ZM", "data/SHOP.ZM: is an ORLA file"},
      {"data/shop.zm", "data/shop.zm: is an ORLA file"},  // the name the programs resolve
      {"data/link.zm", "data/link.zm: is an ORLA file"},
      {"elsewhere/copy.db", "elsewhere/copy.db: is an ORLA file"},
      {"data/CUSTSCR.SD", "data/CUSTSCR.SD: is a dictionary file of the data directory (CUSTSCR.SD)"},
      {"data/BELL.LTC", "data/BELL.LTC: is a dictionary file of the data directory (bell.ltC)"},
      // Database files, whether they exist or not, and the installation files.
      {"CUST.DBF", "CUST.DBF: is a database file"},
      {"elsewhere/new.ntx", "elsewhere/new.ntx: is a database file"},
      {"ORDERS.Dbt", "ORDERS.Dbt: is a database file"},
      {"FD01", "FD01: is an installation file"},
      {"elsewhere/table.kys", "elsewhere/table.kys: is an installation file"},
      {"SCREEN.KYS", "SCREEN.KYS: is an installation file"},
      {"RESERVED", "RESERVED: is an installation file"},
      // Any other existing file that no program run wrote.
      {"notes.txt", "notes.txt: is no program text (only a program zelmir wrote, or a .PRG text, is replaced)"},
      {"binary.prg", "binary.prg: is no program text (only a program zelmir wrote, or a .PRG text, is replaced)"},
      {"elsewhere", "elsewhere: is no program text (only a program zelmir wrote, or a .PRG text, is replaced)"},
  };
  ws_.write("CUST.DBF", std::string("\x03\x7f\x01\x04\0\0\0\0", 8));
  ws_.write("notes.txt", "a note of the user's\n");
  ws_.write("binary.prg", std::string("PROCEDURE x\0\1", 13));
  const std::vector<std::string> kept = {"data/SHOPMAIN.json", "data/SHOP.ZM", "data/PROGDEF", "data/CUSTSCR.SD",
                                         "elsewhere/copy.db", "CUST.DBF", "FD01", "TABLE.KYS", "SCREEN.KYS",
                                         "RESERVED", "notes.txt", "binary.prg"};
  std::vector<std::string> before;
  for (const std::string& f : kept) before.push_back(ws_.read(f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(generate(std::string("data/SHOPMAIN.json -o ") + c.output), 1);
    EXPECT_EQ(ws_.read("err.txt"), std::string("zelmir: ") + c.refusal + "; nothing written\n");
    EXPECT_EQ(ws_.read("out.txt"), "");
  }
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(ws_.read(kept[i]), before[i]) << kept[i];
  EXPECT_FALSE(ws_.exists("data/SHOPMAIN.GEN"));
  EXPECT_FALSE(ws_.exists("elsewhere/new.ntx"));
  // A new file, or a program written before, is no input; nor is a text
  // program of the user's that is named so.
  EXPECT_EQ(generate("data/SHOPMAIN.json -o data/SHOPMAIN.PRG"), 0) << ws_.read("err.txt");
  EXPECT_EQ(generate("data/SHOPMAIN.json -o data/SHOPMAIN.PRG"), 0) << ws_.read("err.txt");
  EXPECT_EQ(generate("data/SHOPMAIN.json -o data/SHOPMAIN.txt"), 0) << ws_.read("err.txt");
  EXPECT_EQ(generate("data/SHOPMAIN.json -o data/SHOPMAIN.txt"), 0) << ws_.read("err.txt");
  ws_.write("mine.prg", "PROCEDURE mine\r\nRETURN\r\n");
  EXPECT_EQ(generate("data/SHOPMAIN.json -o mine.prg"), 0) << ws_.read("err.txt");
  // A program name that is no xBase name is refused as the build refuses it.
  std::string request = ws_.read("data/SHOPMAIN.json");
  request.replace(request.find("\"SHOPMAIN\""), 10, "\"A;RM\"");
  ws_.write("data/SHOPMAIN.json", request);
  EXPECT_EQ(generate("data/SHOPMAIN.json -o named.prg"), 1);
  EXPECT_EQ(ws_.read("err.txt").find("zelmir: data/SHOPMAIN.json: program name 'A;RM' must be an xBase name"), 0u)
      << ws_.read("err.txt");
  EXPECT_FALSE(ws_.exists("named.prg"));
}

// A byte 26 in a stored statement used to end the program there (24 of its
// 907 lines, "faults: none"), a line feed to split a numbered line: both
// statements are left out and listed where they stand; the program is
// whole, with no control byte but its closing 26.
TEST_F(GenerateTest, ControlBytesInAStatementAreListedAndNeverWritten) {
  ASSERT_EQ(generate("data/SHOPMAIN.json -o clean.prg"), 0) << ws_.read("err.txt");
  const std::string clean = ws_.read("clean.prg");
  {
    dictionary::KeyedFile vp(3);
    ASSERT_TRUE(vp.open(ws_.path("data/CUSTSCR.VP")));
    vp.add(dictionary::encode(dictionary::StatementKey{1, 0, 250, "x = 1\x1a"}));
    vp.add(dictionary::encode(dictionary::StatementKey{1, 0, 251, "y = 2\ny = 3"}));
    vp.close();
  }
  ASSERT_EQ(generate("data/SHOPMAIN.json -o dirty.prg"), 4) << ws_.read("err.txt");
  const std::string dirty = ws_.read("dirty.prg");
  EXPECT_EQ(dirty.find('\x1a'), dirty.size() - 1);
  size_t bare = 0;  // a line feed without its carriage return
  for (size_t at = dirty.find('\n'); at != std::string::npos; at = dirty.find('\n', at + 1))
    bare += at == 0 || dirty[at - 1] != '\r';
  EXPECT_EQ(bare, 0u);
  EXPECT_EQ(std::count(dirty.begin(), dirty.end(), '\n'), std::count(clean.begin(), clean.end(), '\n'));
  EXPECT_NE(ws_.read("out.txt").find("\nfaults: 2, listed in data/SHOPMAIN.GEN\n"), std::string::npos)
      << ws_.read("out.txt");
  const std::string listing = ws_.read("data/SHOPMAIN.GEN");
  // Each message in lines of 79 characters.
  EXPECT_NE(listing.find("CONTROL CHARACTER (CODE 26 AT CHARACTER 6) IN LINE 250 OF FIELD 1 EDIT STATEMEN\r\n"
                         "  TS IN CUSTSCR.VP - LINE LEFT OUT\r\n"),
            std::string::npos)
      << listing;
  EXPECT_NE(listing.find("CONTROL CHARACTER (CODE 10 AT CHARACTER 6) IN LINE 251 OF FIELD 1 EDIT STATEMEN\r\n"
                         "  TS IN CUSTSCR.VP - LINE LEFT OUT\r\n"),
            std::string::npos)
      << listing;
}

}  // namespace
}  // namespace zelmir::e2e
