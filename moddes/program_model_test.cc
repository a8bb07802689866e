// The program model against the definition writer: a program read from
// what zmdefs wrote and saved again gives the same files; a program typed
// in gives the request zmdefs derives from the same description; the lists
// of other programs and the menu's other entries stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "moddes/program_model.h"
#include "zmdefs/apply.h"

namespace zelmir::moddes {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json library() {
  return json::parse(R"({
    "system": {"name": "LIB", "description": "Lending library", "files": [
      {"name": "BOOK", "description": "Books", "fields": [
        {"name": "BOOKNO", "description": "Book number", "type": "NU", "width": 5},
        {"name": "TITLE", "description": "Title", "type": "AN", "width": 30}],
       "indexes": [{"number": 1, "construction": "~BOOKNO~", "duplicates": "U"},
                   {"number": 2, "construction": "~TITLE~", "duplicates": "D"}]}]},
    "screens": [
      {"name": "BOOKSCR", "description": "Books", "file": "BOOK",
       "layout": ["", "   Number :  [BOOKNO]", "   Title  :  [TITLE                       ]"]},
      {"name": "BOOKLST", "description": "Book list", "file": "BOOK",
       "layout": ["", "   ~[BOOKNO] [TITLE                       ]"]}],
    "menu": {"stem": "LIBMENU", "version2": false, "entries": [["OTHER", "Other", "C", "1"]]},
    "programs": [
      {"name": "SHELF", "type": 2, "prefix": "sh", "screens": [{"name": "BOOKLST"}],
       "files": [{"name": "BOOK", "type": "R"}],
       "lists": [{"screen": "BOOKLST", "entries_per_page": 12, "before_list": ["x = 1"]}]},
      {"name": "BOOKS", "type": 1, "prefix": "bk", "screens": [{"name": "BOOKSCR", "position": [1, 2, 3]}],
       "files": [{"name": "BOOK", "type": "U", "open_keys": [1], "access_code": 1}],
       "sections": {"3": ["STORE 1 TO x"]}, "menu_entry": ["Books", "C", "1"]}]})");
}

class ProgramModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("moddes_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string data() const { return (dir_ / "data").string() + "/"; }
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ / "data" / name, std::ios::binary);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
  }
  void apply(const json& document) const {
    const tools::ApplyResult r = tools::applyDescription(document, data(), "", '~');
    ASSERT_EQ(r.status, 0) << r.message;
  }
  fs::path dir_;
};

TEST_F(ProgramModelTest, AStoredProgramSavedAgainKeepsEveryFile) {
  apply(library());
  const std::vector<std::string> names = {"BOOKS.json", "SHELF.json", "PROGDEF", "LIBMENU.QXF", "BOOKS.P3"};
  std::map<std::string, std::string> before;
  for (const std::string& n : names) before[n] = read(n);
  ProgramModel p;
  std::string why;
  ASSERT_TRUE(loadProgram(data(), "BOOKS", p, why)) << why;
  EXPECT_EQ(p.type, "1");
  EXPECT_EQ(p.prefix, "bk");
  EXPECT_EQ(p.screens[0].position, "1 2 3");
  EXPECT_EQ(p.files[0].openKeys, "1");
  EXPECT_EQ(p.files[0].accessCode, "1");
  EXPECT_EQ(p.menuEntry, "Books,C,1");
  EXPECT_EQ(p.sections[3], std::vector<std::string>{"STORE 1 TO x"});
  apply(programDocument(p, data()));
  for (const std::string& n : names) EXPECT_EQ(read(n), before[n]) << n;

  // The other program's list and its statements survive a save of SHELF's
  // neighbour and of SHELF itself.
  ProgramModel shelf;
  ASSERT_TRUE(loadProgram(data(), "SHELF", shelf, why)) << why;
  EXPECT_EQ(shelf.lists[0].screen, "BOOKLST");
  EXPECT_EQ(shelf.lists[0].entriesPerPage, "12");
  EXPECT_EQ(shelf.lists[0].beforeList, std::vector<std::string>{"x = 1"});
  shelf.lists[0].entriesPerPage = "10";
  apply(programDocument(shelf, data()));
  ASSERT_TRUE(loadProgram(data(), "SHELF", shelf, why));
  EXPECT_EQ(shelf.lists[0].entriesPerPage, "10");
  EXPECT_EQ(shelf.lists[0].beforeList, std::vector<std::string>{"x = 1"});
  EXPECT_EQ(read("BOOKS.json"), before["BOOKS.json"]);
}

