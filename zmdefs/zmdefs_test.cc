// The definition writer: a description is written, then every file is read
// back with the suite's own readers and checked at its byte positions.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "cforge/request_json.h"
#include "dictionary/colour_file.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/menu_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_file.h"
#include "dictionary/statement_keys.h"
#include "dictionary/system_file.h"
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

// A small system: one file with two fields and a key, one screen with two
// fields and statements, a report, list and loop statements, a menu,
// colours, two sections and a request.
json smallDescription() {
  return json::parse(R"json({
    "system": {"name": "SHOP", "description": "Shop",
      "files": [{"name": "CUST", "description": "Customers",
        "fields": [{"name": "CUSTNO", "description": "Number", "type": "NU", "width": 6},
                   {"name": "CNAMEFIELD", "description": "Name", "type": "AN", "width": 30,
                    "right_justify": "Y", "fill": "."}],
        "indexes": [{"number": 2, "construction": "STR(~CUSTNO~,6)", "duplicates": "D"}]}]},
    "screens": [{"name": "CUSTSCR", "description": "Customer entry",
      "rows": ["", "  Number:", "  Name:"],
      "fields": [{"name": "CUSTNO", "file": "CUST", "row": 2, "column": 11, "number": 7},
                 {"name": "NOTE", "description": "A note", "type": "AN", "width": 10,
                  "row": 3, "column": 11, "input": "N", "flag48": "Y"}],
      "statements": [{"field": 7, "process": "EDIT", "lines": ["#AFTER", "", "x = 1, \"a,b\""]},
                     {"field": 7, "process": "DISPLAY", "lines": ["? ~CUSTNO~"]}]}],
    "reports": [{"name": "CUSTREP", "description": "Customer list",
      "fields": [{"slot": 3, "name": "CUSTNO", "file": "CUST", "statement_key": 9}],
      "statements": [{"key": 9, "lines": ["#BEFORE", "tot = tot + 1"]}]}],
    "program_definition": {"file": "PROGDEF",
      "lists": [{"screen": "CUSTSCR", "list_file": "CUST", "browse": 1, "entries_per_page": 12,
                 "before_list": ["n = 0"], "before_record": ["n = n + 1", "? n"]}],
      "report_loops": [{"loop": 2, "moment": 2, "lines": ["SKIP"]}]},
    "menu": {"stem": "MENU", "version2": true,
             "entries": [["CUSTPRG", "Customers, all", "A", "1", ""]]},
    "colours": {"system": "SHOP", "settings": [[7,0,1,0],[1,0,7,0],[14,0,1,0],[1,0,7,0],
      [1,0,7,0],[14,0,1,0],[7,1,1,0],[1,0,7,0],[14,0,1,0],[7,0,1,0],[1,0,7,0],[0,0,0,9]]},
    "sections": {"program": "CUSTPRG", "files": {"2": ["PUBLIC a, b", ""], "17": ["x"]}}
  })json");
}

class ZmdefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id too: test programs of other builds run at the same time.
    dir_ = fs::temp_directory_path() /
           ("zmdefs_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "install");
    std::ofstream(dir_ / "install" / "standard.slb") << "library\r\n";
    std::ofstream(dir_ / "install" / "global.ltC") << "* global\r\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> write(const json& document) {
    Description d;
    std::string message;
    EXPECT_TRUE(readDescription(document, d, message)) << message;
    return writeDescription(d, (dir_ / "data").string(), (dir_ / "install").string());
  }
  std::string path(const std::string& name) const { return (dir_ / "data" / name).string(); }

  fs::path dir_;
};

