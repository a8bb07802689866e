// The statement check of a whole system: the sample passes with every
// stored statement looked at; a fault seeded in each kind of statement
// store is listed once, where it stands; without a request the screens and
// reports are still checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tools/system_check.h"
#include "tools/zmdefs_description.h"
#include "tools/zmdefs_writer.h"

namespace zelmir::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The sample with its master program's lists, report loops and sections in
// the description's shared members (which write the same files), where the
// cases below seed their faults.
json sample() {
  std::ifstream in(ZELMIR_SAMPLE_FILE);
  json d = json::parse(in);
  json& main = d["programs"][0];
  d["program_definition"] = {{"file", "PROGDEF"}, {"lists", main["lists"]}, {"report_loops", main["report_loops"]}};
  d["sections"] = {{"program", main["name"]}, {"files", main["sections"]}};
  for (const char* moved : {"lists", "report_loops", "sections"}) main.erase(moved);
  return d;
}

// The stored statements of a description (empty lines are not stored in
// the keyed files).
int storedStatements(json d) {
  int n = 0;
  auto count = [&](const json& lines, bool keyed) {
    for (const json& line : lines) n += !keyed || !line.get<std::string>().empty();
  };
  for (const json& s : d["screens"])
    for (const json& g : s["statements"]) count(g["lines"], true);
  for (const json& r : d["reports"])
    for (const json& g : r["statements"]) count(g["lines"], true);
  for (const json& l : d["program_definition"]["lists"])
    for (const char* kind : {"before_list", "before_record"})
      if (l.contains(kind)) count(l[kind], true);
  for (const json& l : d["program_definition"]["report_loops"]) count(l["lines"], true);
  for (const auto& [section, lines] : d["sections"]["files"].items()) count(lines, false);
  return n;
}

