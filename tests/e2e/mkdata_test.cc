// `zelmir mkdata` in a workspace: the database files of a system DICTMT
// defined, read back by DICTMT's own import of a database structure (the
// same field definitions come back), and the command's refusals as a user
// meets them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FieldRecord;
using dictionary::FileRecord;

// DEMO with CUST: a field of every kind, an array among them.
std::string demo() {
  return newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") +
         newField("NAME", "Name", "\"AN\" <Enter> \"20\" <Enter> \"N\" <Enter> \"N\" <Enter>") +
         newField("CODE", "Codes", "\"CA\" <Enter> \"4\" <Enter> \"N\" <Enter> \"Y\" <Enter> \"3\" <Enter>") +
         newField("AMOUNT", "Amount", "\"NU\" <Enter> \"9\" <Enter> \"2\" <Enter> \"N\" <Enter>") +
         newField("PHONE", "Phone", "\"NA\" <Enter> \"12\" <Enter> \"N\" <Enter> \"N\" <Enter>") +
         newField("BORN", "Born", "\"DA\" <Enter> \"N\" <Enter>") +
         newField("OK", "Good", "\"LG\" <Enter> \"N\" <Enter>") + newField("NOTES", "Notes", "\"MO\" <Enter>") +
         "<Esc> <Esc> <Esc> ";
}