TEST_F(ZmdefsTest, SystemFileReadsBackThroughTheRecordOperations) {
  write(smallDescription());
  dictionary::SystemFile system(1);
  ASSERT_TRUE(system.open(path("SHOP.ZM")));
  dictionary::SystemHeader header;
  ASSERT_TRUE(system.readHeader(header));
  EXPECT_EQ(header.description, "Shop");
  dictionary::FileRecord file;
  ASSERT_TRUE(system.readFile("TMPFLD", file));
  EXPECT_EQ(file.recordLength, 0);
  ASSERT_TRUE(system.readFile("CUST", file));
  EXPECT_EQ(file.recordLength, 36);
  dictionary::FieldRecord field;
  ASSERT_TRUE(system.readField("CNAMEFIELD", "CUST", field));  // 10 characters, no code 0
  EXPECT_EQ(field.width, 30);
  EXPECT_EQ(field.rightJustify, 'Y');
  EXPECT_EQ(field.fill, '.');
  // The membership keys put the fields of a file in name order.
  ASSERT_TRUE(system.firstField("CUST", field));
  EXPECT_EQ(field.name, "CNAMEFIELD");
  ASSERT_TRUE(system.nextField("CUST", field.name, field));
  EXPECT_EQ(field.name, "CUSTNO");
  EXPECT_EQ(field.valueClass, '!');
  EXPECT_FALSE(system.nextField("CUST", field.name, field));
  dictionary::IndexSet indexes;
  system.loadIndexes("CUST", indexes);
  EXPECT_EQ(indexes[1].construction, "STR(~CUSTNO~,6)");
  EXPECT_EQ(indexes[1].dupFlag, 'D');
  EXPECT_TRUE(indexes[0].construction.empty());
  system.close();
  // The companions of a new system.
  EXPECT_EQ(slurp(path("SHOP.slb")), "library\r\n");
  EXPECT_EQ(slurp(path("global.ltC")), "* global\r\n");
}

TEST_F(ZmdefsTest, ScreenFilesReadBackAtTheirPositions) {
  write(smallDescription());
  dictionary::ScreenLayout layout;
  ASSERT_EQ(dictionary::readScreenLayout(path("CUSTSCR.SD"), layout), dictionary::LayoutReadStatus::kOk);
  EXPECT_EQ(layout.description, "Customer entry");
  EXPECT_EQ(layout.rowText[1], "  Number:");
  EXPECT_EQ(layout.systemName, "SHOP");
  ASSERT_EQ(layout.fields.size(), 2u);
  EXPECT_EQ(layout.fields[1].sequence, 2);
  EXPECT_EQ(layout.fields[1].row, 3);
  EXPECT_EQ(layout.fields[1].name, "NOTE");
  EXPECT_EQ(layout.fields[1].record, 2);
  EXPECT_EQ(layout.fields[1].flag48, "Y");
  // 49 whole lines, then the items.
  const std::string sd = slurp(path("CUSTSCR.SD"));
  size_t at = 0;
  for (int i = 0; i < 49; ++i) at = sd.find("\r\n", at) + 2;
  EXPECT_EQ(sd.substr(at, sd.find("\r\n", at) - at), "0,\"\",2,0,0");

  const std::string fd = slurp(path("CUSTSCR.FD"));
  ASSERT_EQ(fd.size(), 146u);
  EXPECT_EQ(fd.substr(1, 10), std::string("CUSTNO\0\0\0\0", 10));  // bytes 2-11
  EXPECT_EQ(fd.substr(36, 2), "NU");                                // bytes 37-38
  EXPECT_EQ(fd[38], 6);                                             // byte 39
  EXPECT_EQ(fd[44], 1);                                             // byte 45
  EXPECT_EQ(fd.substr(50, 4), "CUST");                              // bytes 51-60
  EXPECT_EQ(fd[71], 7);                                             // bytes 72-73
  EXPECT_EQ(fd[72], 0);
  EXPECT_EQ(fd[73 + 45], 'N');                                      // record 2, byte 46
  dictionary::FieldDefinition def;
  ASSERT_EQ(dictionary::readFieldDefinition(path("CUSTSCR.FD"), 2, def), dictionary::FieldReadStatus::kOk);
  EXPECT_EQ(def.name, "NOTE");
  EXPECT_EQ(def.description, "A note");
  EXPECT_EQ(def.fieldNumber, 2);
  EXPECT_EQ(dictionary::readFieldDefinition(path("CUSTSCR.FD"), 3, def),
            dictionary::FieldReadStatus::kBeyondEnd);

  dictionary::KeyedFile vp(3);
  ASSERT_TRUE(vp.open(path("CUSTSCR.VP")));
  // The empty line is not stored; the rest come back in order.
  EXPECT_EQ(dictionary::readStatements(vp, 7, 0), (std::vector<std::string>{"#AFTER", "x = 1, \"a,b\""}));
  EXPECT_EQ(dictionary::readStatements(vp, 7, 1), std::vector<std::string>{"? ~CUSTNO~"});
  EXPECT_TRUE(dictionary::readStatements(vp, 2, 0).empty());
  std::string key;
  ASSERT_TRUE(vp.first(dictionary::statementSearchKey(7, 0), key));
  EXPECT_EQ(key.substr(0, 10), std::string("\x07\x00\x00\x01#AFTER", 10));
  ASSERT_TRUE(vp.next(key));
  EXPECT_EQ(key[3], 3);  // line 3: the gap of the empty line stays
  vp.close();
}