class SystemCheckTest : public ::testing::Test {
 protected:
  SystemCheckTest()
      : dir_(fs::temp_directory_path() /
             ("zmcheck-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
  }
  ~SystemCheckTest() override { fs::remove_all(dir_); }

  std::string data() const { return (dir_ / "data").string() + "/"; }
  void define(const json& description) const {
    Description d;
    std::string why;
    ASSERT_TRUE(readDescription(description, d, why)) << why;
    writeDescription(d, data(), ZELMIR_TEST_SOURCE_DIR "/install");
  }
  CheckResult check(const std::string& program = "") const {
    CheckOptions o;
    o.settings.dataDirectory = data();
    o.settings.dialect = "C";
    o.settings.commandSign = '#';
    o.settings.fieldDelimiter = '~';
    o.system = "SHOP";
    o.program = program;
    return checkSystem(o);
  }

  fs::path dir_;
};

TEST_F(SystemCheckTest, TheSampleHasNoFault) {
  define(sample());
  const CheckResult r = check();
  EXPECT_TRUE(r.systemFound);
  EXPECT_TRUE(r.faults.empty()) << ::testing::PrintToString(r.faults);
  EXPECT_TRUE(r.notes.empty()) << ::testing::PrintToString(r.notes);
  EXPECT_EQ(r.statements, storedStatements(sample()));
}

// A screen is checked against the programs that use it: ORDSCR posts its
// own list, which ORDPRG (on ORDENT alone) does not have.
TEST_F(SystemCheckTest, AScreenIsCheckedOnlyInTheProgramsThatUseIt) {
  define(sample());
  const CheckResult r = check("ORDPRG");
  EXPECT_TRUE(r.faults.empty()) << ::testing::PrintToString(r.faults);
  // ORDENT's statements, and the program definition file's lists and loops.
  EXPECT_EQ(r.statements, 4 + 2 + 3 + 3);
}

// The name of the field numbered n on a screen of a description.
std::string screenFieldName(const json& screen, int n) {
  for (size_t i = 0; i < screen["fields"].size(); ++i)
    if (screen["fields"][i].value("number", static_cast<int>(i + 1)) == n) return screen["fields"][i]["name"];
  return "";
}

// Appends a line to the first statement group of a screen; returns where
// the check places it.
std::string seedScreen(json& screen, const std::string& line) {
  json& g = screen["statements"][0];
  g["lines"].push_back(line);
  const int n = g["field"];
  return screen["name"].get<std::string>() + ".VP: field " + std::to_string(n) + " " + screenFieldName(screen, n) +
         ", " + g["process"].get<std::string>() + ", line " + std::to_string(g["lines"].size());
}

TEST_F(SystemCheckTest, ASeededFaultInEachStoreIsListedWhereItStands) {
  struct Case {
    const char* store;
    std::function<std::string(json&)> seed;  // returns where the fault stands
    const char* message;
  };
  const Case cases[] = {
      {"screen field statements", [](json& d) { return seedScreen(d["screens"][0], "IF ~NOSUCH~ > 0"); },
       "Field NOSUCH not defined in the System"},
      {"report field statements",
       [](json& d) {
         json& report = d["reports"][0];
         json& g = report["statements"][0];
         g["lines"].push_back("~~(2) = 0");
         std::string name;
         for (const json& f : report["fields"])
           if (f.value("statement_key", f["slot"].get<int>()) == g["key"]) name = f["name"];
         return report["name"].get<std::string>() + ".RV: key " + std::to_string(g["key"].get<int>()) + " " + name +
                ", line " + std::to_string(g["lines"].size());
       },
       "No array element can be specified after '~~'"},
      {"list statements",
       [](json& d) {
         json& list = d["program_definition"]["lists"][0];
         list["before_record"].push_back("? 'open");
         return d["program_definition"]["file"].get<std::string>() + ": list " + list["screen"].get<std::string>() +
                ", before each record, line " + std::to_string(list["before_record"].size());
       },
       "Unmatched quotes \"\""},
      // Passes the editor's check; the translator knows the program's files.
      {"report loop statements",
       [](json& d) {
         json& loop = d["program_definition"]["report_loops"][0];
         loop["lines"].push_back("#SEEK REF(NOFILE)");
         return d["program_definition"]["file"].get<std::string>() + ": report loop " +
                std::to_string(loop["loop"].get<int>()) +
                (loop["moment"] == 1 ? ", before the loop" : ", before each record") + ", line " +
                std::to_string(loop["lines"].size());
       },
       "REFERENCE FILE NOFILE NOT FOUND"},
      {"section files",
       [](json& d) {
         json& lines = d["sections"]["files"]["3"];
         lines.push_back("x = ~CREDIT~(2)");
         return d["sections"]["program"].get<std::string>() + ".P3:" + std::to_string(lines.size());
       },
       "Field CREDIT is not an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    fs::remove_all(dir_);
    json d = sample();
    const std::string where = c.seed(d);
    define(d);
    const CheckResult r = check();
    ASSERT_EQ(r.faults.size(), 1u) << ::testing::PrintToString(r.faults);
    EXPECT_EQ(r.faults[0].rfind(data() + where + ": ", 0), 0u) << r.faults[0] << "\nexpected at " << where;
    EXPECT_NE(r.faults[0].find(c.message), std::string::npos) << r.faults[0];
    EXPECT_EQ(r.statements, storedStatements(d));
  }
}

TEST_F(SystemCheckTest, WithoutARequestScreensAndReportsAreChecked) {
  json d = sample();
  d.erase("programs");
  d["menu"]["entries"] = {{"SHOPMAIN", "Main menu", "A", "1", ""}};
  // Without a program no screen has a list to post to.
  for (json& screen : d["screens"])
    for (json& g : screen["statements"]) {
      json kept = json::array();
      for (const json& line : g["lines"])
        if (line.get<std::string>().find("#POST(") == std::string::npos) kept.push_back(line);
      g["lines"] = kept;
    }
  const std::string where = seedScreen(d["screens"][1], "x = (1");
  define(d);
  CheckResult r = check();
  ASSERT_EQ(r.faults.size(), 1u) << ::testing::PrintToString(r.faults);
  EXPECT_EQ(r.faults[0], data() + where + ": Unmatched brackets ()");
  json fieldsOnly = d;
  fieldsOnly.erase("program_definition");
  fieldsOnly.erase("sections");
  EXPECT_EQ(r.statements, storedStatements(fieldsOnly));
  EXPECT_TRUE(r.notes.empty());

  // A program named without a request: its sections with every file of the
  // system declared.
  r = check("SHOPMAIN");
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_NE(r.notes[0].find("no generation request of program SHOPMAIN"), std::string::npos);
  EXPECT_EQ(r.faults.size(), 1u) << ::testing::PrintToString(r.faults);
  json withSections = fieldsOnly;
  withSections["sections"] = d["sections"];
  EXPECT_EQ(r.statements, storedStatements(withSections));
}

TEST_F(SystemCheckTest, AMissingSystemIsNotFound) {
  define(sample());
  CheckOptions o;
  o.settings.dataDirectory = data();
  o.system = "OTHER";
  EXPECT_FALSE(checkSystem(o).systemFound);
}

}  // namespace
}  // namespace zelmir::tools
