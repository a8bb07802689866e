// The database files step on a small system: the files it writes read back
// by an independent dBASE library (python3-dbf under /usr/bin/python3), and
// every way an existing file is kept, refused or replaced.
#include "builder/database_files.h"
#include "builder/harbour_toolchain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "dictionary/system_file.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::builder {
namespace {

using dictionary::FieldRecord;
using dictionary::FileRecord;

constexpr const char* kPython = "/usr/bin/python3";

FieldRecord field(const std::string& file, const std::string& name, const std::string& type, int width,
                  int decimals = 0, int elements = 0) {
  FieldRecord f;
  f.name = name;
  f.file = file;
  f.description = name;
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  f.array = elements > 0 ? 'Y' : 'N';
  f.elements = elements;
  return f;
}

bool pythonDbf() {
  return std::system((std::string(kPython) + " -c 'import dbf' >/dev/null 2>&1").c_str()) == 0;
}

// DEMO: CUST with a field of every type (and an array), ORDERS, TMPFLD with
// a field of its own, and a file of another type.
class DatabaseFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dictionary::SystemFile system(1);
    ASSERT_TRUE(system.create(dir.file("DEMO.ZM")));
    system.writeHeader(nullptr, dictionary::SystemHeader{"Demo", ""});
    system.writeFile(nullptr, FileRecord{"TMPFLD", "Temporary Fields", 1, 0, '\0', ""});
    system.writeFile(nullptr, FileRecord{"CUST", "Customers", 1, 83, '\0', ""});
    system.writeFile(nullptr, FileRecord{"ORDERS", "Orders", 1, 14, '\0', ""});
    system.writeFile(nullptr, FileRecord{"OTHER", "Not dBASE", 6, 10, 'x', ""});
    for (const FieldRecord& f :
         {field("CUST", "NAME", "AN", 20), field("CUST", "PHONE", "NA", 12), field("CUST", "CITY", "AO", 15),
          field("CUST", "AREA", "CA", 3), field("CUST", "CREDIT", "NU", 9, 2), field("CUST", "SINCE", "DA", 8),
          field("CUST", "ACTIVE", "LG", 1), field("CUST", "NOTES", "MO", 10), field("CUST", "CODE", "CA", 4, 0, 3),
          field("ORDERS", "ORDNO", "NU", 8), field("ORDERS", "ODATE", "DA", 8), field("TMPFLD", "WORK", "NU", 5),
          field("OTHER", "THING", "AN", 10)})
      system.writeField(nullptr, f);
    system.close();
    options.systemFile = dir.file("DEMO.ZM");
    options.directory = dir.path().string();
    options.updated = {2026, 12, 24};
  }
  void TearDown() override { orla::closeAllChannels(); }

  std::string path(const std::string& name) const { return dir.file(name); }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::ifstream(path(name)).good(); }

  std::vector<DatabaseOutcome> make() {
    std::vector<DatabaseOutcome> outcomes;
    EXPECT_EQ(makeDatabaseFiles(options, outcomes), "");
    return outcomes;
  }

  // A python3-dbf script run in the test directory; its standard output.
  std::string python(const std::string& script) const {
    std::ofstream(path("script.py")) << "import dbf, sys\n" << script;
    const std::string command = "cd '" + dir.path().string() + "' && " + kPython + " script.py >out.txt 2>&1";
    const int status = std::system(command.c_str());
    const std::string out = read("out.txt");
    EXPECT_EQ(status, 0) << out;
    return out;
  }
  // The structure and record count of a .DBF as python3-dbf reads it.
  std::string structure(const std::string& name) const {
    return python("t = dbf.Table('" + name + "')\nt.open()\n"
                  "for n in t.field_names:\n"
                  "    i = t.field_info(n)\n"
                  "    print(n.upper(), chr(i[0]), i[1], i[2])\n"
                  "print(len(t), 'records', t.last_update)\n");
  }
  // A .DBF of python3-dbf's own, with `records` records.
  void writeOwn(const std::string& name, const std::string& fields, int records) const {
    python("t = dbf.Table('" + name + "', '" + fields + "', dbf_type='db3')\nt.open(dbf.READ_WRITE)\n" +
           "for i in range(" + std::to_string(records) + "):\n    t.append()\nt.close()\n");
  }

  orla::testing::TestDir dir;
  DatabaseFilesOptions options;
};

