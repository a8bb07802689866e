// A database in another structure migrated into the dictionary's: the
// conversions a value survives and those that lose it (a table over the
// planner), and the whole step on a file an independent dBASE library
// wrote (python3-dbf under /usr/bin/python3): records, deletion marks and
// memo texts carried, the old file kept beside, index files removed, a
// loss refused with its list and the file left as it was.
#include "builder/database_migration.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "builder/database_files.h"
#include "dictionary/system_file.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::builder {
namespace {

using dictionary::DbfField;
using dictionary::FieldRecord;
using dictionary::FileRecord;

constexpr const char* kPython = "/usr/bin/python3";

// A database of one field holding one record of `value`.
std::string oneRecord(const DbfField& field, const std::string& value, char mark = ' ') {
  std::string bytes = dictionary::dbfEmptyFile({field}, {2026, 12, 24});
  bytes.pop_back();
  bytes[4] = '\x01';
  return bytes + mark + value + std::string(static_cast<size_t>(field.width) - value.size(), ' ') + '\x1a';
}

// The record part of a planned file: what follows its header, less the
// end-of-file mark.
std::string recordsOf(const MigrationPlan& plan, size_t fields) {
  return plan.bytes.substr(32 + 32 * fields + 1, plan.bytes.size() - (32 + 32 * fields + 1) - 1);
}

TEST(MigrationPlanTest, AValueIsCarriedWhereItStaysTheSameValueAndListedWhereItWouldBeLost) {
  struct Type {
    char letter;
    int width;
    int decimals;
    DbfField field() const { return {"F", letter, width, decimals}; }
  };
  struct Case {
    Type from;
    const char* value;
    Type to;
    const char* carried;  // the new field's bytes when carried
    const char* loss;     // else the listed loss after "record 1: F "
  };
  const Case cases[] = {
      {{'C', 5, 0}, "Smith", {'C', 8, 0}, "Smith   ", ""},
      {{'C', 8, 0}, "Smith", {'C', 5, 0}, "Smith", ""},
      {{'C', 8, 0}, "Smithson", {'C', 5, 0}, "", "\"Smithson\" is longer than 5 characters"},
      {{'C', 6, 0}, "  ab", {'C', 4, 0}, "  ab", ""},
      {{'N', 5, 0}, "  101", {'N', 8, 2}, "  101.00", ""},
      {{'N', 8, 2}, " -12.50", {'N', 5, 1}, "-12.5", ""},
      {{'N', 8, 2}, "   12.25", {'N', 5, 1}, "", "\"12.25\" does not fit in N 5.1"},
      {{'N', 6, 0}, "123456", {'N', 4, 0}, "", "\"123456\" does not fit in N 4"},
      {{'N', 5, 0}, "  101", {'C', 4, 0}, "101 ", ""},
      {{'C', 6, 0}, " 42", {'N', 4, 0}, "  42", ""},
      {{'C', 6, 0}, "4x2", {'N', 4, 0}, "", "\"4x2\" is no number"},
      {{'D', 8, 0}, "20261224", {'C', 10, 0}, "20261224  ", ""},
      {{'C', 8, 0}, "20261224", {'D', 8, 0}, "20261224", ""},
      {{'C', 8, 0}, "20260230", {'D', 8, 0}, "", "\"20260230\" is no date (YYYYMMDD)"},
      {{'L', 1, 0}, "T", {'C', 1, 0}, "T", ""},
      {{'C', 3, 0}, "y", {'L', 1, 0}, "Y", ""},
      {{'C', 3, 0}, "yes", {'L', 1, 0}, "", "\"yes\" is no logical value"},
      {{'M', 10, 0}, "         3", {'M', 10, 0}, "         3", ""},
      {{'M', 10, 0}, "         3", {'C', 10, 0}, "", "\"3\" cannot become C 10 (it is M 10)"},
      {{'N', 8, 0}, "20261224", {'D', 8, 0}, "", "\"20261224\" cannot become D 8 (it is N 8)"},
      // A blank value is carried into any type, as blanks.
      {{'C', 4, 0}, "", {'N', 3, 0}, "   ", ""},
      {{'N', 4, 0}, "", {'D', 8, 0}, "        ", ""},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(1, c.from.letter) + " '" + c.value + "' -> " + c.to.letter;
    MigrationPlan plan;
    ASSERT_EQ(planMigration(oneRecord(c.from.field(), c.value), {c.to.field()}, {2026, 12, 24}, plan), "") << what;
    EXPECT_EQ(plan.records, 1) << what;
    if (std::string(c.loss).empty()) {
      EXPECT_TRUE(plan.losses.empty()) << what << ": " << (plan.losses.empty() ? "" : plan.losses[0]);
      EXPECT_EQ(recordsOf(plan, 1), std::string(" ") + c.carried) << what;
    } else {
      ASSERT_EQ(plan.losses.size(), 1u) << what;
      EXPECT_EQ(plan.losses[0], std::string("record 1: F ") + c.loss) << what;
    }
  }
}

TEST(MigrationPlanTest, FieldsAreMatchedByNameAndARemovedFieldThatHoldsAValueIsALoss) {
  // Old: NAME C 6, FAX C 4, NOTES M 10; three records, the second deleted.
  const std::vector<DbfField> old = {{"NAME", 'C', 6, 0}, {"FAX", 'C', 4, 0}, {"NOTES", 'M', 10, 0}};
  std::string bytes = dictionary::dbfEmptyFile(old, {2026, 1, 1});
  bytes.pop_back();
  bytes[4] = '\x03';
  bytes += " Smith     " + std::string(10, ' ');
  bytes += "*Jones 1234         1";
  bytes += " Brown     0000000000";
  bytes += '\x1a';
  // New: EMAIL added before NAME (order by the dictionary), FAX and NOTES gone.
  const std::vector<DbfField> now = {{"EMAIL", 'C', 3, 0}, {"name", 'C', 6, 0}};
  MigrationPlan plan;
  ASSERT_EQ(planMigration(bytes, now, {2026, 12, 24}, plan), "");
  EXPECT_EQ(plan.changes, (std::vector<std::string>{"EMAIL added", "FAX removed", "NOTES removed"}));
  EXPECT_EQ(plan.losses, (std::vector<std::string>{"record 2: FAX \"1234\" and is no longer a field",
                                                   "record 2: NOTES holds a memo text and is no longer a field"}));
  EXPECT_EQ(recordsOf(plan, 2), "    Smith " "*   Jones " "    Brown ");
  EXPECT_EQ(plan.bytes[0], '\x03');  // no memo any more
  EXPECT_EQ(plan.bytes[4], '\x03');  // three records counted
  EXPECT_EQ(plan.bytes.back(), '\x1a');

  // Bytes after the counted records (a crash's leftovers) are not carried
  // silently either.
  bytes.insert(bytes.size() - 1, " Green     ");
  ASSERT_EQ(planMigration(bytes, now, {2026, 12, 24}, plan), "");
  EXPECT_EQ(plan.losses.back(), "12 bytes after the 3 records its header counts");
}

TEST(MigrationPlanTest, AFileThatIsNoWholeDatabaseIsNotPlanned) {
  std::string bytes = oneRecord({"F", 'C', 4, 0}, "abcd");
  MigrationPlan plan;
  EXPECT_EQ(planMigration("short", {{"F", 'C', 4, 0}}, {2026, 1, 1}, plan), "too short for a header");
  bytes[4] = '\x05';  // five records counted, one there
  EXPECT_EQ(planMigration(bytes, {{"F", 'C', 4, 0}}, {2026, 1, 1}, plan),
            "it holds fewer records than its header counts");
  bytes[4] = '\x01';
  bytes[10] = '\x09';  // a record length its fields do not make
  EXPECT_EQ(planMigration(bytes, {{"F", 'C', 4, 0}}, {2026, 1, 1}, plan),
            "its fields do not add up to its record length");
}

bool pythonDbf() {
  return std::system((std::string(kPython) + " -c 'import dbf' >/dev/null 2>&1").c_str()) == 0;
}

FieldRecord field(const std::string& name, const std::string& type, int width, int decimals = 0) {
  FieldRecord f;
  f.name = name;
  f.file = "CUST";
  f.description = name;
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  f.array = 'N';
  return f;
}

// DEMO's CUST in the dictionary: CUSTNO N 6, CNAME C 20, CREDIT N 9.2,
// SINCE D, NOTES M, EMAIL C 30 (the field added); the file on disk was
// written by python3-dbf before EMAIL was added, with CNAME C 10.
class MigrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pythonDbf()) GTEST_SKIP() << "python3-dbf is not installed under /usr/bin/python3: skipped";
    writeSystem(20);
    python("t = dbf.Table('CUST.DBF', 'CUSTNO N(6,0); CNAME C(10); CREDIT N(9,2); SINCE D; NOTES M', "
           "dbf_type='db3')\nt.open(dbf.READ_WRITE)\n"
           "import datetime\n"
           "t.append({'custno': 101, 'cname': 'Smith', 'credit': 2500.5, 'since': datetime.date(2026, 3, 1), "
           "'notes': 'Pays late'})\n"
           "t.append({'custno': 102, 'cname': 'Jones'})\n"
           "t.append({'custno': 103, 'cname': 'Brownfield', 'notes': 'Second memo'})\n"
           "dbf.delete(t[1])\nt.close()\n");
    std::ofstream(path("CUST1.NTX")) << "an index of the old records";
    options.systemFile = dir.file("DEMO.ZM");
    options.directory = dir.path().string();
    options.updated = {2026, 12, 24};
    options.migrate = true;
  }
  void TearDown() override { orla::closeAllChannels(); }

  void writeSystem(int nameWidth) {
    std::remove(dir.file("DEMO.ZM").c_str());
    dictionary::SystemFile system(1);
    ASSERT_TRUE(system.create(dir.file("DEMO.ZM")));
    system.writeHeader(nullptr, dictionary::SystemHeader{"Demo", ""});
    system.writeFile(nullptr, FileRecord{"CUST", "Customers", 1, 83, '\0', ""});
    for (const FieldRecord& f : {field("CUSTNO", "NU", 6), field("CNAME", "AN", nameWidth), field("CREDIT", "NU", 9, 2),
                                 field("SINCE", "DA", 8), field("NOTES", "MO", 10), field("EMAIL", "AN", 30)})
      system.writeField(nullptr, f);
    system.close();
  }
  std::string path(const std::string& name) const { return dir.file(name); }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::ifstream(path(name)).good(); }
  std::string python(const std::string& script) const {
    std::ofstream(path("script.py")) << "import dbf, sys\n" << script;
    const std::string command = "cd '" + dir.path().string() + "' && " + kPython + " script.py >out.txt 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = read("out.txt");
    EXPECT_EQ(status, 0) << out;
    return out;
  }
  // Every record as python3-dbf reads it: deleted or not, then each field.
  std::string records() const {
    return python("t = dbf.Table('CUST.DBF')\nt.open()\nprint(' '.join(n.upper() for n in t.field_names))\n"
                  "for r in t:\n"
                  "    print(dbf.is_deleted(r), *[repr(r[n].strip() if isinstance(r[n], str) else r[n]) "
                  "for n in t.field_names])\n");
  }
  DatabaseOutcome make() {
    std::vector<DatabaseOutcome> outcomes;
    EXPECT_EQ(makeDatabaseFiles(options, outcomes), "");
    EXPECT_EQ(outcomes.size(), 1u);
    return outcomes.empty() ? DatabaseOutcome{} : outcomes[0];
  }

  orla::testing::TestDir dir;
  DatabaseFilesOptions options;
};