TEST_F(ProgramModelTest, AProgramTypedInIsTheRequestZmdefsDerives) {
  json described = library();
  described["programs"] = json::array({json::parse(
      R"({"name": "LOAN", "type": 3, "prefix": "ln", "search_option": "Y", "screens": [{"name": "BOOKSCR"}],
          "files": [{"name": "BOOK", "type": "N", "key_number": 2}]})")});
  described.erase("menu");
  apply(described);
  const std::string expected = read("LOAN.json");
  fs::remove(dir_ / "data" / "LOAN.json");
  ProgramModel p;
  p.name = "LOAN";
  p.type = "3";
  p.prefix = "ln";
  p.searchOption = "Y";
  p.screens[0].name = "BOOKSCR";
  p.files[0].name = "BOOK";
  p.files[0].type = "N";
  p.files[0].keyNumber = "2";
  apply(programDocument(p, data()));
  EXPECT_EQ(read("LOAN.json"), expected);
}

TEST_F(ProgramModelTest, ReportLoopsGoWithTheProgramThatHasTheReport) {
  apply(library());
  ProgramModel p;
  std::string why;
  ASSERT_TRUE(loadProgram(data(), "BOOKS", p, why)) << why;
  p.reportLoops[{2, 1}] = {"total = 0"};
  // Without a report the loops stay the file's: the request marks none.
  apply(programDocument(p, data()));
  ASSERT_TRUE(loadProgram(data(), "BOOKS", p, why)) << why;
  EXPECT_EQ((p.reportLoops[{2, 1}]), std::vector<std::string>{"total = 0"});
  json request = json::parse(read("BOOKS.json"));
  EXPECT_EQ(request["report_loops"], json(std::vector<int>(10, 0)));
  // With one, the program gives them and the request marks loop 2.
  p.report = "BOOKREP";
  apply(programDocument(p, data()));
  request = json::parse(read("BOOKS.json"));
  std::vector<int> marked(10, 0);
  marked[1] = 1;
  EXPECT_EQ(request["report_loops"], json(marked));
  ProgramModel shelf;
  ASSERT_TRUE(loadProgram(data(), "SHELF", shelf, why)) << why;
  EXPECT_EQ((shelf.reportLoops[{2, 1}]), std::vector<std::string>{"total = 0"});
  EXPECT_EQ(shelf.lists[0].beforeList, std::vector<std::string>{"x = 1"});
  // A new program saved beside them leaves them as they are.
  ProgramModel added;
  startNewProgram(data(), "ADDED", added);
  added.prefix = "ad";
  added.screens[0].name = "BOOKSCR";
  added.files[0].name = "BOOK";
  const std::string definition = read("PROGDEF");
  apply(programDocument(added, data()));
  EXPECT_EQ(read("PROGDEF"), definition);
}

TEST_F(ProgramModelTest, AProgramWithWhatTheFormCannotKeepIsNotOpened) {
  apply(library());
  std::string request = read("BOOKS.json");
  const size_t at = request.find("\"CRLF\"");
  ASSERT_NE(at, std::string::npos);
  std::ofstream(dir_ / "data" / "BOOKS.json", std::ios::binary) << request.replace(at, 6, "\"LF\"");
  ProgramModel p;
  std::string why;
  EXPECT_FALSE(loadProgram(data(), "BOOKS", p, why));
  EXPECT_NE(why.find("line_end"), std::string::npos) << why;
  EXPECT_FALSE(loadProgram(data(), "NOPROG", p, why));
  EXPECT_EQ(why, "Program NOPROG has no generation request in the data directory");
}

TEST_F(ProgramModelTest, FormValuesTheCheckRefusesAreNamed) {
  apply(library());
  struct Case {
    std::function<void(ProgramModel&)> change;
    std::string named;
  } cases[] = {
      {[](ProgramModel& p) { p.files[0].name = "NOFILE"; }, "the system has no file NOFILE"},
      {[](ProgramModel& p) { p.files[0].keyNumber = "7"; }, "the file has no index 7"},
      {[](ProgramModel& p) { p.screens[0].name = "NOSCR"; }, "no screen NOSCR"},
      {[](ProgramModel& p) { p.type = "x"; }, "type"},
  };
  for (const Case& c : cases) {
    ProgramModel p;
    std::string why;
    ASSERT_TRUE(loadProgram(data(), "BOOKS", p, why)) << why;
    c.change(p);
    const tools::ApplyResult r = tools::applyDescription(programDocument(p, data()), data(), "", '~');
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.message.find(c.named), std::string::npos) << r.message;
  }
}

}  // namespace
}  // namespace zelmir::moddes