TEST_F(ZmdefsTest, ReportFilesReadBackAtTheirPositions) {
  write(smallDescription());
  const std::string rd = slurp(path("CUSTREP.RD"));
  ASSERT_EQ(rd.size(), 15u * 72);
  EXPECT_EQ(rd.substr(72 + 1, 13), "Customer list");       // record 2, bytes 2-26
  EXPECT_EQ(rd.substr(72 + 26, 4), "SHOP");                // bytes 27-36
  EXPECT_EQ(rd[2 * 72 + 1 + 4], 1);                        // record 3: slot 3 used
  EXPECT_EQ(rd[10 * 72 + 1 + 4], 15);                      // record 11: its field record
  EXPECT_EQ(rd.substr(14 * 72 + 1, 6), "CUSTNO");          // record 15, bytes 2-11
  EXPECT_EQ(rd[14 * 72 + 66], 9);                          // bytes 67-68: statement key
  dictionary::ReportDefinition def;
  ASSERT_TRUE(dictionary::readReportDefinition(path("CUSTREP.RD"), def));
  ASSERT_EQ(def.fields.size(), 1u);
  EXPECT_EQ(def.fields[0].description, "Number");  // taken from the system
  EXPECT_EQ(def.fields[0].file, "CUST");
  EXPECT_EQ(def.slotUse[2], 1);
  EXPECT_EQ(def.slotUse[0], 0);
  dictionary::KeyedFile rv(3);
  ASSERT_TRUE(rv.open(path("CUSTREP.RV")));
  EXPECT_EQ(dictionary::readStatements(rv, 9, 1), (std::vector<std::string>{"#BEFORE", "tot = tot + 1"}));
  EXPECT_TRUE(dictionary::readStatements(rv, 9, 0).empty());
  rv.close();
}

TEST_F(ZmdefsTest, ProgramDefinitionRecordsReadBack) {
  write(smallDescription());
  dictionary::KeyedFile file(1);
  ASSERT_TRUE(file.open(path("PROGDEF")));
  dictionary::ListDefinition list;
  ASSERT_TRUE(dictionary::readListDefinition(file, "CUSTSCR", list));
  EXPECT_EQ(list.listFile, "CUST");
  EXPECT_EQ(list.entriesPerPage, 12);
  EXPECT_FALSE(dictionary::readListDefinition(file, "CUST", list));  // names compared whole
  EXPECT_EQ(dictionary::readListStatements(file, "CUSTSCR", 1), std::vector<std::string>{"n = 0"});
  EXPECT_EQ(dictionary::readListStatements(file, "CUSTSCR", 2),
            (std::vector<std::string>{"n = n + 1", "? n"}));
  EXPECT_EQ(dictionary::readReportLoopStatements(file, 2, 2), std::vector<std::string>{"SKIP"});
  EXPECT_TRUE(dictionary::readReportLoopStatements(file, 2, 1).empty());
  std::string key;
  ASSERT_TRUE(file.first("J1", key));
  EXPECT_EQ(key.substr(0, 9), std::string("J1\x02\x02\x01SKIP", 9));
  ASSERT_TRUE(file.first("H1", key));
  EXPECT_EQ(key.substr(0, 19), std::string("H1CUSTSCR\0\0\0\x01\x01n = 0", 19));
  file.close();
}