TEST_F(DatabaseFilesTest, EveryDatabaseFileIsWrittenAsAnIndependentReaderSeesIt) {
  if (!pythonDbf()) GTEST_SKIP() << "python3-dbf is not installed under /usr/bin/python3: skipped";
  const auto outcomes = make();
  ASSERT_EQ(outcomes.size(), 2u);  // not TMPFLD, not the file of type 6
  EXPECT_EQ(outcomes[0].file, "CUST");
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kWritten);
  EXPECT_EQ(outcomes[0].message, path("CUST.DBF") + ": written, 11 fields, record length 91, with its memo file");
  EXPECT_EQ(outcomes[1].action, DatabaseAction::kWritten);
  EXPECT_FALSE(exists("TMPFLD.DBF"));
  EXPECT_FALSE(exists("OTHER.DBF"));
  // The fields in the system's order (by name); the array as CODE1 to CODE3.
  EXPECT_EQ(structure("CUST.DBF"),
            "ACTIVE L 1 0\nAREA C 3 0\nCITY C 15 0\nCODE1 C 4 0\nCODE2 C 4 0\nCODE3 C 4 0\n"
            "CREDIT N 9 2\nNAME C 20 0\nNOTES M 10 0\nPHONE C 12 0\nSINCE D 8 0\n0 records 2026-12-24\n");
  EXPECT_EQ(structure("ORDERS.DBF"), "ODATE D 8 0\nORDNO N 8 0\n0 records 2026-12-24\n");
  EXPECT_EQ(read("CUST.DBT").size(), 512u);
  EXPECT_FALSE(exists("ORDERS.DBT"));
  // Records the independent library adds, memo and all, stand in the files.
  EXPECT_EQ(python("t = dbf.Table('CUST.DBF')\nt.open(dbf.READ_WRITE)\n"
                   "t.append({'name': 'Smith', 'notes': 'a long note', 'credit': 12.5})\nt.close()\n"
                   "t = dbf.Table('CUST.DBF')\nt.open()\nr = t[0]\n"
                   "print(r.name.strip(), r.notes, r.credit)\n"),
            "Smith a long note 12.5\n");
  // Nothing is left beside the files.
  EXPECT_FALSE(exists("CUST.DBF.new"));
  EXPECT_FALSE(exists("CUST.DBT.new"));
}