TEST_F(MigrationTest, EveryRecordIsCarriedByNameWithItsMarkAndMemoAndTheOldFileStaysBeside) {
  const std::string before = read("CUST.DBF");
  const std::string memo = read("CUST.DBT");
  const DatabaseOutcome o = make();
  EXPECT_EQ(o.action, DatabaseAction::kMigrated) << o.message;
  EXPECT_EQ(o.message, path("CUST.DBF") + ": migrated, 3 records (CNAME C 10 -> C 20, EMAIL added); the old file is " +
                           path("CUST.DBF") + ".OLD");
  EXPECT_TRUE(o.losses.empty());
  EXPECT_EQ(records(),
            "CNAME CREDIT CUSTNO EMAIL NOTES SINCE\n"
            "False 'Smith' 2500.5 101 '' 'Pays late' datetime.date(2026, 3, 1)\n"
            "True 'Jones' None 102 '' '' None\n"
            "False 'Brownfield' None 103 '' 'Second memo' None\n");
  // The old file whole beside, its memo file copied; the memo file itself
  // unchanged (the new file shares it); the stale index gone; nothing new
  // left beside.
  EXPECT_EQ(read("CUST.DBF.OLD"), before);
  EXPECT_EQ(read("CUST.DBT.OLD"), memo);
  EXPECT_EQ(read("CUST.DBT"), memo);
  EXPECT_FALSE(exists("CUST1.NTX"));
  EXPECT_FALSE(exists("CUST.DBF.new"));
  EXPECT_FALSE(exists("CUST.DBF.OLD.new"));
  // The independent library writes into the migrated file.
  EXPECT_EQ(python("t = dbf.Table('CUST.DBF')\nt.open(dbf.READ_WRITE)\n"
                   "with t[0] as r: r.email = 'smith@example.org'\nt.close()\n"
                   "t = dbf.Table('CUST.DBF')\nt.open()\nprint(t[0].email.strip(), t[0].notes)\n"),
            "smith@example.org Pays late\n");
  // Run again: up to date.
  EXPECT_EQ(make().action, DatabaseAction::kUpToDate);
}