TEST_F(ZmdefsTest, TextFilesReadBack) {
  write(smallDescription());
  dictionary::MenuFile menu;
  ASSERT_EQ(dictionary::readMenuFile(path("MENU.QXF"), menu), dictionary::MenuReadStatus::kOk);
  EXPECT_TRUE(menu.version2);
  ASSERT_EQ(menu.entries.size(), 1u);
  EXPECT_EQ(menu.entries[0].items[1], "Customers, all");
  dictionary::ColourTable colours;
  ASSERT_EQ(dictionary::readColourFile(path("SHOP.CLR"), colours), dictionary::ColourReadStatus::kOk);
  EXPECT_EQ(colours[2][0], 14);
  EXPECT_EQ(colours[11][3], 9);
  std::vector<std::string> lines;
  ASSERT_TRUE(dictionary::readStatementFile(path("CUSTPRG.P2"), lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"PUBLIC a, b", ""}));
  EXPECT_FALSE(dictionary::readStatementFile(path("CUSTPRG.P3"), lines));
}

TEST_F(ZmdefsTest, RequestIsWrittenAsGiven) {
  json d = smallDescription();
  cforge::GenerationRequest r;
  r.programName = "CUSTPRG";
  r.sourceFile = "x.src";
  r.programDefinitionFile = "data/PROGDEF";
  r.systemFile = "data/SHOP.ZM";
  d["request"] = {{"file", "CUSTPRG.json"}, {"values", cforge::requestToJson(r)}};
  write(d);
  cforge::GenerationRequest back;
  json document;
  std::string message;
  ASSERT_TRUE(cforge::loadRequest(path("CUSTPRG.json"), back, document, message)) << message;
  EXPECT_EQ(cforge::requestToJson(back), cforge::requestToJson(r));
}

// Further programs' requests go to files of their own, and a screen field's
// picture letter into bytes 43 and 44 of its definition record.
TEST_F(ZmdefsTest, FurtherRequestsAndAPictureLetter) {
  json d = smallDescription();
  d["screens"][0]["fields"][1]["picture"] = "!";
  cforge::GenerationRequest r;
  r.sourceFile = "x.src";
  r.programDefinitionFile = "data/PROGDEF";
  r.systemFile = "data/SHOP.ZM";
  json requests = json::array();
  for (const char* name : {"ONE", "TWO"}) {
    r.programName = name;
    requests.push_back({{"file", std::string(name) + ".json"}, {"values", cforge::requestToJson(r)}});
  }
  d["requests"] = requests;
  write(d);
  for (const char* name : {"ONE", "TWO"}) {
    cforge::GenerationRequest back;
    json document;
    std::string message;
    ASSERT_TRUE(cforge::loadRequest(path(std::string(name) + ".json"), back, document, message)) << message;
    EXPECT_EQ(back.programName, name);
  }
  dictionary::FieldDefinition note;
  ASSERT_EQ(dictionary::readFieldDefinition(path("CUSTSCR.FD"), 2, note), dictionary::FieldReadStatus::kOk);
  EXPECT_EQ(note.pictureFlag(), 'Y');
  EXPECT_EQ(note.pictureLetter(), '!');
  dictionary::FieldDefinition number;
  ASSERT_EQ(dictionary::readFieldDefinition(path("CUSTSCR.FD"), 1, number), dictionary::FieldReadStatus::kOk);
  // Without a picture letter the bytes stay the system field's
  // right-justify flag and fill character.
  EXPECT_EQ(number.pictureFlag(), 'N');
  EXPECT_EQ(number.pictureLetter(), '\0');
  d["requests"][1]["values"].erase("program_name");
  Description refused;
  std::string message;
  EXPECT_FALSE(readDescription(d, refused, message));
  EXPECT_EQ(message.rfind("requests[1].values", 0), 0u) << message;
}