TEST_F(DatabaseFilesTest, AnExistingFileIsKeptRefusedOrReplacedAsItsContentsAllow) {
  if (!pythonDbf()) GTEST_SKIP() << "python3-dbf is not installed under /usr/bin/python3: skipped";
  options.files = {"ORDERS"};
  struct Case {
    const char* what;
    std::string fields;  // python3-dbf's, "" for bytes that are no database
    int records;
    bool replace;
    DatabaseAction action;
    const char* message;  // after the path
  };
  const Case cases[] = {
      {"the same fields and records", "ODATE D; ORDNO N(8,0)", 2, false, DatabaseAction::kUpToDate, ": up to date"},
      {"the same fields, replace", "ODATE D; ORDNO N(8,0)", 2, true, DatabaseAction::kUpToDate, ": up to date"},
      {"another structure with records", "ORDNO N(6,0)", 3, false, DatabaseAction::kKept,
       ": holds 3 records in another structure (ODATE added, ORDNO N 6 -> N 8); left as it is "
       "(--migrate carries them into the new structure)"},
      {"another structure with records, replace", "ORDNO N(6,0)", 1, true, DatabaseAction::kRefused,
       ": holds 1 record in another structure (ODATE added, ORDNO N 6 -> N 8); left as it is "
       "(--migrate carries them into the new structure)"},
      {"another structure without records", "ORDNO N(6,0)", 0, false, DatabaseAction::kKept,
       ": has another structure and no records; left as it is (--replace or --migrate overwrites it)"},
      {"another structure without records, replace", "ORDNO N(6,0)", 0, true, DatabaseAction::kReplaced,
       ": replaced, 2 fields, record length 17"},
      {"no database at all, replace", "", 0, true, DatabaseAction::kRefused,
       ": cannot be read as a database (Database file too short for a header); left as it is"},
  };
  for (const Case& c : cases) {
    std::remove(path("ORDERS.DBF").c_str());
    if (c.fields.empty()) std::ofstream(path("ORDERS.DBF")) << "not a database";
    else writeOwn("ORDERS.DBF", c.fields, c.records);
    const std::string before = read("ORDERS.DBF");
    options.replace = c.replace;
    const auto outcomes = make();
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    EXPECT_EQ(outcomes[0].action, c.action) << c.what;
    EXPECT_EQ(outcomes[0].message, path("ORDERS.DBF") + c.message) << c.what;
    EXPECT_EQ(leftUndone(outcomes[0].action),
              c.action == DatabaseAction::kKept || c.action == DatabaseAction::kRefused)
        << c.what;
    if (c.action == DatabaseAction::kReplaced)
      EXPECT_EQ(structure("ORDERS.DBF"), "ODATE D 8 0\nORDNO N 8 0\n0 records 2026-12-24\n") << c.what;
    else
      EXPECT_EQ(read("ORDERS.DBF"), before) << c.what << ": the file is as it was";
  }
}

TEST_F(DatabaseFilesTest, AFileARunningProgramHasOpenIsNotReplaced) {
  make();
  const std::string before = read("ORDERS.DBF");
  // Another structure wanted, and a program holds the file open as the
  // compiler's run-time does: a shared lock on it.
  dictionary::SystemFile system(1);
  ASSERT_TRUE(system.open(dir.file("DEMO.ZM")));
  system.writeField(nullptr, field("ORDERS", "QTY", "NU", 5));
  system.close();
  const int fd = ::open(path("ORDERS.DBF").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  options.files = {"ORDERS"};
  options.replace = true;
  auto outcomes = make();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kFailed);
  EXPECT_EQ(outcomes[0].message, path("ORDERS.DBF") + " is in use by another program");
  EXPECT_EQ(read("ORDERS.DBF"), before);
  ::close(fd);
  outcomes = make();
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kReplaced);
}

TEST_F(DatabaseFilesTest, RecordsBeyondAZeroCountAreRecordsAllTheSame) {
  // A header whose count a crash left at 0, with a record after it.
  make();
  std::string bytes = read("ORDERS.DBF");
  bytes.insert(bytes.size() - 1, " 24122026      17");
  std::ofstream(path("ORDERS.DBF"), std::ios::binary) << bytes;
  // Another structure wanted: ORDNO wider.
  dictionary::SystemFile system(1);
  ASSERT_TRUE(system.open(dir.file("DEMO.ZM")));
  FieldRecord old;
  ASSERT_TRUE(system.readField("ORDNO", "ORDERS", old));
  FieldRecord wider = old;
  wider.width = 10;
  system.writeField(&old, wider);
  system.close();
  options.files = {"orders"};  // names compare without regard to case
  options.replace = true;
  const auto outcomes = make();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kRefused);
  EXPECT_EQ(outcomes[0].message,
            path("ORDERS.DBF") + ": holds records its header does not count in another structure (ORDNO N 8 -> N 10); "
                                 "left as it is (--migrate carries them into the new structure)");
  EXPECT_EQ(read("ORDERS.DBF"), bytes);
}