TEST_F(MigrationTest, ALossIsRefusedWithItsListAndNothingChangesUnlessTheUserAllowsIt) {
  writeSystem(5);  // CNAME narrower than Brownfield
  const std::string before = read("CUST.DBF");
  options.migrate = false;
  DatabaseOutcome o = make();
  EXPECT_EQ(o.action, DatabaseAction::kKept);
  EXPECT_EQ(o.message, path("CUST.DBF") +
                           ": holds 3 records in another structure (CNAME C 10 -> C 5, EMAIL added); left as it is "
                           "(--migrate carries them into the new structure)");
  options.migrate = true;
  o = make();
  EXPECT_EQ(o.action, DatabaseAction::kRefused);
  EXPECT_EQ(o.message, path("CUST.DBF") + ": migrating would lose 1 value; left as it is (--allow-loss migrates it "
                                          "all the same)");
  EXPECT_EQ(o.losses, std::vector<std::string>{"record 3: CNAME \"Brownfield\" is longer than 5 characters"});
  EXPECT_EQ(read("CUST.DBF"), before);
  EXPECT_FALSE(exists("CUST.DBF.OLD"));
  EXPECT_TRUE(exists("CUST1.NTX"));

  // What a run would do, with nothing written.
  options.planOnly = true;
  options.allowLoss = true;
  o = make();
  EXPECT_EQ(o.action, DatabaseAction::kMigrated);
  EXPECT_TRUE(o.planned);
  EXPECT_EQ(o.losses.size(), 1u);
  EXPECT_EQ(read("CUST.DBF"), before);
  EXPECT_FALSE(exists("CUST.DBF.OLD"));

  options.planOnly = false;
  o = make();
  EXPECT_EQ(o.action, DatabaseAction::kMigrated);
  EXPECT_EQ(o.message, path("CUST.DBF") + ": migrated, 3 records (CNAME C 10 -> C 5, EMAIL added); the old file is " +
                           path("CUST.DBF") + ".OLD; 1 value lost");
  EXPECT_EQ(read("CUST.DBF.OLD"), before);
  EXPECT_EQ(python("t = dbf.Table('CUST.DBF')\nt.open()\nprint([r.cname.strip() for r in t])\n"),
            "['Smith', 'Jones', '']\n");
}

TEST_F(MigrationTest, AFileARunningProgramHasOpenIsNotMigrated) {
  const std::string before = read("CUST.DBF");
  const int fd = ::open(path("CUST.DBF").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  DatabaseOutcome o = make();
  EXPECT_EQ(o.action, DatabaseAction::kFailed);
  EXPECT_EQ(o.message, path("CUST.DBF") + " is in use by another program");
  EXPECT_EQ(read("CUST.DBF"), before);
  EXPECT_TRUE(exists("CUST1.NTX"));
  ::close(fd);
  EXPECT_EQ(make().action, DatabaseAction::kMigrated);
}

}  // namespace
}  // namespace zelmir::builder