// Each case spoils one element; the message names it and nothing is written.
TEST_F(ZmdefsTest, RefusesInvalidDescriptionsNamingTheElement) {
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](json& d) { d["system"]["name"] = "shop"; }, "system.name: must be 1 to 8 capitals or digits"},
      {[](json& d) { d["system"]["files"][0]["fields"][0]["type"] = "XX"; },
       "system.files[0].fields[0].type: must be AN, NA, AO, NU, DA, CA, LG or MO"},
      {[](json& d) { d["system"]["files"][0]["fields"][1]["name"] = "CUSTNO"; },
       "system.files[0].fields[1].name: defined twice"},
      {[](json& d) { d["system"]["files"][0]["description"] = std::string(26, 'd'); },
       "system.files[0].description: longer than 25 characters"},
      {[](json& d) { d["system"]["files"][0]["indexes"][0]["number"] = 15; },
       "system.files[0].indexes[0].number: must be 1 to 14"},
      {[](json& d) { d["screens"][0]["fields"][0]["row"] = 24; },
       "screens[0].fields[0].row: must be 1 to 23"},
      {[](json& d) { d["screens"][0]["fields"][0]["name"] = "CITY"; },
       "screens[0].fields[0].file: the system has no field CITY in CUST"},
      {[](json& d) { d["screens"][0]["fields"][1].erase("width"); },
       "screens[0].fields[1].width: missing"},
      {[](json& d) { d["screens"][0]["name"] = "../X"; },
       "screens[0].name: must be a name without blanks, commas, dots or slashes"},
      {[](json& d) { d["screens"][0]["statements"][0]["field"] = 3; },
       "screens[0].statements[0].field: no field has this number"},
      {[](json& d) { d["screens"][0]["statements"][0]["lines"][0] = std::string(101, 'x'); },
       "screens[0].statements[0].lines[0]: longer than 100 characters"},
      {[](json& d) { d["screens"][0]["rows"][0] = "a\nb"; },
       "screens[0].rows[0]: holds a line end or a control byte"},
      {[](json& d) { d["reports"][0]["fields"][0]["slot"] = 101; },
       "reports[0].fields[0].slot: must be 1 to 100"},
      {[](json& d) { d["reports"][0]["fields"][0].erase("slot"); }, "reports[0].fields[0].slot: missing"},
      {[](json& d) { d["program_definition"]["lists"][0]["screen"] = "1ST"; },
       "program_definition.lists[0].screen: must not start with a digit"},
      {[](json& d) { d["program_definition"]["file"] = "a/b"; },
       "program_definition.file: must be a file name without a directory"},
      {[](json& d) { d["menu"]["entries"][0] = {"A", "B", "C", "D"}; },
       "menu.entries[0]: must be an array of 5 texts"},
      {[](json& d) { d["menu"]["entries"][0][0] = "X;touch PWNED;"; },
       "menu.entries[0][0]: the program name must be an xBase name: a letter or _, then letters, digits or _, at "
       "most 8 characters"},
      {[](json& d) { d["menu"]["entries"][0][1] = "say \"hi\""; },
       "menu.entries[0][1]: holds a line end, a double quote or a control byte"},
      {[](json& d) { d["colours"]["settings"].erase(0); }, "colours.settings: needs 12 settings"},
      {[](json& d) { d["sections"]["files"]["20"] = json::array(); },
       "sections.files.20: the section must be 1 to 19"},
      {[](json& d) { d["request"] = {{"file", "R.json"}, {"values", {{"program_type", 1}}}}; },
       "request.values: system_name: missing"},
      {[](json& d) { d["screen"] = json::array(); }, "screen: unknown member; did you mean screens?"},
  };
  for (const Case& c : cases) {
    json d = smallDescription();
    c.spoil(d);
    Description description;
    std::string message;
    EXPECT_FALSE(readDescription(d, description, message)) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

// The system's definitions obey DICTMT's rules: each case breaks one.
TEST_F(ZmdefsTest, RefusesWhatDictmtRefuses) {
  const DefinitionContext context{'~', {"DATE", "REPLACE"}};
  const std::string field0 = "system.files[0].fields[0].", field1 = "system.files[0].fields[1].";
  struct Case {
    std::function<void(json&)> spoil;
    std::string message;
  };
  auto fieldOf = [](json& d, int i) -> json& { return d["system"]["files"][0]["fields"][i]; };
  const std::vector<Case> cases = {
      {[](json& d) { d["system"]["name"] = "1SHOP"; }, "system.name: First character cannot be a number"},
      {[](json& d) { d["system"]["files"][0]["name"] = "1CUST"; },
       "system.files[0].name: First character cannot be a number"},
      {[](json& d) { d["system"]["files"][0]["name"] = "Cust"; },
       "system.files[0].name: Enter 1 to 10 characters, A to Z and 0 to 9"},
      {[&](json& d) { fieldOf(d, 0)["name"] = "custno"; },
       field0 + "name: Enter 1 to 10 characters, A to Z and 0 to 9"},
      {[&](json& d) { fieldOf(d, 0)["name"] = "9CUSTNO"; }, field0 + "name: First character cannot be a number"},
      {[&](json& d) { fieldOf(d, 0)["name"] = "REPLACE"; }, field0 + "name: Field name entered is a reserved word"},
      {[&](json& d) { fieldOf(d, 0)["width"] = 17; }, field0 + "width: Range is 1-16"},
      {[&](json& d) { fieldOf(d, 1)["width"] = 81; }, field1 + "width: Range is 1-80"},
      {[&](json& d) { fieldOf(d, 0)["type"] = "DA"; }, field0 + "width: Width is 8 for type DA"},
      {[&](json& d) { fieldOf(d, 0)["decimals"] = 5; }, field0 + "decimals: Range is 0- 4"},
      {[&](json& d) { fieldOf(d, 1)["decimals"] = 1; }, field1 + "decimals: Range is 0- 0"},
      {[&](json& d) { fieldOf(d, 0)["right_justify"] = "Y"; },
       field0 + "right_justify: Type NU is not right justified"},
      {[&](json& d) { fieldOf(d, 1).erase("fill"); }, field1 + "fill: Data entry required"},
      {[&](json& d) { fieldOf(d, 1)["right_justify"] = "N"; },
       field1 + "fill: A fill character needs right justification"},
      {[&](json& d) { fieldOf(d, 1)["elements"] = 2; },
       field1 + "elements: A name of 10 characters cannot be an array"},
      {[&](json& d) { fieldOf(d, 0)["elements"] = 1000; }, field0 + "elements: Range is 1 to 999"},
      {[&](json& d) {
         fieldOf(d, 1) = {{"name", "TOT"}, {"description", "t"}, {"type", "AN"}, {"width", 80},
                          {"elements", 999}};
       },
       "system.files[0].fields: Record length would exceed 32767"},
      {[&](json& d) {
         fieldOf(d, 1) = {{"name", "CUSTNO12"}, {"description", "t"}, {"type", "AN"}, {"width", 2}};
         fieldOf(d, 0)["elements"] = 20;
       },
       field1 + "name: Field name entered will clash with a field defined as an array"},
      {[](json& d) { d["system"]["files"][0]["indexes"][0]["construction"] = "STR(~CITY~,6)"; },
       "system.files[0].indexes[0].construction: FIELD CITY NOT DEFINED"},
      {[](json& d) { d["system"]["files"][0]["indexes"][0]["construction"] = "~CUSTNO"; },
       "system.files[0].indexes[0].construction: UNMATCHED FIELD DELIMITER '~'"},
      {[](json& d) { d = json::object(); }, "description: describes nothing"},
  };
  for (const Case& c : cases) {
    json d = smallDescription();
    c.spoil(d);
    Description description;
    std::string message;
    EXPECT_FALSE(readDescription(d, description, message, context)) << c.message;
    EXPECT_EQ(message, c.message);
  }
  // The description itself passes the same rules.
  Description description;
  std::string message;
  EXPECT_TRUE(readDescription(smallDescription(), description, message, context)) << message;
  // A field with its stored value class (an imported database field, as the
  // export gives it) keeps its width and name.
  json imported = smallDescription();
  imported["system"]["files"][0]["fields"][1] = {
      {"name", "notes_200"}, {"description", "Notes"}, {"type", "AN"}, {"width", 200}, {"value_class", ""}};
  EXPECT_TRUE(readDescription(imported, description, message, context)) << message;
  imported["system"]["files"][0]["fields"][1].erase("value_class");
  EXPECT_FALSE(readDescription(imported, description, message, context));
}

// The program takes the reserved words and the delimiter from the
// installation, and writes nothing when it refuses.
TEST_F(ZmdefsTest, ProgramRefusesAReservedFieldNameWritingNothing) {
  json d = smallDescription();
  d["system"]["files"][0]["fields"][0]["name"] = "REPLACE";
  d["system"]["files"][0]["indexes"] = json::array();
  std::ofstream(dir_ / "d.json") << d.dump();
  std::ofstream(dir_ / "install" / "SCREEN.KYS") << "#\r\n~\r\n";
  const std::string command = std::string(ZELMIR_TEST_BIN_DIR) + "/zmdefs " + (dir_ / "d.json").string() +
                              " " + (dir_ / "out").string() + " --install " + (dir_ / "install").string() +
                              " 2>" + (dir_ / "err").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(slurp(dir_ / "err").find("system.files[0].fields[0].name: Field name entered is a reserved word"),
            std::string::npos)
      << slurp(dir_ / "err");
  EXPECT_FALSE(fs::exists(dir_ / "out"));
}

}  // namespace
}  // namespace zelmir::tools

