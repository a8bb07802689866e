// The statement check of a whole system: the sample passes with every
// stored statement looked at; a fault seeded in each kind of statement
// store is listed once, where it stands; without a request the screens and
// reports are still checked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_keys.h"
#include "orla/orla_file.h"
#include "tools/system_check.h"
#include "zmdefs/description.h"
#include "zmdefs/writer.h"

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
  // The description is taken by value because [] on a non-const json adds a missing key as null.
  // Looping over null does nothing, so a description without sections or a program definition
  // simply counts fewer lines.
  int n = 0;
  auto count = [&](const json& lines, bool keyed) {
    // Adds 1 for every line of a section file, blank ones included, and for the keyed stores only
    // when the line has text.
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

// Gives each test its own data directory, written from a description by define() and read back
// through check().
class SystemCheckTest : public ::testing::Test {
 protected:
  SystemCheckTest()
      : dir_(fs::temp_directory_path() /
             ("zmcheck-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // The process id and test name keep tests that run at the same time apart; clearing first
    // removes what an interrupted run with the same id may have left.
    fs::remove_all(dir_);
  }
  ~SystemCheckTest() override { fs::remove_all(dir_); }

  // Ends in "/" because the check joins directory and file name by concatenation.
  std::string data() const { return (dir_ / "data").string() + "/"; }
  void define(const json& description) const {
    Description d;
    std::string why;
    // ASSERT_TRUE needs a function that returns void, and it leaves only define(): the calling
    // test goes on after the failure.
    ASSERT_TRUE(readDescription(description, d, why)) << why;
    writeDescription(d, data(), ZELMIR_TEST_SOURCE_DIR "/install");
  }
  // An empty program asks for every program of SHOP. The sign and delimiter must be those used in
  // the sample and the seeded lines, such as #SEEK and ~CREDIT~.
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
  // The count guards against a store that is skipped without notice, which would also give an
  // empty fault list.
  EXPECT_EQ(r.statements, storedStatements(sample()));
}

// A screen is checked against the programs that use it: ORDSCR posts its
// own list, which ORDPRG (on ORDENT alone) does not have.
TEST_F(SystemCheckTest, AScreenIsCheckedOnlyInTheProgramsThatUseIt) {
  define(sample());
  const CheckResult r = check("ORDPRG");
  EXPECT_TRUE(r.faults.empty()) << ::testing::PrintToString(r.faults);
  // ORDENT's statements, and the program definition file's list (4 lines)
  // and loops (loop 1: 6, loop 2: 3).
  EXPECT_EQ(r.statements, 4 + 4 + 6 + 3);
}

// The name of the field numbered n on a screen of a description.
std::string screenFieldName(const json& screen, int n) {
  // A field without its own number takes its position, counted from 1, so the third field is
  // number 3.
  for (size_t i = 0; i < screen["fields"].size(); ++i)
    if (screen["fields"][i].value("number", static_cast<int>(i + 1)) == n) return screen["fields"][i]["name"];
  return "";
}

// Appends a line to the first statement group of a screen; returns where
// the check places it.
std::string seedScreen(json& screen, const std::string& line) {
  // Changes the caller's description through the reference, so the seed has to be planted before
  // define() writes the files.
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
         // A field without a statement_key is tied to its statements by its slot.
         for (const json& f : report["fields"])
           if (f.value("statement_key", f["slot"].get<int>()) == g["key"]) name = f["name"];
         return report["name"].get<std::string>() + ".RV: key " + std::to_string(g["key"].get<int>()) + " " + name +
                ", line " + std::to_string(g["lines"].size());
       },
       "No array element can be specified after '~~'"},
      {"list statements",
       [](json& d) {
         json& list = d["program_definition"]["lists"][0];
         // Goes to before_record, so the place has to say "before each record" and not "before the
         // list".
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
         // Section "3" becomes the file suffix .P3, and the place is a plain file line instead of
         // a key.
         lines.push_back("x = ~CREDIT~(2)");
         return d["sections"]["program"].get<std::string>() + ".P3:" + std::to_string(lines.size());
       },
       "Field CREDIT is not an array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    // Each case starts from an empty directory, so the fault of the case before cannot be found
    // again.
    fs::remove_all(dir_);
    json d = sample();
    const std::string where = c.seed(d);
    define(d);
    const CheckResult r = check();
    // Exactly one fault shows that the seed is not reported twice by the two checks. ASSERT stops
    // here because the lines below read faults[0].
    ASSERT_EQ(r.faults.size(), 1u) << ::testing::PrintToString(r.faults);
    // rfind with position 0 can match only at the start, so this tests that the fault begins with
    // the expected place.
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
  // Options are built by hand because check() always asks for SHOP. Dialect and signs stay unset,
  // since the search for the system file ends the check before they are used.
  CheckOptions o;
  o.settings.dataDirectory = data();
  o.system = "OTHER";
  EXPECT_FALSE(checkSystem(o).systemFound);
}

// A file that is there but cannot be read is a fault, never "0 faults": a
// statement file that is no ORLA file or has another key length, a layout
// that does not read as far as its system; a system file that cannot be
// read ends the check (status 2), as one without its header does.
TEST_F(SystemCheckTest, FilesThatCannotBeReadAreFaultsNotSuccess) {
  define(sample());
  std::ofstream(data() + "CUSTSCR.VP", std::ios::binary) << "not a keyed file";
  {
    std::unique_ptr<orla::OrlaFile> file;
    ASSERT_EQ(orla::OrlaFile::create(data() + "ORDSCR.VP", 80, 'U', "", file), 0);
  }
  std::ofstream(data() + "HALF.SD", std::ios::binary) << "Half a layout\r\nrow 1\r\n";
  const CheckResult r = check();
  EXPECT_TRUE(r.systemUnreadable.empty()) << r.systemUnreadable;
  const auto listed = [&](const std::string& start) {
    for (const std::string& f : r.faults)
      if (f.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(listed(data() + "CUSTSCR.VP: cannot be read (")) << ::testing::PrintToString(r.faults);
  EXPECT_TRUE(listed(data() + "ORDSCR.VP: cannot be read (key length 80, not 110); its statements are not checked"))
      << ::testing::PrintToString(r.faults);
  EXPECT_TRUE(listed(data() + "HALF.SD: cannot be read as far as the system it names; if it is a screen of SHOP"))
      << ::testing::PrintToString(r.faults);

  std::ofstream(data() + "SHOP.ZM", std::ios::binary) << "not a keyed file";
  for (const char* f : {"-wal", "-shm"}) fs::remove(data() + "SHOP.ZM" + f);
  CheckResult damaged = check();
  EXPECT_TRUE(damaged.systemFound);
  EXPECT_EQ(damaged.systemUnreadable.rfind(data() + "SHOP.ZM: cannot be read (", 0), 0u) << damaged.systemUnreadable;
  fs::remove(data() + "SHOP.ZM");
  {
    std::unique_ptr<orla::OrlaFile> file;
    ASSERT_EQ(orla::OrlaFile::create(data() + "SHOP.ZM", 110, 'U', "", file), 0);  // no header record
  }
  EXPECT_EQ(check().systemUnreadable, data() + "SHOP.ZM: cannot be read (it holds no system header)");
}

// A definition file that cannot be read whole is a finding, never "0
// faults": a directory where a layout would be, a report whose used slot
// names a record past its end.
TEST_F(SystemCheckTest, DefinitionFilesThatCannotBeReadWholeAreFaults) {
  define(sample());
  fs::create_directory(data() + "EXTRA.SD");
  const std::string rd = data() + sample()["reports"][0]["name"].get<std::string>() + ".RD";
  {
    std::fstream f(rd, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(10 * 72 + 1);
    f.write("\xc8\0", 2);  // slot 1's field record: 200
  }
  const CheckResult r = check();
  const auto listed = [&](const std::string& start) {
    for (const std::string& f : r.faults)
      if (f.rfind(start, 0) == 0) return true;
    return false;
  };
  EXPECT_TRUE(listed(data() + "EXTRA.SD: is no file (a directory)")) << ::testing::PrintToString(r.faults);
  EXPECT_TRUE(listed(rd + ": slot 1 names field record 200, past the end of the file"))
      << ::testing::PrintToString(r.faults);
  // A system file that is no file is one that cannot be read, never "no system".
  for (const char* end : {"", "-wal", "-shm"}) fs::remove(data() + "SHOP.ZM" + end);
  fs::create_directory(data() + "SHOP.ZM");
  const CheckResult none = check();
  EXPECT_TRUE(none.systemFound);
  EXPECT_EQ(none.systemUnreadable, data() + "SHOP.ZM: cannot be read (it is no file)");
}

// A control byte in a statement, an element name, a description or a
// layout row would break the generated line: each is a fault where it stands.
TEST_F(SystemCheckTest, ControlBytesAreFaultsWhereTheyStand) {
  define(sample());
  {
    dictionary::KeyedFile vp(3);
    ASSERT_TRUE(vp.open(data() + "CUSTSCR.VP"));
    vp.add(dictionary::encode(dictionary::StatementKey{1, 0, 200, "x = 1\x1a"}));
    vp.close();
  }
  dictionary::ScreenLayout layout;
  ASSERT_EQ(dictionary::readScreenLayout(data() + "CUSTSCR.SD", layout), dictionary::LayoutReadStatus::kOk);
  layout.rowText[2] += '\x07';
  dictionary::writeScreenLayout(data() + "CUSTSCR.SD", layout);
  std::vector<dictionary::FieldDefinition> fields;
  ASSERT_EQ(dictionary::readFieldDefinitions(data() + "CUSTSCR.FD", fields), dictionary::FieldReadStatus::kOk);
  fields[0].description = "Cust\x0dno";
  dictionary::writeFieldDefinitions(data() + "CUSTSCR.FD", fields);

  const CheckResult r = check();
  const std::string tail = ") stands here; it is never written into the source";
  const std::string row3 = std::to_string(layout.rowText[2].size());
  EXPECT_EQ(r.faults,
            (std::vector<std::string>{
                data() + "CUSTSCR.SD: row 3: a control character (code 7 at character " + row3 + tail,
                data() + "CUSTSCR.FD: record 1 " + fields[0].name + ", the description: a control character (code 13 at character 5" + tail,
                data() + "CUSTSCR.VP: field 1 " + fields[0].name + ", EDIT, line 200: a control character (code 26 at character 6" + tail}));
}

}  // namespace
}  // namespace zelmir::tools
