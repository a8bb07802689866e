// MKDATA, the menu's option I, driven through key scripts: the sample's
// files made from the menu and back to it; up to date the second time;
// records in another structure shown with what migrating would lose, left
// as they are on "Make", migrated on "Allow"; a system another session
// holds is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "console/file_hold.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";

bool pythonDbf() {
  return std::system((std::string(kPython) + " -c 'import dbf' >/dev/null 2>&1").c_str()) == 0;
}

class MkdataProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zmdefs(ZELMIR_SAMPLE_FILE), 0) << ws_.read(".zmdefs-err"); }

  int zmdefs(const std::string& description) const {
    const std::string command = "cd '" + ws_.dir() + "' && '" + programPath("zmdefs") + "' '" + description +
                                "' data --install . >/dev/null 2>.zmdefs-err";
    return std::system(command.c_str());
  }
  RunResult mkdata(const std::string& keys) const { return ws_.run(programPath("mkdata"), keys); }
  // The screen of the last snap that shows text.
  static const Screen* shown(const RunResult& r, const std::string& text) {
    const Screen* found = nullptr;
    for (const Screen& s : r.screens)
      if (s.contains(text)) found = &s;
    return found;
  }
  // A line of the list window (columns 3 to 78), without trailing blanks.
  static std::string line(const Screen& s, int row) {
    std::string text = s.text(row, 3, 76);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Runs a python3-dbf script in the workspace.
  void python(const std::string& script) const {
    ws_.write("script.py", "import dbf, datetime\n" + script);
    const std::string command = "cd '" + ws_.dir() + "' && " + kPython + " script.py >py.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ws_.read("py.txt");
  }

  Workspace ws_;
};

TEST_F(MkdataProgramTest, TheMenusOptionIMakesTheSampleFilesAndEndsInTheMenu) {
  // From the menu: I starts MKDATA; SHOP, the plan, M; ESC back to the menu.
  const RunResult r = ws_.run(programPath("zelmir"), "\"i\" \"SHOP\" <Enter> <snap> \"M\" <Enter> <snap> <wait 5> <Esc> <snap> \"x\"");
  ASSERT_EQ(r.status, 0) << r.err;
  const Screen* plan = shown(r, "Make the files, or Quit (M/Q)");
  ASSERT_NE(plan, nullptr) << r.dump;
  EXPECT_NE(plan->row(3).find("CREATE DATABASE STRUCTURE"), std::string::npos);
  EXPECT_EQ(plan->text(5, 37, 25), "SHOP                     ");
  EXPECT_EQ(plan->text(6, 37, 25), "Customer and order system");
  EXPECT_EQ(plan->text(9, 3, 28), "AREA      new: to be written");
  EXPECT_EQ(plan->text(10, 3, 28), "CUST      new: to be written");
  EXPECT_EQ(plan->text(12, 3, 28), "ORDERS    new: to be written");
  const Screen* done = shown(r, "The database files are made");
  ASSERT_NE(done, nullptr) << r.dump;
  EXPECT_EQ(done->text(10, 3, 62), "CUST      written, 10 fields, record length 104, with its memo");
  for (const char* file : {"AREA.DBF", "CUST.DBF", "CUST.DBT", "ITEM.DBF", "ORDERS.DBF"})
    EXPECT_TRUE(ws_.exists(file)) << file;
  ASSERT_FALSE(r.screens.empty());
  EXPECT_TRUE(r.screens.back().contains("I. Create Database Structure")) << "not back in the menu";
  EXPECT_TRUE(ws_.exists("ZELMIR1.BAT"));

  // Again: nothing to do.
  const RunResult again = mkdata("\"SHOP\" <Enter> <snap> <Esc>");
  ASSERT_NE(shown(again, "Every database file is up to date"), nullptr) << again.dump;
  EXPECT_NE(shown(again, "CUST      up to date"), nullptr) << again.dump;
}

