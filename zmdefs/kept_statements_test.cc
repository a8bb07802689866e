// zmdefs beside the programs that edit what it writes: a description that
// leaves out a screen's, a report's or a list's statements keeps those the
// data directory holds (following each field by name when the fields move),
// statements of a field no longer there refuse the run with nothing
// written, and a description that names statements replaces them and says
// so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/statement_keys.h"
#include "console/runtime_error.h"
#include "orla/service.h"
#include "zmdefs/description.h"
#include "zmdefs/writer.h"

namespace zelmir::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class KeptStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zmdefs_kept_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    sample_ = json::parse(slurp(ZELMIR_SAMPLE_FILE));
    ASSERT_EQ(zmdefsOn(sample_), 0) << err();
  }
  void TearDown() override {
    orla::closeAllChannels();
    fs::remove_all(dir_);
  }

  int zmdefsOn(const json& description) {
    std::ofstream(dir_ / "d.json") << description.dump();
    const std::string command = "cd '" + dir_.string() + "' && '" ZMDEFS_PATH "' d.json data --install '" +
                                std::string(ZELMIR_TEST_SOURCE_DIR) + "/install' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string err() const { return slurp(dir_ / "err.txt"); }
  fs::path data(const std::string& name) const { return dir_ / "data" / name; }
  json& screen(json& d, const std::string& name) {
    for (json& s : d["screens"])
      if (s["name"] == name) return s;
    throw std::runtime_error("no screen " + name);
  }
  // The lines of one field and process of a statement file.
  std::vector<std::string> statements(const std::string& file, int number, int process) const {
    dictionary::KeyedFile vp(3);
    EXPECT_TRUE(vp.open(data(file).string())) << file;
    std::vector<std::string> lines = dictionary::readStatements(vp, number, process);
    vp.close();
    return lines;
  }

  fs::path dir_;
  json sample_;
};

const std::vector<std::string> kCustnoEdit = {"#BEFORE", "msg_line1 = 'Number 0 leaves the screen'", "#AFTER",
                                              "IF ~CUSTNO~ = 0", "  #LIB(bell)", "  exit_req = .t.", "ENDIF"};
const std::vector<std::string> kAreaEdit = {"#AFTER", "~AREA~ = UPPER(~AREA~)"};
const std::vector<std::string> kCreditDisplay = {"#BEFORE", "IF ~CREDIT~ > 10000", "  #LIB(bell)", "ENDIF"};

TEST_F(KeptStatementsTest, AScreenDescribedWithoutStatementsKeepsThemAndTheyFollowTheirFields) {
  // CUSTSCR again without statements, AREA (field 5) placed first and so
  // numbered 1: each field keeps its own statements by name.
  json d;
  d["screens"] = json::array({screen(sample_, "CUSTSCR")});
  json& s = d["screens"][0];
  s.erase("statements");
  json fields = json::array({s["fields"][4]});
  for (size_t i = 0; i < s["fields"].size(); ++i)
    if (i != 4) fields.push_back(s["fields"][i]);
  s["fields"] = fields;
  ASSERT_EQ(zmdefsOn(d), 0) << err();
  EXPECT_EQ(err(), "zmdefs: note: data/CUSTSCR.VP: statements kept: CUSTNO EDIT (7 lines), AREA EDIT (2 lines), "
                   "CREDIT DISPLAY (4 lines)\n");
  EXPECT_EQ(statements("CUSTSCR.VP", 1, 0), kAreaEdit);
  EXPECT_EQ(statements("CUSTSCR.VP", 2, 0), kCustnoEdit);
  EXPECT_EQ(statements("CUSTSCR.VP", 9, 1), kCreditDisplay);
  EXPECT_TRUE(statements("CUSTSCR.VP", 5, 0).empty());
}

TEST_F(KeptStatementsTest, KeptDisplayStatementsStillReachTheDerivedRequest) {
  // The sample once more with CUSTSCR's statements left out: the statements
  // stay and the program's request is the one the full description gave
  // (its say flags come from the DISPLAY statements).
  const std::string request = slurp(data("CUSTPRG.json"));
  const std::string vp = slurp(data("CUSTSCR.VP"));
  json d = sample_;
  screen(d, "CUSTSCR").erase("statements");
  ASSERT_EQ(zmdefsOn(d), 0) << err();
  EXPECT_NE(err().find("zmdefs: note: data/CUSTSCR.VP: statements kept: CUSTNO EDIT (7 lines), AREA EDIT (2 lines), "
                       "CREDIT DISPLAY (4 lines)\n"),
            std::string::npos)
      << err();
  EXPECT_EQ(slurp(data("CUSTPRG.json")), request);
  EXPECT_EQ(statements("CUSTSCR.VP", 9, 1), kCreditDisplay);
  EXPECT_EQ(slurp(data("CUSTSCR.VP")).size(), vp.size());
}