TEST_F(DatabaseFilesTest, AMemoFileIsNeverOverwrittenAndMadeAgainWhenMissing) {
  std::ofstream(path("CUST.DBT"), std::ios::binary) << std::string(1024, 'm');
  options.files = {"CUST"};
  auto outcomes = make();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kWritten);
  EXPECT_FALSE(outcomes[0].memoWritten);
  EXPECT_EQ(read("CUST.DBT"), std::string(1024, 'm'));
  // An empty database whose memo file went missing gets a new one.
  std::remove(path("CUST.DBT").c_str());
  const std::string dbf = read("CUST.DBF");
  outcomes = make();
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kUpToDate);
  EXPECT_EQ(outcomes[0].message, path("CUST.DBF") + ": up to date; its memo file written");
  EXPECT_EQ(read("CUST.DBT").size(), 512u);
  EXPECT_EQ(read("CUST.DBF"), dbf);
  // One with records keeps its loss visible.
  std::remove(path("CUST.DBT").c_str());
  std::string withRecord = dbf;
  withRecord[4] = '\x01';
  std::ofstream(path("CUST.DBF"), std::ios::binary) << withRecord << std::string(91, ' ');
  outcomes = make();
  EXPECT_EQ(outcomes[0].action, DatabaseAction::kKept);
  EXPECT_EQ(outcomes[0].message, path("CUST.DBF") + ": holds 1 record but its memo file is missing; left as it is");
  EXPECT_FALSE(exists("CUST.DBT"));
}

TEST_F(DatabaseFilesTest, TwoRunsGiveTheSameBytesAndAnExistingNameKeepsItsCase) {
  make();
  const std::string first = read("ORDERS.DBF");
  std::rename(path("ORDERS.DBF").c_str(), path("orders.dbf").c_str());
  const auto outcomes = make();
  EXPECT_EQ(outcomes[1].path, path("orders.dbf"));
  EXPECT_EQ(outcomes[1].action, DatabaseAction::kUpToDate);
  EXPECT_FALSE(exists("ORDERS.DBF"));
  EXPECT_EQ(read("orders.dbf"), first);
}

TEST_F(DatabaseFilesTest, DefinitionsThatDoNotMapWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(dictionary::SystemFile&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"a membership without its field",
       [](dictionary::SystemFile& s) { s.tryAdd(dictionary::membershipKey("ORDERS", "LOST")); },
       "ORDERS: field LOST has no definition; no database written"},
      {"an unknown type code", [](dictionary::SystemFile& s) { s.writeField(nullptr, field("ORDERS", "ODD", "XX", 4)); },
       "ORDERS: field ODD has the type code \"XX\"; no database written"},
      {"an array of no elements",
       [](dictionary::SystemFile& s) {
         FieldRecord f = field("ORDERS", "LINES", "AN", 4);
         f.array = 'Y';
         s.writeField(nullptr, f);
       },
       "ORDERS: field LINES is an array of no elements; no database written"},
      {"an element that clashes with a field",
       [](dictionary::SystemFile& s) {
         s.writeField(nullptr, field("ORDERS", "PART", "AN", 4, 0, 2));
         s.writeField(nullptr, field("ORDERS", "PART2", "AN", 4));
       },
       "ORDERS: field PART2 stands twice; no database written"},
      {"an element name beyond 10 characters",
       [](dictionary::SystemFile& s) { s.writeField(nullptr, field("ORDERS", "QUANTITIES", "NU", 4, 0, 2)); },
       "ORDERS: field QUANTITIES1 is longer than 10 characters; no database written"},
      {"a width the format cannot hold",
       [](dictionary::SystemFile& s) { s.writeField(nullptr, field("ORDERS", "WIDE", "NU", 5, 4)); },
       "ORDERS: field WIDE has 4 decimals in width 5; no database written"},
  };
  options.files = {"ORDERS"};
  for (const Case& c : cases) {
    std::remove(dir.file("DEMO.ZM").c_str());
    SetUp();
    dictionary::SystemFile system(1);
    ASSERT_TRUE(system.open(dir.file("DEMO.ZM")));
    c.change(system);
    system.close();
    std::remove(path("ORDERS.DBF").c_str());
    const auto outcomes = make();
    ASSERT_EQ(outcomes.size(), 1u) << c.what;
    EXPECT_EQ(outcomes[0].action, DatabaseAction::kFailed) << c.what;
    EXPECT_EQ(outcomes[0].message, c.message) << c.what;
    EXPECT_FALSE(exists("ORDERS.DBF")) << c.what;
  }
}

