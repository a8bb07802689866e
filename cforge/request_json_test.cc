#include "cforge/request_json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace zelmir::cforge {
namespace {

using nlohmann::json;

// This request has to pass every check of parseRequest: the refusal cases spoil one value each,
// and a second fault in the sample could be reported in its place. It holds one file, one screen
// and one field row because those cases index entry 0 of each list.
GenerationRequest sampleRequest() {
  GenerationRequest r;
  r.systemName = "SHOP";
  r.programType = 3;
  r.generatedSize = 12345;
  r.programName = "CUSTPRG";
  r.programOption = "Y";
  r.programPrefix = "cu";
  r.menuFileStem = "SHOPMENU";
  r.fileProcedurePrefix = "f_";
  r.searchOption = "N";
  r.arrayOpenBracket = "[";
  r.arrayCloseBracket = "]";
  r.argumentOpenWrapper = "@";
  // An empty text is accepted for this value, unlike program_name or source_file, and the round
  // trip shows it.
  r.argumentCloseWrapper = "";
  r.parametersKeyword = "PARAMETERS";
  r.conditionalFunctionName = "IIF";
  r.declarationKeywords = {"PUBLIC", "PRIVATE"};
  DeclaredFile f;
  f.name = "CUST";
  f.description = "Customers";
  f.type = "U";
  // Fills all the entries, since key_open must come out with exactly 14 of them; the first is then
  // set apart from the rest.
  f.keyOpen.fill("N");
  f.keyOpen[0] = "Y";
  f.keyNumber = 1;
  f.keyExpressions[0] = "|CUSTNO|";
  f.keyUniqueness[0] = "U";
  f.accessCode = 1;
  r.files = {f};
  // Only the first slot is filled, which is why the round trip expects screenCount() to be 1.
  r.screens[0] = {"CUSTSCR", 0, "N", {1, 2, 3}, {1, 4, 4}};
  r.screenFieldTable = {{"CUSTNO", "CUSTSCR", "", 1, "", 0}};
  r.sectionFlags[1] = 1;
  r.reportLoops[0] = 1;
  r.nextProgram = "RETURN";
  r.declarationsCounter = 1000;
  r.sourceFile = "out/CUSTPRG.SRC";
  r.programDefinitionFile = "data/PROGDEF";
  r.systemFile = "data/SHOP.ZM";
  // Deliberately not the default: a line_end lost on the way would come back as kCrLf and be
  // noticed.
  r.lineEnd = LineEnd::kLf;
  return r;
}

TEST(RequestJsonTest, RoundTripKeepsEveryValue) {
  const GenerationRequest r = sampleRequest();
  GenerationRequest back;
  json document;
  std::string message;
  ASSERT_TRUE(parseRequest(requestToJson(r).dump(), back, document, message)) << message;
  // Comparing the two JSON forms covers each value that requestToJson writes; the checks after it
  // look at the values in memory.
  EXPECT_EQ(requestToJson(back), requestToJson(r));
  EXPECT_EQ(back.screenCount(), 1);
  EXPECT_EQ(back.files[0].keyExpressions[0], "|CUSTNO|");
  EXPECT_EQ(back.lineEnd, LineEnd::kLf);
}

TEST(RequestJsonTest, TextsAreCodePage437InMemory) {
  GenerationRequest r = sampleRequest();
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the b and e of "ber" are hex digits.
  r.files[0].description = "Kunden \x81" "ber \xb3";  // u-umlaut, box line
  const json d = requestToJson(r);
  // Byte 0x81 becomes U+00FC and byte 0xB3 becomes U+2502; parsing below must turn both back into
  // the same single bytes.
  EXPECT_EQ(d["files"][0]["description"], "Kunden \u00fcber \u2502");
  GenerationRequest back;
  json document;
  std::string message;
  ASSERT_TRUE(parseRequest(d.dump(), back, document, message)) << message;
  EXPECT_EQ(back.files[0].description, r.files[0].description);
  json bad = d;
  // U+4E2D has no byte in code page 437, so the text is refused rather than stored with a
  // substitute.
  bad["program_prefix"] = "\u4e2d";
  EXPECT_FALSE(parseRequest(bad.dump(), back, document, message));
  EXPECT_EQ(message, "program_prefix: holds a character outside code page 437");
}

TEST(RequestJsonTest, LineEndDefaultsToCrLf) {
  json d = requestToJson(sampleRequest());
  // The sample holds kLf, so the kCrLf expected below cannot stem from it.
  d.erase("line_end");
  GenerationRequest r;
  json document;
  std::string message;
  ASSERT_TRUE(parseRequest(d.dump(), r, document, message)) << message;
  EXPECT_EQ(r.lineEnd, LineEnd::kCrLf);
}

// Each case spoils one value; the message must name it.
TEST(RequestJsonTest, RefusesBadValuesNamingThem) {
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](json& d) { d.erase("program_type"); }, "program_type: missing"},
      {[](json& d) { d["program_type"] = 7; }, "program_type: must be 1 to 6"},
      {[](json& d) { d["program_type"] = 2.5; }, "program_type: must be a whole number"},
      {[](json& d) { d["program_type"] = "3"; }, "program_type: must be a whole number"},
      {[](json& d) { d["program_name"] = ""; }, "program_name: must not be empty"},
      {[](json& d) { d["program_name"] = "../x"; }, "program_name: must be a plain file name stem"},
      {[](json& d) { d["menu_file_stem"] = ".."; }, "menu_file_stem: must be a plain file name stem"},
      {[](json& d) { d["system_name"] = std::string(65, 'S'); },
       "system_name: longer than 64 characters"},
      {[](json& d) { d["master_program"] = 2; }, "master_program: must be 0 to 1"},
      {[](json& d) { d["generated_size"] = -1; }, "generated_size: must be 0 to 1000000000000000"},
      {[](json& d) { d["declarations_counter"] = "x"; }, "declarations_counter: must be a number"},
      {[](json& d) { d["section_flags"].erase(0); }, "section_flags: needs 19 entries"},
      {[](json& d) { d["section_flags"][4] = 3; }, "section_flags[4]: must be 0 to 1"},
      {[](json& d) { d["report_loops"] = json::array(); }, "report_loops: needs 10 entries"},
      {[](json& d) { d["declaration_keywords"] = {"A"}; }, "declaration_keywords: needs 2 entries"},
      {[](json& d) { d["files"][0].erase("key_open"); }, "files[0].key_open: missing"},
      {[](json& d) { d["files"][0]["key_open"][13] = 1; }, "files[0].key_open[13]: must be a text"},
      {[](json& d) { d["files"][0]["key_number"] = 15; }, "files[0].key_number: must be 0 to 14"},
      {[](json& d) { d["files"][0]["access_code"] = 40000; },
       "files[0].access_code: must be -32768 to 32767"},
      {[](json& d) { d["files"] = json::object(); }, "files: must be an array"},
      {[](json& d) { d["files"][0] = 3; }, "files[0]: must be an object"},
      {[](json& d) {
         d["screens"] = json::array();
         for (int i = 0; i < 11; ++i) d["screens"].push_back(d["screen_field_table"][0]);
       },
       "screens: holds more than 10 entries"},
      {[](json& d) { d["screens"][0]["position"] = {1, 2}; }, "screens[0].position: needs 3 entries"},
      {[](json& d) { d["screens"][0]["name"] = "a/b"; }, "screens[0].name: must be a plain file name stem"},
      {[](json& d) { d["screen_field_table"][0].erase("flags"); }, "screen_field_table[0].flags: missing"},
      {[](json& d) { d["source_file"] = ""; }, "source_file: must not be empty"},
      {[](json& d) { d.erase("system_file"); }, "system_file: missing"},
      {[](json& d) { d["line_end"] = "CR"; }, "line_end: must be \"CRLF\" or \"LF\""},
      // Control characters would reach the generated lines or a file name.
      {[](json& d) { d["program_prefix"] = "cu\x1a"; }, "program_prefix: holds a control character"},
      {[](json& d) { d["source_file"] = "a\nb.src"; }, "source_file: holds a control character"},
      {[](json& d) { d["program_name"] = std::string("P\0Q", 3); },
       "program_name: holds a control character"},
      {[](json& d) { d["next_program"] = "DO x\x7f"; }, "next_program: holds a control character"},
      {[](json& d) { d["files"][0]["key_expressions"][1] = "\t"; },
       "files[0].key_expressions[1]: holds a control character"},
      // A member the request does not know is named, with the one meant.
      {[](json& d) { d["program_prefx"] = d["program_prefix"]; },
       "program_prefx: unknown member; did you mean program_prefix?"},
      {[](json& d) { d["files"][0]["acces_code"] = 1; }, "files[0].acces_code: unknown member; did you mean access_code?"},
      {[](json& d) { d["screen_field_table"][0]["occurence"] = 1; },
       "screen_field_table[0].occurence: unknown member; did you mean occurrence?"},
      {[](json& d) { d["colour"] = 1; }, "colour: unknown member"},
      // U+263A is code page 437's byte 1.
      {[](json& d) { d["screen_field_table"][0]["get_specification"] = "\u263a"; },
       "screen_field_table[0].get_specification: holds a control character"},
  };
  for (const Case& c : cases) {
    json d = requestToJson(sampleRequest());
    c.spoil(d);
    SCOPED_TRACE(d.dump());
    GenerationRequest r;
    json document;
    std::string message;
    EXPECT_FALSE(parseRequest(d.dump(), r, document, message));
    EXPECT_EQ(message, c.message);
  }
}

