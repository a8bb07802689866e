#include "tests/e2e/designers_fixture.h"

#include "tools/workspace.h"
#include "zmdefs/apply.h"
#include "zmdefs/export.h"

namespace zelmir::e2e {

using nlohmann::json;

json DesignersTest::librarySystem() {
  return json::parse(R"({"name": "LIB", "description": "Lending library", "files": [
      {"name": "BOOK", "description": "Books", "fields": [
        {"name": "BOOKNO", "description": "Book number", "type": "NU", "width": 5, "decimals": 0},
        {"name": "TITLE", "description": "Title", "type": "AN", "width": 30},
        {"name": "AUTHOR", "description": "Author", "type": "AN", "width": 20},
        {"name": "MONTHS", "description": "Months", "type": "NU", "width": 3, "elements": 12}],
       "indexes": [{"number": 1, "construction": "~BOOKNO~", "duplicates": "U"}]}]})");
}

json DesignersTest::readmeScreen() {
  return json::parse(R"({"name": "BOOKSCR", "description": "Books", "file": "BOOK", "layout": [
      "", "   BOOKS", "", "   Number :  [BOOKNO]", "   Title  :  [TITLE                       ]",
      "   Author :  [AUTHOR            ]"]})");
}

json DesignersTest::readmeProgram() {
  return json::parse(R"({"name": "BOOKS", "type": 1, "prefix": "bk", "screens": [{"name": "BOOKSCR"}],
      "files": [{"name": "BOOK", "type": "U"}]})");
}

void DesignersTest::SetUp() {
  for (const Workspace* ws : {&ws_, &reference_}) ASSERT_EQ(apply({{"system", librarySystem()}}, *ws), "");
}

std::string DesignersTest::apply(const json& description, const Workspace& ws) const {
  const tools::ApplyResult r =
      tools::applyDescription(description, ws.path("data"), tools::findInstallDirectory(), '~');
  return r.status == 0 ? "" : std::to_string(r.status) + ": " + r.message;
}

std::string DesignersTest::exported(const Workspace& ws, std::vector<std::string>* notes) const {
  tools::ExportOptions options;
  options.directory = ws.path("data");
  options.system = "LIB";
  const tools::ExportResult r = tools::exportSystem(options);
  EXPECT_TRUE(r.ok) << r.error;
  if (notes) *notes = r.notes;
  else EXPECT_TRUE(r.notes.empty()) << ::testing::PrintToString(r.notes);
  return tools::exportText(r.description);
}

// The pick list of LIB's fields is in name order: AUTHOR, BOOKNO, MONTHS, TITLE.
std::string drawBookScreen() {
  return "\"BOOKSCR\" <Enter> \"Books\" <Enter> \"LIB\" <Enter> \"BOOK\" <Enter> "
         "<Down> <Right> <Right> <Right> \"BOOKS\" <Enter> <Enter> "
         "<Right> <Right> <Right> \"Number :\" <Right> <Right> <F3> <Down> <Enter> \"E\" <Enter> \"N\" <Enter> <Enter> "
         "<Right> <Right> <Right> \"Title  :\" <Right> <Right> <F3> <Down> <Down> <Down> <Enter> \"E\" <Enter> "
         "\"N\" <Enter> <Enter> "
         "<Right> <Right> <Right> \"Author :\" <Right> <Right> <F3> <Enter> \"E\" <Enter> \"N\" <Enter> "
         "<F10> ";
}

std::string defineBooksProgram() {
  return "\"BOOKS\" <Enter> \"1\" <Enter> \"bk\" <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> "
         "\"BOOKSCR\" <Enter> <Enter> <Enter> <Enter> "
         "\"BOOK\" <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> ";
}

const Screen& lastOf(const RunResult& r) { return r.screens.at(r.screens.size() - 1); }

bool shows(const RunResult& r, const std::string& text) {
  for (const Screen& s : r.screens)
    if (s.contains(text)) return true;
  return false;
}

}  // namespace zelmir::e2e