TEST_F(KeptStatementsTest, StatementsOfAFieldNoLongerOnTheScreenRefuseTheRunWithNothingWritten) {
  json d;
  d["screens"] = json::array({screen(sample_, "CUSTSCR")});
  json& s = d["screens"][0];
  s.erase("statements");
  json fields = json::array();
  for (const json& f : s["fields"])
    if (f["name"] != "AREA") fields.push_back(f);
  s["fields"] = fields;
  const std::string sd = slurp(data("CUSTSCR.SD"));
  EXPECT_EQ(zmdefsOn(d), 1);
  EXPECT_EQ(err(), "zmdefs: d.json: data/CUSTSCR.VP holds statements of fields the description no longer has: "
                   "field 5 (AREA) EDIT, 2 lines from \"#AFTER\"\n");
  EXPECT_EQ(slurp(data("CUSTSCR.SD")), sd);
  EXPECT_EQ(statements("CUSTSCR.VP", 5, 0), kAreaEdit);
  // Named in the description (here: none), they are replaced, and it says so.
  s["statements"] = json::array();
  ASSERT_EQ(zmdefsOn(d), 0) << err();
  EXPECT_EQ(err(), "zmdefs: note: data/CUSTSCR.VP: the description's statements replace those it held (CUSTNO EDIT "
                   "(7 lines), CREDIT DISPLAY (4 lines))\n");
  EXPECT_TRUE(statements("CUSTSCR.VP", 1, 0).empty());
  // The same statements given again say nothing.
  ASSERT_EQ(zmdefsOn(sample_), 0) << err();
  ASSERT_EQ(zmdefsOn(sample_), 0) << err();
  EXPECT_EQ(err(), "");
}

TEST_F(KeptStatementsTest, ReportAndListStatementsLeftOutAreKeptToo) {
  json d = sample_;
  d["reports"][0].erase("statements");
  for (json& p : d["programs"])
    if (p.contains("lists")) p["lists"][0].erase("before_record");
  ASSERT_EQ(zmdefsOn(d), 0) << err();
  EXPECT_EQ(err(), "zmdefs: note: data/ORDREP.RV: statements kept: AMOUNT (6 lines), REPTOT(3) (2 lines), "
                   "MONTHTOT(mon_idx) (3 lines)\n"
                   "zmdefs: note: data/PROGDEF: statements kept: list ORDSCR before each record (1 line)\n");
  dictionary::KeyedFile rv(3);
  ASSERT_TRUE(rv.open(data("ORDREP.RV").string()));
  EXPECT_EQ(dictionary::readStatements(rv, 3, 1), (std::vector<std::string>{"#AFTER", "~~ = ~~ + ~AMOUNT~"}));
  rv.close();
  dictionary::KeyedFile progdef(3);
  ASSERT_TRUE(progdef.open(data("PROGDEF").string()));
  EXPECT_EQ(dictionary::readListStatements(progdef, "ORDSCR", 2),
            std::vector<std::string>{"tot_amount = tot_amount + ~AMOUNT~"});
  EXPECT_EQ(dictionary::readListStatements(progdef, "ORDSCR", 1).size(), 3u);
  progdef.close();
}

TEST_F(KeptStatementsTest, AProgramSavingThroughTheWriterKeepsTheStatementsToo) {
  // A screen designer's save: a description made in the program, handed to
  // the writer without the reader's keeping.
  json d;
  d["system"] = sample_["system"];
  d["screens"] = json::array({screen(sample_, "CUSTSCR")});
  d["screens"][0].erase("statements");
  Description description;
  std::string message;
  DefinitionContext context;
  context.dataDirectory = (dir_ / "nothing here").string();
  ASSERT_TRUE(readDescription(d, description, message, context)) << message;
  description.storedStatementsKept = false;
  writeDescription(description, data("").string(), "");
  EXPECT_EQ(statements("CUSTSCR.VP", 5, 0), kAreaEdit);
  EXPECT_EQ(statements("CUSTSCR.VP", 9, 1), kCreditDisplay);
  // Without the field, the writer refuses and writes nothing.
  json fields = json::array();
  for (const json& f : d["screens"][0]["fields"])
    if (f["name"] != "CREDIT") fields.push_back(f);
  d["screens"][0]["fields"] = fields;
  ASSERT_TRUE(readDescription(d, description, message, context)) << message;
  description.storedStatementsKept = false;
  const std::string sd = slurp(data("CUSTSCR.SD"));
  try {
    writeDescription(description, data("").string(), "");
    ADD_FAILURE() << "the writer dropped CREDIT's statements";
  } catch (const RuntimeError& e) {
    EXPECT_NE(std::string(e.what()).find("field 9 (CREDIT) DISPLAY, 4 lines from \"#BEFORE\"; nothing written"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(slurp(data("CUSTSCR.SD")), sd);
}

}  // namespace
}  // namespace zelmir::tools