TEST(RequestJsonTest, RefusesTextsThatAreNoObject) {
  // The array and the quoted text are valid JSON, but a request must be an object; the others are
  // empty or cut short.
  for (const char* text : {"", "{", "[1,2]", "\"x\"", "{\"a\":1"}) {
    GenerationRequest r;
    json document;
    std::string message;
    EXPECT_FALSE(parseRequest(text, r, document, message)) << text;
    EXPECT_FALSE(message.empty());
  }
}

TEST(RequestJsonTest, BadJsonIsRefusedNamingItsPlace) {
  // Columns count from 1 and point at the character that cannot follow. In the first text that is
  // the 2 standing where a colon belongs, in the second the ] after the comma. The unfinished
  // object has 110 characters, so its fault lies at column 111, just past the end. The 100000
  // brackets must be refused at the 65th, not followed to the bottom.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"{\n  \"a\": 1,\n  \"b\" 2\n}", "request: not valid JSON at line 3, column 7"},
      {"{\"a\": [1, 2,]}", "request: not valid JSON at line 1, column 13"},
      {"", "request: not valid JSON at line 1, column 1"},
      {std::string(100000, '[') + std::string(100000, ']'),
       "request: nested deeper than 64 levels at line 1, column 65"},
      // Brackets inside a text are no nesting.
      {"{\"a\": \"" + std::string(100, '[') + "\\\"\"", "request: not valid JSON at line 1, column 111"},
      // A number beyond the range of a double.
      {"{\"generated_size\": 4e442}", "request: not valid JSON: a number out of range"},
  };
  for (const auto& c : cases) {
    GenerationRequest r;
    json document;
    std::string message;
    EXPECT_FALSE(parseRequest(c.text, r, document, message));
    // Only the first 40 characters are shown on failure, as one of the texts is 200000 long.
    EXPECT_EQ(message, c.message) << c.text.substr(0, 40);
  }
  json document;
  std::string message;
  // Exactly 64 levels still pass. parseJson is called directly because parseRequest would refuse
  // an array.
  EXPECT_TRUE(parseJson(std::string(64, '[') + std::string(64, ']'), document, message)) << message;
}