namespace zelmir::tools {
namespace {

// The program as the build runs it: a description too deep to copy is
// refused, naming the place, before any file is written.
TEST(ZmdefsProgramTest, DeeplyNestedDescriptionIsRefusedBeforeWriting) {
  const fs::path dir = fs::path(::testing::TempDir()) / "zmdefs_deep";
  fs::remove_all(dir);
  fs::create_directories(dir / "out");
  json description = smallDescription();
  cforge::GenerationRequest request;
  request.programName = "CUSTPRG";
  request.sourceFile = "CUSTPRG.SRC";
  request.programDefinitionFile = "PROGDEF";
  request.systemFile = "SHOP.ZM";
  description["request"] = {{"file", "CUSTPRG.json"}, {"values", cforge::requestToJson(request)}};
  std::string text = description.dump();
  // Deep inside the request's values, which are copied as they stand.
  const std::string values = "\"values\":{";
  const size_t at = text.find(values);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + values.size(), "\"deep\":" + std::string(100000, '[') + std::string(100000, ']') + ",");
  std::ofstream(dir / "deep.json", std::ios::binary) << text;
  const std::string cmd = "'" ZMDEFS_PATH "' '" + (dir / "deep.json").string() + "' '" +
                          (dir / "out").string() + "' 2>'" + (dir / "err.txt").string() + "'";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = slurp(dir / "err.txt");
  EXPECT_NE(err.find(": nested deeper than 64 levels at line 1, column "), std::string::npos) << err;
  EXPECT_TRUE(fs::is_empty(dir / "out"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelmir::tools