TEST_F(MkdataProgramTest, RecordsInAnotherStructureAreMigratedAndALossOnlyWhenAllowed) {
  if (!pythonDbf()) GTEST_SKIP() << "python3-dbf is not installed under /usr/bin/python3: skipped";
  ASSERT_EQ(mkdata("\"SHOP\" <Enter> \"M\" <Enter> <wait 5> <Esc>").status, 3);
  python("t = dbf.Table('CUST.DBF'); t.open(dbf.READ_WRITE)\n"
         "t.append({'custno': 101, 'cname': 'Smith', 'city': 'Leeds', 'notes': 'Pays late'})\n"
         "t.append({'custno': 102, 'cname': 'Jones', 'city': 'York'})\nt.close()\n");
  // EMAIL added to CUST, CITY narrowed below the stored cities.
  python("import json\nd = json.load(open('" + std::string(ZELMIR_SAMPLE_FILE) + "'))\n"
         "f = next(x for x in d['system']['files'] if x['name'] == 'CUST')['fields']\n"
         "f.append({'name': 'EMAIL', 'description': 'Mail address', 'type': 'AN', 'width': 30})\n"
         "next(x for x in f if x['name'] == 'CITY')['width'] = 3\n"
         "json.dump(d, open('changed.json', 'w'))\n");
  ASSERT_EQ(zmdefs(ws_.path("changed.json")), 0) << ws_.read(".zmdefs-err");
  const std::string before = ws_.read("CUST.DBF");

  // Shown with its losses; "Make" leaves it as it is.
  RunResult r = mkdata("\"SHOP\" <Enter> <snap> \"M\" <Enter> <snap> <wait 5> <Esc>");
  const Screen* plan = shown(r, "Make the files, Allow the losses listed too, or Quit (M/A/Q)");
  ASSERT_NE(plan, nullptr) << r.dump;
  EXPECT_EQ(line(*plan, 10), "CUST      2 records in another structure (CITY C 20 -> C 3, EMAIL added): to");
  EXPECT_EQ(line(*plan, 11), "          be migrated; migrating loses 2 values:");
  EXPECT_EQ(line(*plan, 12), "            record 1: CITY \"Leeds\" is longer than 3 characters");
  EXPECT_EQ(line(*plan, 13), "            record 2: CITY \"York\" is longer than 3 characters");
  EXPECT_EQ(line(*plan, 14), "ITEM      up to date");
  const Screen* left = shown(r, "1 of 4 database files left undone");
  ASSERT_NE(left, nullptr) << r.dump;
  EXPECT_EQ(left->text(10, 3, 40), "CUST      migrating would lose 2 values;");
  EXPECT_EQ(ws_.read("CUST.DBF"), before);
  EXPECT_FALSE(ws_.exists("CUST.DBF.OLD"));

  // "Allow": migrated, the old file beside.
  r = mkdata("\"SHOP\" <Enter> \"A\" <Enter> <snap> <wait 5> <Esc>");
  const Screen* done = shown(r, "The database files are made");
  ASSERT_NE(done, nullptr) << r.dump;
  EXPECT_EQ(line(*done, 10), "CUST      migrated, 2 records (CITY C 20 -> C 3, EMAIL added); the old file");
  EXPECT_EQ(line(*done, 11), "          is CUST.DBF.OLD; 2 values lost");
  EXPECT_EQ(line(*done, 12), "            record 1: CITY \"Leeds\" is longer than 3 characters");
  EXPECT_EQ(ws_.read("CUST.DBF.OLD"), before);
  python("t = dbf.Table('CUST.DBF'); t.open()\n"
         "assert [(r.custno, r.cname.strip(), r.city.strip(), r.notes) for r in t] == "
         "[(101, 'Smith', '', 'Pays late'), (102, 'Jones', '', '')], [tuple(r) for r in t]\n"
         "assert 'email' in t.field_names\n");
}

TEST_F(MkdataProgramTest, ASystemAnotherSessionHoldsIsRefused) {
  console::FileHold other;
  ASSERT_TRUE(other.take(ws_.path("data/SHOP.ZM")));
  RunResult r = mkdata("\"SHOP\" <Enter> <snap> <Esc>");
  EXPECT_NE(shown(r, "System is in use by another program"), nullptr) << r.dump;
  EXPECT_FALSE(ws_.exists("CUST.DBF"));
  other.release();
  r = mkdata("\"SHOP\" <Enter> \"M\" <Enter> <wait 5> <Esc>");
  EXPECT_TRUE(ws_.exists("CUST.DBF"));
  // A name that is no system; the pick list of systems.
  r = mkdata("\"NOSUCH\" <Enter> <snap> <F3> <snap> <Esc> <Esc>");
  EXPECT_NE(shown(r, "System file not found"), nullptr) << r.dump;
  const Screen* list = shown(r, "Customer and order system");
  ASSERT_NE(list, nullptr) << r.dump;
  EXPECT_NE(list->row(5).find("SHOP"), std::string::npos) << list->row(5);
}

}  // namespace
}  // namespace zelmir::e2e