TEST(RequestJsonTest, WholeCountersAreWrittenBackWhole) {
  GenerationRequest r = sampleRequest();
  r.generatedSize = 4711;
  r.declarationsCounter = 1001;
  // A whole double would be dumped as 4711.0. The search runs over the entire text, so no text
  // value in the sample may contain ".0".
  EXPECT_EQ(requestToJson(r).dump().find(".0"), std::string::npos) << requestToJson(r).dump();
  const auto path = std::filesystem::path(::testing::TempDir()) / "whole_counters.json";
  // The document starts with the sample's 12345 and 1000, so 4711 and 1001 in the file can only
  // come from r.
  json document = requestToJson(sampleRequest());
  std::string message;
  ASSERT_TRUE(saveRequest(path.string(), document, r, message)) << message;
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The comma right after the digits rules out 1001.0, and the blank after the colon fixes the
  // indented layout, as a compact dump has none.
  EXPECT_NE(text.find("\"declarations_counter\": 1001,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"generated_size\": 4711,"), std::string::npos) << text;
  r.generatedSize = 2.5;  // a fraction stays what it is
  ASSERT_TRUE(saveRequest(path.string(), document, r, message)) << message;
  // saveRequest updates the caller's document as well as the file.
  EXPECT_EQ(document["generated_size"], 2.5);
  std::filesystem::remove(path);
}