class MkdataTest : public DictmtTest {
 protected:
  // Runs `zelmir mkdata ARGS` in the workspace; stdout to out.txt, stderr
  // to err.txt. Returns the exit status.
  int mkdata(const std::string& args) const {
    const std::string cmd = "cd '" + ws_.dir() + "' && '" + programPath("zelmir") + "' mkdata " + args +
                            " >out.txt 2>err.txt </dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The fields of a file in its field order.
  std::vector<FieldRecord> fieldsOf(const std::string& file) const {
    std::vector<FieldRecord> out;
    for (const std::string& key : keys()) {
      dictionary::MembershipRecord m;
      FieldRecord f;
      if (dictionary::decode(key, m) && m.file == file && field(m.field, file, f)) out.push_back(f);
    }
    return out;
  }
};

TEST_F(MkdataTest, DictmtsImportOfAWrittenDatabaseGivesBackTheFieldDefinitions) {
  ASSERT_EQ(run(demo()).status, 3);
  // DICTMT imports a database file from the data directory.
  ASSERT_EQ(mkdata("DEMO --directory data"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("out.txt"), "data/CUST.DBF: written, 9 fields, record length 73, with its memo file\n");
  RunResult r = run("\"DEMO\" <Enter> \"I\" <Enter> \"D\" <Enter> <Enter> \"CUST\" <Enter> \"BACK\" <Enter> "
                    "<Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;

  // Character types come back as "AN", the elements of an array as fields
  // of their own; everything else as it was defined.
  struct Expected {
    const char* name;
    const char* type;
    int width;
    int decimals;
  };
  const Expected expected[] = {{"AMOUNT", "NU", 9, 2}, {"BORN", "DA", 8, 0},  {"CODE1", "AN", 4, 0},
                               {"CODE2", "AN", 4, 0},  {"CODE3", "AN", 4, 0}, {"NAME", "AN", 20, 0},
                               {"NOTES", "MO", 10, 0}, {"OK", "LG", 1, 0},    {"PHONE", "AN", 12, 0}};
  const std::vector<FieldRecord> back = fieldsOf("BACK");
  ASSERT_EQ(back.size(), std::size(expected));
  for (size_t i = 0; i < back.size(); ++i) {
    EXPECT_EQ(back[i].name, expected[i].name);
    EXPECT_EQ(back[i].type, expected[i].type) << back[i].name;
    EXPECT_EQ(back[i].width, expected[i].width) << back[i].name;
    EXPECT_EQ(back[i].decimals, expected[i].decimals) << back[i].name;
    EXPECT_EQ(back[i].array, 'N') << back[i].name;
  }
  // Every defined field is there with its type family, width and decimals.
  for (const FieldRecord& f : fieldsOf("CUST")) {
    const bool character = f.type == "AN" || f.type == "NA" || f.type == "AO" || f.type == "CA";
    const int copies = f.array == 'Y' ? f.elements : 1;
    for (int e = 1; e <= copies; ++e) {
      const std::string name = f.array == 'Y' ? f.name + std::to_string(e) : f.name;
      FieldRecord b;
      ASSERT_TRUE(field(name, "BACK", b)) << name;
      EXPECT_EQ(b.type, character ? "AN" : f.type) << name;
      EXPECT_EQ(b.width, f.width) << name;
      EXPECT_EQ(b.decimals, f.decimals) << name;
    }
  }
  FileRecord cust, imported;
  ASSERT_TRUE(file("CUST", cust));
  ASSERT_TRUE(file("BACK", imported));
  EXPECT_EQ(imported.recordLength, cust.recordLength);
}

// Six runs at once, round after round, on files missing, up to date, or of
// another structure without records (--replace): every run ends 0, and
// after every round each file is there, byte for byte as one run writes it.
TEST_F(MkdataTest, SixRunsAtOnceNeverLoseOrTearAFile) {
  ASSERT_EQ(run(demo()).status, 3);
  ASSERT_EQ(mkdata("DEMO"), 0) << ws_.read("err.txt");
  const std::string reference = ws_.read("CUST.DBF"), memo = ws_.read("CUST.DBT");
  std::string otherStructure = reference;
  otherStructure[32 + 16] = static_cast<char>(otherStructure[32 + 16] + 1);  // the first field one wider
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int mode = round % 3;
    if (mode == 0) {
      std::filesystem::remove(ws_.path("CUST.DBF"));
      std::filesystem::remove(ws_.path("CUST.DBT"));
    }
    if (mode == 2) ws_.write("CUST.DBF", otherStructure);
    const std::string args = mode == 2 ? "DEMO --replace" : "DEMO";
    std::string cmd = "cd '" + ws_.dir() + "' && for i in 1 2 3 4 5 6; do ('" + programPath("zelmir") + "' mkdata " +
                      args + " >out$i.txt 2>err$i.txt </dev/null; echo $? >status$i.txt) & done; wait";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (int i = 1; i <= 6; ++i) {
      const std::string n = std::to_string(i);
      EXPECT_EQ(ws_.read("status" + n + ".txt"), "0\n") << ws_.read("err" + n + ".txt");
    }
    ASSERT_TRUE(ws_.exists("CUST.DBF"));
    EXPECT_TRUE(ws_.read("CUST.DBF") == reference);
    EXPECT_TRUE(ws_.read("CUST.DBT") == memo);
    for (const auto& entry : std::filesystem::directory_iterator(ws_.dir()))
      EXPECT_FALSE(entry.path().string().ends_with(".new")) << entry.path();
  }
}

TEST_F(MkdataTest, TheCommandNamesWhatItLeavesAndSaysSoInItsStatus) {
  ASSERT_EQ(run(demo()).status, 3);
  ASSERT_EQ(mkdata("DEMO"), 0) << ws_.read("err.txt");
  const std::string written = ws_.read("CUST.DBF");
  ASSERT_EQ(mkdata("DEMO CUST"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("out.txt"), "CUST.DBF: up to date\n");

  // A record in the file, and a field of the definition widened.
  std::string withRecord = written;
  withRecord[4] = '\x01';
  withRecord.insert(withRecord.size() - 1, std::string(73, ' '));
  ws_.write("CUST.DBF", withRecord);
  ASSERT_EQ(run(openSystem("DEMO") + "\"CUST\" <Enter> <Enter> \"PHONE\" <Enter> <Enter> <Enter> <Enter> "
                "\"14\" <Enter> <Enter> <Enter> <Enter> <Esc> <Esc> <Esc>")
                .status,
            3);
  FieldRecord phone;
  ASSERT_TRUE(field("PHONE", "CUST", phone));
  ASSERT_EQ(phone.width, 14);
  for (const char* args : {"DEMO", "DEMO --replace", "demo cust --replace"}) {
    EXPECT_EQ(mkdata(args), 1) << args;
    EXPECT_EQ(ws_.read("err.txt"),
              "zelmir: CUST.DBF: holds 1 record in another structure (PHONE C 12 -> C 14); left as it is "
              "(--migrate carries them into the new structure)\n"
              "zelmir: 1 of 1 database files left undone\n")
        << args;
    EXPECT_EQ(ws_.read("CUST.DBF"), withRecord) << args;
  }
  // --allow-loss belongs to --migrate.
  EXPECT_EQ(mkdata("DEMO --allow-loss"), 1);
  EXPECT_EQ(ws_.read("err.txt").rfind("zelmir: usage: zelmir mkdata SYSTEM", 0), 0u);
  // --migrate carries the record into the new structure, the old file beside.
  EXPECT_EQ(mkdata("DEMO --migrate"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("out.txt"),
            "CUST.DBF: migrated, 1 record (PHONE C 12 -> C 14); the old file is CUST.DBF.OLD\n");
  EXPECT_EQ(ws_.read("CUST.DBF.OLD"), withRecord);
  ws_.write("CUST.DBF", withRecord);
  // Without its record it is replaced, and only on request.
  ws_.write("CUST.DBF", written);
  EXPECT_EQ(mkdata("DEMO"), 1);
  EXPECT_EQ(ws_.read("CUST.DBF"), written);
  EXPECT_EQ(mkdata("DEMO --replace"), 0) << ws_.read("err.txt");
  EXPECT_EQ(ws_.read("out.txt"), "CUST.DBF: replaced, 9 fields, record length 75\n");

  EXPECT_EQ(mkdata("DEMO NOSUCH"), 1);
  EXPECT_EQ(ws_.read("err.txt"), "zelmir: NOSUCH: not a file of the system\n");
  EXPECT_EQ(mkdata("NONE"), 1);
  EXPECT_EQ(ws_.read("err.txt"), "zelmir: data/NONE.ZM: no such system file\n");
  EXPECT_EQ(mkdata("--force DEMO"), 1);
  EXPECT_EQ(ws_.read("err.txt").rfind("zelmir: usage: zelmir mkdata SYSTEM", 0), 0u);
  std::filesystem::create_directory(ws_.path("app"));
  EXPECT_EQ(mkdata("DEMO --directory app"), 0) << ws_.read("err.txt");
  EXPECT_TRUE(ws_.exists("app/CUST.DBF"));
  EXPECT_TRUE(ws_.exists("app/CUST.DBT"));
}

}  // namespace
}  // namespace zelmir::e2e