TEST_F(DatabaseFilesTest, ARequestTheSystemCannotAnswerWritesNothing) {
  std::vector<DatabaseOutcome> outcomes;
  options.files = {"CUST", "NOSUCH"};
  EXPECT_EQ(makeDatabaseFiles(options, outcomes), "NOSUCH: not a file of the system");
  options.files = {"TMPFLD"};
  EXPECT_EQ(makeDatabaseFiles(options, outcomes), "TMPFLD: not a database file (it has no .DBF)");
  options.files = {"OTHER"};
  EXPECT_EQ(makeDatabaseFiles(options, outcomes), "OTHER: not a database file (it has no .DBF)");
  options.files.clear();
  options.systemFile = dir.file("NONE.ZM");
  EXPECT_EQ(makeDatabaseFiles(options, outcomes), dir.file("NONE.ZM") + ": no such system file");
  std::ofstream(dir.file("JUNK.ZM")) << "not an ORLA file";
  options.systemFile = dir.file("JUNK.ZM");
  EXPECT_EQ(makeDatabaseFiles(options, outcomes), dir.file("JUNK.ZM") + ": cannot be opened as a system file");
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FALSE(exists("CUST.DBF"));
}

}  // namespace
}  // namespace zelmir::builder

namespace zelmir::builder {
namespace {

TEST_F(DatabaseFilesTest, TheCompilersOwnDriverStoresARecordAnIndependentReaderReads) {
  const std::string hbmk2 = findHarbourToolchain().hbmk2;
  if (hbmk2.empty()) GTEST_SKIP() << "no Harbour toolchain (ZELMIR_HARBOUR, or hbmk2 on PATH): skipped";
  if (!pythonDbf()) GTEST_SKIP() << "python3-dbf is not installed under /usr/bin/python3: skipped";
  make();
  // The memo file is CUST.DBT as dBASE names it; Harbour's own default
  // extension is lower case, so the program names it.
  std::ofstream(path("store.prg")) << "PROCEDURE Main\n"
                                      "#ifdef __HARBOUR__\n"
                                      "  RDDINFO(6, '.DBT')\n"
                                      "#endif\n"
                                      "  USE CUST.DBF\n"
                                      "  APPEND BLANK\n"
                                      "  REPLACE NAME WITH 'Smith', CREDIT WITH 1234.5, CODE2 WITH 'AB'\n"
                                      "  REPLACE ACTIVE WITH .T., NOTES WITH 'Pays late'\n"
                                      "  USE ORDERS.DBF\n"
                                      "  APPEND BLANK\n"
                                      "  REPLACE ORDNO WITH 17\n"
                                      "  CLOSE DATABASES\n"
                                      "  QUIT\n";
  const std::string command = "cd '" + dir.path().string() + "' && '" + hbmk2 +
                              "' store.prg -q0 >build.txt 2>&1 && ./store </dev/null >run.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << read("build.txt") << read("run.txt");
  EXPECT_EQ(python("t = dbf.Table('CUST.DBF')\nt.open()\nr = t[0]\n"
                   "print(len(t), r.name.strip(), r.credit, r.code1.strip(), r.code2, r.active, r.notes)\n"
                   "t = dbf.Table('ORDERS.DBF')\nt.open()\nprint(len(t), t[0].ordno)\n"),
            "1 Smith 1234.5  AB   True Pays late\n1 17\n");
}

}  // namespace
}  // namespace zelmir::builder