TEST(RequestJsonTest, SaveChangesOnlyWhatTheRunChanged) {
  namespace fs = std::filesystem;
  const fs::path path = fs::temp_directory_path() / "cforge_request_save.json";
  json d = requestToJson(sampleRequest());
  // A member the request does not know: parsing must let it pass and saving must keep it.
  d["comment"] = "kept";
  GenerationRequest r;
  json document;
  std::string message;
  ASSERT_TRUE(parseRequest(d.dump(), r, document, message)) << message;
  r.generatedSize = 99999;
  // Flag 17 is new while flag 1 was set in the sample, so the checks below show that both old and
  // new flags are written.
  r.sectionFlags[17] = 1;
  r.declarationsCounter = 1010;
  r.programName = "CHANGED";  // not a value CFORGE hands on
  ASSERT_TRUE(saveRequest(path.string(), document, r, message)) << message;
  GenerationRequest back;
  json backDocument;
  ASSERT_TRUE(loadRequest(path.string(), back, backDocument, message)) << message;
  EXPECT_EQ(back.generatedSize, 99999);
  EXPECT_EQ(back.sectionFlags[17], 1);
  EXPECT_EQ(back.sectionFlags[1], 1);
  EXPECT_EQ(back.declarationsCounter, 1010);
  EXPECT_EQ(back.programName, "CUSTPRG");
  EXPECT_EQ(backDocument["comment"], "kept");
  fs::remove(path);
}

// The rewrite goes through a file of its own: a neighbour named like a
// temporary file survives, the request keeps its permissions, nothing is
// left behind, and a rewrite that cannot happen leaves the request whole.
TEST(RequestJsonTest, SaveTouchesNothingButTheRequest) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "cforge_request_rewrite";
  // Clears what an interrupted run may have left, since the directory's entries are counted below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "REQ.json";
  const std::string original = requestToJson(sampleRequest()).dump();
  // The unnamed stream is destroyed at the end of the statement, so the file is complete and
  // closed before it is loaded.
  std::ofstream(path, std::ios::binary) << original;
  std::ofstream(dir / "REQ.json.tmp", std::ios::binary) << "mine";
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  GenerationRequest r;
  json document;
  std::string message;
  ASSERT_TRUE(loadRequest(path.string(), r, document, message)) << message;
  r.generatedSize = 4321;
  ASSERT_TRUE(saveRequest(path.string(), document, r, message)) << message;
  std::ifstream neighbour(dir / "REQ.json.tmp", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(neighbour)), {}), "mine");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The two entries are the request and its neighbour; a temporary file left behind would make
  // three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  GenerationRequest back;
  json backDocument;
  ASSERT_TRUE(loadRequest(path.string(), back, backDocument, message)) << message;
  EXPECT_EQ(back.generatedSize, 4321);

  // The directory refuses new files: the request stays as it was.
  // (Root writes anyway; the check needs an ordinary user.)
  if (::geteuid() != 0) {
    // Without write permission the directory still lets its files be read, but takes no new entry
    // and no rename.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    r.generatedSize = 5555;
    EXPECT_FALSE(saveRequest(path.string(), document, r, message));
    // Given back before the checks, because remove_all at the end needs to delete entries here.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_NE(message.find("cannot be written"), std::string::npos);
    ASSERT_TRUE(loadRequest(path.string(), back, backDocument, message)) << message;
    // 4321 is the value of the last save that succeeded; 5555 must not have reached the file.
    EXPECT_EQ(back.generatedSize, 4321);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelmir::cforge
