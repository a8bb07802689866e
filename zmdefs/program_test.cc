// Programs described as the program definition step takes them: the
// requests derived from the sample's descriptions equal the ones written by
// hand before, but where those were wrong; and a faulty description is
// refused naming its element.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cforge/request_json.h"
#include "zmdefs/description.h"
#include "zmdefs/program.h"

namespace zelmir::tools {
namespace {

using nlohmann::json;

json load(const std::string& path) {
  std::ifstream in(path);
  return json::parse(in);
}

// The description read and its programs derived as zmdefs does in a
// workspace whose data directory is data/.
bool derive(const json& document, Description& d, std::string& message) {
  return readDescription(document, d, message);
}

const json* derived(const Description& d, const std::string& program) {
  for (const auto& [file, values] : d.moreRequests)
    if (values["program_name"] == program) return &values;
  return nullptr;
}

// Where the hand-written request was wrong, the derived value, and why.
struct Correction {
  std::string program;
  std::string pointer;
  json value;
  const char* why;
};

TEST(ProgramDescriptionTest, TheSampleProgramsGiveTheHandWrittenRequestsButWhereThoseWereWrong) {
  const json sample = load(ZELMIR_SAMPLE_FILE);
  const json hand = load(ZELMIR_HAND_WRITTEN_REQUESTS);
  Description d;
  std::string message;
  ASSERT_TRUE(derive(sample, d, message)) << message;
  const std::vector<Correction> corrections = {
      {"SHOPMAIN", "/screens/1/field_range/2", 13,
       "entered from its last field the screen starts at CUSTNO, its last main field: 16 is a list field "
       "with no branch in read_2, so the screen was left at once"},
      {"SHOPMAIN", "/screen_field_table/8/flags", 1, "CREDIT has DISPLAY statements: #SAY must call them"},
      {"SHOPMAIN", "/screen_field_table/12/flags", 1, "ORDSCR's CUSTNO has DISPLAY statements"},
      {"ORDPRG", "/files/0/key_expressions/1", "STR(~CUSTNO~,6)+DTOS(~ODATE~)",
       "the system defines ORDERS' second index: a #SEEK on key 2 tested an empty expression"},
      {"ORDPRG", "/files/0/key_uniqueness/1", "D", "as above"},
      {"ORDPRG", "/files/2/key_expressions/1", "UPPER(~CNAME~)", "the system defines CUST's second index"},
      {"ORDPRG", "/files/2/key_uniqueness/1", "D", "as above"},
      {"ORDPRG", "/files/0/key_open/1", "Y",
       "order entry writes orders: every index of the file is kept, or the order report's index misses new "
       "orders"},
      {"ORDPRG", "/files/0/access_code", 1,
       "the first file's key is unique: access code 1 by default, so that a maintenance program searches it"},
  };
  // The get texts were left empty by hand: a #GET or #SAY of a
  // screen field had no place, type or width. One of each kind of field:
  const std::vector<Correction> getTexts = {
      {"SHOPMAIN", "/screen_field_table/0/get_specification", "'031440600N.NN'", "NU, row 4, column 15"},
      {"SHOPMAIN", "/screen_field_table/1/get_specification", "'041413000N.YN'", "AN, colour flag 1"},
      {"SHOPMAIN", "/screen_field_table/2/get_specification", "'051430400Y!NN'", "AO with picture !"},
      {"SHOPMAIN", "/screen_field_table/3/get_specification", "'061421200N.NN'", "NA"},
      {"SHOPMAIN", "/screen_field_table/4/get_specification", "'071460300N.NN'", "CA"},
      {"SHOPMAIN", "/screen_field_table/6/get_specification", "'081450800N.NY'", "DA, colour flag 2"},
      {"SHOPMAIN", "/screen_field_table/7/get_specification", "'091470100N.NN'", "LG"},
      {"SHOPMAIN", "/screen_field_table/9/get_specification", "'111440902N.NN'", "NU array element"},
      {"SHOPMAIN", "/screen_field_table/11/get_specification", "'121484003N.NN'", "MO of 3 rows"},
      {"SHOPMAIN", "/screen_field_table/13/get_specification", "'060440800N.NN'", "list field"},
  };
  for (const std::string program : {"SHOPMAIN", "ORDPRG"}) {
    const json* got = derived(d, program);
    ASSERT_NE(got, nullptr) << program;
    json expected = hand[program];
    for (const auto* table : {&corrections, &getTexts})
      for (const Correction& c : *table)
        if (c.program == program) {
          EXPECT_EQ((*got)[json::json_pointer(c.pointer)], c.value) << program << c.pointer << ": " << c.why;
          expected[json::json_pointer(c.pointer)] = c.value;
        }
    // Every other get text is derived the same way; not compared here.
    for (size_t k = 0; k < expected["screen_field_table"].size(); ++k)
      expected["screen_field_table"][k]["get_specification"] = (*got)["screen_field_table"][k]["get_specification"];
    EXPECT_EQ(*got, expected) << program << ":\n" << json::diff(expected, *got).dump(1);
  }
}

TEST(ProgramDescriptionTest, TheMenuListsEveryProgramAndTheSectionsGoToTheirProgram) {
  Description d;
  std::string message;
  ASSERT_TRUE(derive(load(ZELMIR_SAMPLE_FILE), d, message)) << message;
  ASSERT_EQ(d.menu.entries.size(), 6u);
  EXPECT_EQ(d.menu.entries[1].items[0], "CUSTPRG");
  EXPECT_EQ(d.menu.entries[1].items[1], "Customer maintenance");
  ASSERT_EQ(d.programSections.size(), 1u);
  EXPECT_EQ(d.programSections[0].first, "SHOPMAIN");
  EXPECT_EQ(d.programSections[0].second.at(12), std::vector<std::string>{"COMMIT"});
  ASSERT_EQ(d.programDefinition.lists.size(), 1u);
  EXPECT_EQ(d.programDefinition.file, "PROGDEF");
  // A non-master program goes back to the master.
  EXPECT_EQ((*derived(d, "ORDLIST"))["next_program"], "SHOPMAIN");
  EXPECT_EQ((*derived(d, "SHOPMAIN"))["next_program"], "RETURN");
}

// The JSON block after a marker line of the README.
json readmeBlock(const std::string& marker) {
  std::ifstream in(ZELMIR_TEST_SOURCE_DIR "/README.md");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t at = text.find("<!-- " + marker + " -->");
  if (at == std::string::npos) return json();
  const size_t open = text.find("```json\n", at);
  const size_t close = text.find("\n```", open + 8);
  if (open == std::string::npos || close == std::string::npos) return json();
  return json::parse(text.substr(open + 8, close - open - 8));
}

// The README's example: the request it shows is the one zmdefs derives from
// the description it shows, beside the sample's system.
TEST(ProgramDescriptionTest, TheReadmesExampleRequestIsTheOneItsDescriptionGives) {
  const json description = readmeBlock("program description example");
  const json shown = readmeBlock("request example");
  ASSERT_TRUE(description.is_object());
  ASSERT_TRUE(shown.is_object());
  Description sample;
  std::string message;
  ASSERT_TRUE(readDescription(load(ZELMIR_SAMPLE_FILE), sample, message)) << message;
  DefinitionContext context;
  context.existingSystem = &sample.system;
  Description d;
  ASSERT_TRUE(readDescription(description, d, message, context)) << message;
  ASSERT_EQ(d.moreRequests.size(), 1u);
  EXPECT_EQ(d.moreRequests[0].first, "CUSTQ.json");
  EXPECT_EQ(d.moreRequests[0].second, shown) << json::diff(shown, d.moreRequests[0].second).dump(1);
}

// A program searches its first file by its key unless told otherwise: the
// first file gets access code 1 when the key it uses is unique; a key with
// duplicates, another file, or an access code given keeps its own.
TEST(ProgramDescriptionTest, TheFirstFileWithAUniqueKeyGetsAccessCodeOne) {
  struct Case {
    const char* name;
    json files;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"unique key", json::parse(R"([{"name": "CUST", "type": "U"}, {"name": "AREA", "type": "R"}])"), {1, 0}},
      {"key with duplicates", json::parse(R"([{"name": "CUST", "type": "U", "key_number": 2}])"), {0}},
      {"given", json::parse(R"([{"name": "CUST", "type": "U", "access_code": 0}])"), {0}},
      {"given for another file", json::parse(R"([{"name": "AREA", "type": "U", "access_code": 4}])"), {4}},
  };
  for (const Case& c : cases) {
    json sample = load(ZELMIR_SAMPLE_FILE);
    sample["programs"] = json::array({{{"name", "ONE"}, {"type", 1}, {"prefix", "on"}, {"files", c.files}}});
    Description d;
    std::string message;
    ASSERT_TRUE(derive(sample, d, message)) << c.name << ": " << message;
    const json* got = derived(d, "ONE");
    ASSERT_NE(got, nullptr) << c.name;
    ASSERT_EQ((*got)["files"].size(), c.codes.size()) << c.name;
    for (size_t i = 0; i < c.codes.size(); ++i)
      EXPECT_EQ((*got)["files"][i]["access_code"], c.codes[i]) << c.name << " file " << i;
  }
}

// Texts outside ASCII go into the request as the characters they are.
TEST(ProgramDescriptionTest, TextsOfCodePage437ReachTheRequest) {
  json sample = load(ZELMIR_SAMPLE_FILE);
  sample["programs"][2]["next_program"] = "MENÜ";
  Description d;
  std::string message;
  ASSERT_TRUE(readDescription(sample, d, message)) << message;
  EXPECT_EQ((*derived(d, "ORDPRG"))["next_program"], "MENÜ");
}

TEST(ProgramDescriptionTest, AProgramWithoutASystemIsRefused) {
  json sample = load(ZELMIR_SAMPLE_FILE);
  const json alone = {{"programs", {sample["programs"][2]}}};
  Description d;
  std::string message;
  EXPECT_FALSE(readDescription(alone, d, message));
  EXPECT_EQ(message, "programs[0]: no system for the program: describe one, or write into the data directory of one");
}

// Each case spoils one program; the message names the element.
TEST(ProgramDescriptionTest, AFaultyProgramIsRefusedNamingTheElement) {
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](json& p) { p["prefx"] = p["prefix"]; }, "programs[2].prefx: unknown member; did you mean prefix?"},
      {[](json& p) { p["files"][0]["name"] = "NOFILE"; }, "programs[2].files[0].name: the system has no file NOFILE"},
      {[](json& p) { p["files"][0]["type"] = "X"; }, "programs[2].files[0].type: must be U, N, R, S or I"},
      {[](json& p) { p["files"][1]["key_number"] = 3; }, "programs[2].files[1].key_number: the file has no index 3"},
      {[](json& p) { p["files"][0]["open_keys"] = {4}; }, "programs[2].files[0].open_keys[0]: the file has no index 4"},
      {[](json& p) { p["screens"][0]["name"] = "NOSCR"; },
       "programs[2].screens[0].name: no screen NOSCR in the description or the data directory"},
      {[](json& p) { p["type"] = 7; }, "programs[2].type: must be 1 to 6"},
      {[](json& p) { p["menu_entry"] = {"Order entry", "C"}; },
       "programs[2].menu_entry: must be an array of 4 texts (the program's name comes first by itself)"},
      {[](json& p) { p["master"] = 1; }, "programs[2].master: must be true or false"},
      // Names the generated code writes as procedure names and commands.
      {[](json& p) { p["name"] = "A;RM"; },
       "programs[2].name: must be an xBase name: a letter or _, then letters, digits or _, at most 8 characters"},
      {[](json& p) { p["prefix"] = "ö_"; },
       "programs[2].prefix: must be an xBase name: a letter or _, then letters, digits or _, at most 10 characters"},
      {[](json& p) { p["prefix"] = "o;r"; },
       "programs[2].prefix: must be an xBase name: a letter or _, then letters, digits or _, at most 10 characters"},
      {[](json& p) { p["file_procedure_prefix"] = "1f_"; },
       "programs[2].file_procedure_prefix: must be an xBase name: a letter or _, then letters, digits or _, at most "
       "10 characters"},
      {[](json& p) { p["next_program"] = "MENÜ\n"; }, "programs[2].next_program: holds a line end or a control byte"},
      {[](json& p) {
         p["name"] = "CUSTPRG";
         p.erase("menu_entry");
       },
       "programs[2].name: a second program with the request file CUSTPRG.json"},
      {[](json& p) { p["lists"] = {{{"screen", "ORDSCR"}, {"entries_per_page", 1}}}; },
       "programs[2].lists[0].screen: the list of ORDSCR is defined twice"},
  };
  for (const Case& c : cases) {
    json sample = load(ZELMIR_SAMPLE_FILE);
    ASSERT_EQ(sample["programs"][2]["name"], "ORDPRG");
    c.spoil(sample["programs"][2]);
    Description d;
    std::string message;
    EXPECT_FALSE(derive(sample, d, message)) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace zelmir::tools

namespace zelmir::tools {
namespace {

// A request's paths are relative to the workspace the programs run in, from
// wherever zmdefs was started: the data directory is named as FD01 names it
// when it is that workspace's, and as given otherwise.
TEST(ProgramDescriptionTest, RequestsNameTheDataDirectoryAsTheWorkspaceDoes) {
  namespace fs = std::filesystem;
  const fs::path top = fs::temp_directory_path() / ("zmdefs-datadir-" + std::to_string(::getpid()));
  fs::create_directories(top / "ws/data");
  fs::create_directories(top / "loose");
  std::ofstream(top / "ws/FD01", std::ios::binary) << "data/\r\n\r\n24/12/2026\r\n";
  const fs::path was = fs::current_path();
  fs::current_path(top);
  struct Case {
    const char* given;
    const char* named;
  };
  for (const Case& c : {Case{"ws/data", "data/"}, Case{"ws/data/", "data/"}, Case{"./ws/../ws/data", "data/"},
                        Case{"loose", "loose"}, Case{"ws", "ws"}}) {
    EXPECT_EQ(requestDataDirectory(c.given), c.named) << c.given;
  }
  fs::current_path(top / "ws");
  EXPECT_EQ(requestDataDirectory("data"), "data/");
  fs::current_path(was);
  fs::remove_all(top);
}

}  // namespace
}  // namespace zelmir::tools
