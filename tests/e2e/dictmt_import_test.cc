// DICTMT's import: a file of the current system under a new name, a system
// sharing file names with the current one, a field already defined in the
// target, dBASE structures written by an independent library, damaged
// database files, and "TMPFLD" as target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FieldRecord;
using dictionary::FileRecord;
using dictionary::IndexRecord;

// Covers the inputs that follow a field's description; more carries the answers that differ by
// type, such as decimals for NU or justification and array for AN.
std::string answers(const std::string& type, const std::string& width, const std::string& more) {
  return "\"" + type + "\" <Enter> \"" + width + "\" <Enter> " + more;
}

// DEMO with CUST (NAME AN 20, CODE CA 4 x 3, two index keys) and TMPFLD's WORK.
std::string demo() {
  // CUST gets a record length of 20 + 4 x 3 = 32. F2 leads from the field prompt to the index
  // keys, where the first is entered with U and the second with D, so that a copy can be checked
  // for both flags. The last two Esc leave TMPFLD and the file prompt.
  return newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") +
         newField("NAME", "Name", answers("AN", "20", "\"N\" <Enter> \"N\" <Enter>")) +
         newField("CODE", "Codes", answers("CA", "4", "\"N\" <Enter> \"Y\" <Enter> \"3\" <Enter>")) +
         "<F2> <Right> \"~NAME~+~CODE~(1)\" <Enter> \"U\" <Enter> "
         "<Right> \"~CODE~(2)\" <Enter> \"D\" <Enter> <Enter> <Esc> "
         "\"TMPFLD\" <Enter> <Enter> " +
         newField("WORK", "Work", answers("NU", "5", "\"0\" <Enter> \"N\" <Enter>")) +
         "<Esc> <Esc> ";
}

// From the system-level prompt of an existing system to the import screen.
std::string importFrom(const std::string& system) { return "\"" + system + "\" <Enter> \"I\" <Enter> "; }

// Returns whole keys, not just names, so comparing two results compares each stored attribute of a
// file's records of that kind.
std::vector<std::string> keysOf(const std::vector<std::string>& keys, char kind,
                                const std::string& file) {
  std::vector<std::string> out;
  for (const std::string& key : keys) {
    if (key[0] != kind) continue;
    // In a C key the field name comes before the file name, so the file is found at 11 there and
    // at 1 in the other kinds.
    std::string owner = kind == 'C' ? key.substr(11, 10) : key.substr(1, 10);
    if (owner.substr(0, owner.find('\0')) == file) out.push_back(key);
  }
  return out;
}

// Keeps the order of the keys given, so with keys() as source element 0 is the file's first index.
std::vector<IndexRecord> indexesOf(const std::vector<std::string>& keys, const std::string& file) {
  std::vector<IndexRecord> out;
  for (const std::string& key : keysOf(keys, 'E', file)) {
    IndexRecord r;
    dictionary::decode(key, r);
    out.push_back(r);
  }
  return out;
}

class DictmtImportTest : public DictmtTest {
 protected:
  // A .DBF written by python3-dbf: fields as the library takes them
  // ("NAME C(20); AMOUNT N(8,2)").
  // dbfType: python3-dbf's "db3", "fp" (FoxPro, which it writes with a
  // memo file) or "vfp" (Visual FoxPro).
  void writeDbf(const std::string& name, const std::string& fields,
                const std::string& extension = ".DBF", const std::string& dbfType = "db3") const {
    ws_.write("mkdbf.py",
              "import dbf, sys\n"
              "t = dbf.Table(sys.argv[1], sys.argv[2], dbf_type=sys.argv[3])\n"
              "t.open(dbf.READ_WRITE)\n"
              "t.close()\n");
    const std::string command = "cd '" + ws_.dir() + "' && /usr/bin/python3 mkdbf.py 'data/" +
                                name + extension + "' '" + fields + "' " + dbfType;
    ASSERT_EQ(std::system(command.c_str()), 0) << "python3-dbf could not write " << name;
  }
};

// Copies CUST within DEMO as CLIENT. The four snaps show the empty import screen, the screen with
// system and file filled in, the description prompt and the main screen after the import.
TEST_F(DictmtImportTest, AFileOfTheCurrentSystemUnderANewName) {
  run(demo());
  // Taken between the two runs, so that CUST's records can be compared key by key after the
  // import.
  const auto before = keys();
  RunResult r = run(importFrom("DEMO") + "<snap> \"F\" <Enter> <Enter> \"DEMO\" <Enter> \"CUST\" <Enter> "
                    "<snap> \"CLIENT\" <Enter> <snap> \"Clients\" <Enter> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 4u);
  const Screen& screen = shots[0];
  EXPECT_TRUE(screen.row(3).find("IMPORT SYSTEM/FILE") != std::string::npos);
  EXPECT_EQ(screen.text(8, 17, 18), "System,File,Dbase:");
  EXPECT_EQ(screen.text(16, 17, 18), "                 :");
  EXPECT_TRUE(screen.row(24).find("Import: enter S for a system, F for a file, D for a database structure") !=
              std::string::npos);
  EXPECT_EQ(shots[1].text(11, 37, 4), "Demo");
  EXPECT_EQ(shots[1].text(13, 37, 9), "Customers");
  EXPECT_EQ(shots[1].text(14, 37, 4), "CUST");  // the target starts as the import name
  EXPECT_TRUE(shots[2].row(24).find("Enter description for new file") != std::string::npos);
  // Back at the system-level prompt on the main screen.
  EXPECT_TRUE(shots[3].row(24).find("Continue, Amend Description, Import, Print, Delete") !=
              std::string::npos);
  EXPECT_TRUE(shots[3].row(3).find("SYSTEM-DATABASE-FIELD DEFINITION") != std::string::npos);

  const auto after = keys();
  FileRecord client;
  ASSERT_TRUE(file("CLIENT", client));
  EXPECT_EQ(client.description, "Clients");
  EXPECT_EQ(client.type, 1);
  // The same 20 + 4 x 3 as CUST, as both fields were copied with their elements.
  EXPECT_EQ(client.recordLength, 32);
  FieldRecord code;
  ASSERT_TRUE(field("CODE", "CLIENT", code));
  EXPECT_EQ(code.elements, 3);
  EXPECT_EQ(code.description, "Codes");
  EXPECT_EQ(count('D', "CLIENT"), 2);
  const auto copied = indexesOf(after, "CLIENT");
  ASSERT_EQ(copied.size(), 2u);
  // The constructions name fields and not the file, so they are carried over word for word; the D
  // flag of the second shows that flags are copied too.
  EXPECT_EQ(copied[0].construction, "~NAME~+~CODE~(1)");
  EXPECT_EQ(copied[1].construction, "~CODE~(2)");
  EXPECT_EQ(copied[1].dupFlag, 'D');
  // The old file is unchanged.
  for (char kind : {'B', 'C', 'D', 'E'})
    EXPECT_EQ(keysOf(after, kind, "CUST"), keysOf(before, kind, "CUST")) << kind;
}

// Walks through the refusals in one run, using Esc to step back between the branches S, F and D.
// DEMO itself is refused as a whole system under S but accepted under F, where CUS is unknown, 9AB
// starts with a digit and CUST is already taken as a target.
TEST_F(DictmtImportTest, TheDialogueChecksEveryAnswer) {
  run(demo());
  RunResult r = run(importFrom("DEMO") +
                    "\"X\" <Enter> \"S\" <Enter> <Enter> \"DEMO\" <Enter> \"NOSUCH\" <Enter> <Esc> <Esc> "
                    "\"F\" <Enter> <Enter> \"DEMO\" <Enter> \"CUS\" <Enter> \"CUST\" <Enter> "
                    "\"9AB\" <Enter> \"CUST\" <Enter> <Esc> <Esc> <Esc> <Esc> "
                    "\"D\" <Enter> <Enter> \"NONE\" <Enter> <Esc> <Esc> <Esc> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  for (const char* text : {"Reply must be S, F or D", "System cannot be the same as the one currently in use",
                           "System not found", "File not defined in import system",
                           "First character cannot be a number", "File already exists on current system",
                           "Database not found"})
    EXPECT_TRUE(anyScreenShows(r, text)) << text;
  // Landing on this prompt shows that the Esc keys matched the depth of the dialogue; one refusal
  // more or less would have ended elsewhere.
  EXPECT_TRUE(lastScreen(r).row(24).find("Continue, Amend Description, Import, Print, Delete") !=
              std::string::npos);
  FileRecord f;
  // CUS was typed only as the name of a file to import, and must not have been created by that.
  EXPECT_FALSE(file("CUS", f));
}

TEST_F(DictmtImportTest, ASystemSharingFileNamesImportsOnlyTheOthersAndTmpfldsFields) {
  run(demo());
  // OTHER: CUST (another definition), ORDERS with an index, TMPFLD with TOTAL
  // and WORK (defined differently from DEMO's WORK).
  auto b = [](const std::string& name, const std::string& desc, int length) {
    // The length is passed in and not worked out, so each call has to give the sum of the widths
    // it goes with.
    return dictionary::encode(FileRecord{name, desc, 1, length, '\0', ""});
  };
  // The description names the owning file, and members not set here keep their defaults, so these
  // fields are no arrays.
  auto c = [](const std::string& name, const std::string& file, const std::string& type, int width) {
    FieldRecord f;
    f.name = name;
    f.file = file;
    f.description = name + " in " + file;
    f.type = type;
    f.width = width;
    return dictionary::encode(f);
  };
  // Gives ORDERS one index key, to see that indexes come along when a whole system is imported.
  IndexRecord index;
  index.file = "ORDERS";
  index.number = 1;
  index.construction = "~REF~";
  // NAME in CUST is 7 wide here and 20 in DEMO, and WORK is AN 3 here but NU 5 in DEMO, so a
  // definition that was overwritten would show. Each field needs its C record and its membership
  // key; ORDERS' length of 11 is QTY 5 + REF 6.
  writeSystem("OTHER", {dictionary::encode(dictionary::SystemHeader{"Other system", ""}),
                        b("CUST", "Other customers", 7), b("ORDERS", "Orders", 11),
                        b("TMPFLD", "Temporary Fields", 0), c("NAME", "CUST", "AN", 7),
                        c("QTY", "ORDERS", "NU", 5), c("REF", "ORDERS", "AN", 6),
                        c("TOTAL", "TMPFLD", "NU", 9), c("WORK", "TMPFLD", "AN", 3),
                        dictionary::membershipKey("CUST", "NAME"),
                        dictionary::membershipKey("ORDERS", "QTY"),
                        dictionary::membershipKey("ORDERS", "REF"),
                        dictionary::membershipKey("TMPFLD", "TOTAL"),
                        dictionary::membershipKey("TMPFLD", "WORK"), dictionary::encode(index)});
  // Read after OTHER was written and before the import, so differences in DEMO come from the
  // import alone.
  const auto before = keys();
  RunResult r = run(importFrom("DEMO") + "\"S\" <Enter> <Enter> \"OTHER\" <Enter> <snap> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(snaps(r)[0].text(11, 37, 12), "Other system");
  EXPECT_TRUE(snaps(r)[0].row(24).find("Proceed to import (Y/N)") != std::string::npos);
  const auto after = keys();
  // CUST existed: skipped whole.
  for (char kind : {'B', 'C', 'D', 'E'})
    EXPECT_EQ(keysOf(after, kind, "CUST"), keysOf(before, kind, "CUST")) << kind;
  FileRecord orders;
  ASSERT_TRUE(file("ORDERS", orders));
  EXPECT_EQ(orders.description, "Orders");
  EXPECT_EQ(orders.recordLength, 11);
  EXPECT_EQ(count('D', "ORDERS"), 2);
  ASSERT_EQ(indexesOf(after, "ORDERS").size(), 1u);
  EXPECT_EQ(indexesOf(after, "ORDERS")[0].construction, "~REF~");
  // TMPFLD: TOTAL added, WORK keeps DEMO's definition, no file record change.
  FieldRecord f;
  ASSERT_TRUE(field("TOTAL", "TMPFLD", f));
  EXPECT_EQ(f.width, 9);
  ASSERT_TRUE(field("WORK", "TMPFLD", f));
  // Type and width are still those typed in demo(), not OTHER's AN 3.
  EXPECT_EQ(f.type, "NU");
  EXPECT_EQ(f.width, 5);
  // TOTAL and WORK: the field both systems have is neither doubled in the C records nor in the D
  // keys.
  EXPECT_EQ(count('C', "TMPFLD"), 2);
  EXPECT_EQ(count('D', "TMPFLD"), 2);
  EXPECT_EQ(keysOf(after, 'B', "TMPFLD"), keysOf(before, 'B', "TMPFLD"));
  EXPECT_TRUE(indexesOf(after, "TMPFLD").empty());
  // The import system itself is untouched.
  EXPECT_EQ(count('C', "", "OTHER"), 5);
  // OTHER's file stands in the data directory too, so the check for a lone system has to be off.
  expectExportRoundTrip("DEMO", false);
}

// Imports CUST into a target that has no file record but already owns a NAME of another width, so
// the record length can't simply be copied from the source.
TEST_F(DictmtImportTest, AFieldInBothSystemsKeepsTheCurrentDefinitionAndTheRecordLengthFollows) {
  run(demo());
  // A field of CLIENT left behind in DEMO (no file record), defined as AN 2.
  FieldRecord stray;
  stray.name = "NAME";
  stray.file = "CLIENT";
  stray.type = "AN";
  stray.width = 2;
  // writeSystem replaces the whole file, so the present keys are read first and the two new ones
  // added to them.
  auto current = keys();
  current.push_back(dictionary::encode(stray));
  current.push_back(dictionary::membershipKey("CLIENT", "NAME"));
  writeSystem("DEMO", current);
  RunResult r = run(importFrom("DEMO") + "\"F\" <Enter> <Enter> \"DEMO\" <Enter> \"CUST\" <Enter> "
                    "\"CLIENT\" <Enter> \"Clients\" <Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  FieldRecord name;
  ASSERT_TRUE(field("NAME", "CLIENT", name));
  // CLIENT's own NAME of 2 stays; CUST's NAME of 20 is not written over it.
  EXPECT_EQ(name.width, 2);
  FileRecord client;
  ASSERT_TRUE(file("CLIENT", client));
  // NAME 2 and CODE 4 x 3 give 14, where CUST's own length of 32 would be wrong for CLIENT.
  EXPECT_EQ(client.recordLength, 2 + 4 * 3);  // the fields CLIENT has
  EXPECT_EQ(count('C', "CLIENT"), 2);
  EXPECT_EQ(count('D', "CLIENT"), 2);
}

// Here the script goes from the target name straight to the confirmation, since TMPFLD brings its
// own description.
TEST_F(DictmtImportTest, ImportingIntoTmpfldAddsFieldsOnly) {
  run(demo());
  const auto before = keys();
  RunResult r = run(importFrom("DEMO") + "\"F\" <Enter> <Enter> \"DEMO\" <Enter> \"CUST\" <Enter> "
                    "\"TMPFLD\" <Enter> <snap> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  // The description is shown, not asked.
  EXPECT_EQ(snaps(r)[0].text(15, 37, 16), "Temporary Fields");
  EXPECT_TRUE(snaps(r)[0].row(24).find("Proceed to import") != std::string::npos);
  const auto after = keys();
  FieldRecord f;
  EXPECT_TRUE(field("NAME", "TMPFLD", f));
  EXPECT_TRUE(field("CODE", "TMPFLD", f));
  // WORK from demo() plus NAME and CODE from CUST.
  EXPECT_EQ(count('D', "TMPFLD"), 3);
  EXPECT_EQ(keysOf(after, 'B', "TMPFLD"), keysOf(before, 'B', "TMPFLD"));
  // CUST and TMPFLD: the import has made no further file record.
  EXPECT_EQ(count('B'), 2);
  // CUST has two index keys, and neither comes along.
  EXPECT_TRUE(indexesOf(after, "TMPFLD").empty());
  expectExportRoundTrip("DEMO", false);
}

TEST_F(DictmtImportTest, ADbaseFileWithThreeFields) {
  writeDbf("PEOPLE", "NAME C(20); AMOUNT N(8,2); BORN D");
  // A dBASE header has 32 bytes, 32 more for each field and an end byte: 32 + 3 x 32 + 1 = 129,
  // which is 0x81 in the low byte at offset 8.
  ASSERT_EQ(ws_.read("data/PEOPLE.DBF")[8], '\x81');  // a header of 129 bytes
  run(demo());
  // The empty Return after PEOPLE accepts the database name as the target name.
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> <snap> \"PEOPLE\" <Enter> <snap> "
                    "<Enter> \"People\" <Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(snaps(r)[0].row(24).find("Enter import database name") != std::string::npos);
  EXPECT_EQ(snaps(r)[1].text(14, 37, 6), "PEOPLE");
  FileRecord people;
  ASSERT_TRUE(file("PEOPLE", people));
  EXPECT_EQ(people.description, "People");
  // NAME 20, AMOUNT 8 and BORN 8 make 36.
  EXPECT_EQ(people.recordLength, 36);  // dBASE's 37 less the deletion flag
  EXPECT_EQ(count('C', "PEOPLE"), 3);
  EXPECT_EQ(count('D', "PEOPLE"), 3);
  EXPECT_EQ(count('E', "PEOPLE"), 0);
  struct Expect {
    const char* name;
    const char* type;
    int width, decimals;
  };
  for (const Expect& e : {Expect{"NAME", "AN", 20, 0}, Expect{"AMOUNT", "NU", 8, 2},
                          Expect{"BORN", "DA", 8, 0}}) {
    FieldRecord f;
    ASSERT_TRUE(field(e.name, "PEOPLE", f)) << e.name;
    EXPECT_EQ(f.type, e.type) << e.name;
    EXPECT_EQ(f.width, e.width) << e.name;
    EXPECT_EQ(f.decimals, e.decimals) << e.name;
    EXPECT_EQ(f.rightJustify, 'N');
    EXPECT_EQ(f.array, 'N');
    EXPECT_EQ(f.definedWidth, e.width);
    // Imported fields have no value class, unlike fields typed in at the screen, where the same
    // three types get '$', '#' and '!'.
    EXPECT_EQ(f.valueClass, '\0');
  }
  expectExportRoundTrip("DEMO", false);
}

TEST_F(DictmtImportTest, ADatabasePickedInLowerCaseBecomesAnUpperCaseFile) {
  writeDbf("stock", "ITEM C(10); QTY N(5,0)", ".dbf");
  run(demo());
  // The pick list offers "stock"; the target starts as the import name.
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> <F3> <Enter> <snap> <Enter> "
                    "\"Stock\" <Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(snaps(r)[0].text(12, 37, 5), "STOCK") << r.dump;
  FileRecord stock;
  ASSERT_TRUE(file("STOCK", stock));
  EXPECT_EQ(stock.recordLength, 15);
  EXPECT_EQ(count('C', "STOCK"), 2);
  EXPECT_EQ(count('B', "stock"), 0);
}

TEST_F(DictmtImportTest, LowerCaseDatabaseFieldNamesBecomeUpperCaseFields) {
  // python3-dbf writes its names in capitals; other writers keep the case
  // they were given in: the first descriptor's name is put in lower case.
  writeDbf("SITES", "NAME C(20); AREA N(6,0)");
  std::string dbf = ws_.read("data/SITES.DBF");
  ASSERT_EQ(dbf.substr(32, 4), "NAME");
  dbf.replace(32, 4, "name");
  ws_.write("data/SITES.DBF", dbf);
  run(demo());
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"SITES\" <Enter> <Enter> "
                    "<Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  FieldRecord name;
  ASSERT_TRUE(field("NAME", "SITES", name)) << r.dump;
  EXPECT_EQ(name.width, 20);
  EXPECT_EQ(count('C', "SITES"), 2);
  EXPECT_EQ(count('D', "SITES"), 2);
  for (const std::string& key : keys("DEMO")) EXPECT_EQ(key.find("name"), std::string::npos);
}

// A database field named by a reserved word is kept as the database has
// it, with a warning that names it.
TEST_F(DictmtImportTest, AReservedWordAsAFieldNameIsKeptWithAWarning) {
  writeDbf("MOVES", "REPLACE C(10); QTY N(5,0)");
  run(demo());
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"MOVES\" <Enter> <Enter> "
                    "<Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.dump.find("WARNING! - Field REPLACE is a reserved word and would clash in generated code"),
            std::string::npos)
      << r.dump;
  FieldRecord replace;
  ASSERT_TRUE(field("REPLACE", "MOVES", replace));
  EXPECT_EQ(replace.width, 10);
  EXPECT_EQ(count('C', "MOVES"), 2);
}

TEST_F(DictmtImportTest, ADbaseFileWithAMemoAndALogical) {
  writeDbf("NOTES", "TITLE C(30); BODY M; DONE L");
  run(demo());
  // The target is given another name than the database, and the empty Return after it leaves the
  // description blank, which is accepted.
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"NOTES\" <Enter> \"NOTE\" <Enter> "
                    "<Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  FieldRecord body, done;
  ASSERT_TRUE(field("BODY", "NOTE", body));
  EXPECT_EQ(body.type, "MO");
  // A memo counts with its 10 bytes in the record, not with the length of its text.
  EXPECT_EQ(body.width, 10);
  ASSERT_TRUE(field("DONE", "NOTE", done));
  EXPECT_EQ(done.type, "LG");
  EXPECT_EQ(done.width, 1);
  FileRecord note;
  ASSERT_TRUE(file("NOTE", note));
  EXPECT_EQ(note.recordLength, 30 + 10 + 1);
  EXPECT_EQ(note.description, "");
  expectExportRoundTrip("DEMO", false);
}

// Makes five damaged copies of one good file. The first three are refused at the database name;
// ODD and TWICE can be read and are imported without the field that doesn't fit.
TEST_F(DictmtImportTest, DamagedDatabaseFilesAreRefusedWithNothingWritten) {
  writeDbf("GOOD", "NAME C(20); AMOUNT N(8,2); BORN D");
  const std::string good = ws_.read("data/GOOD.DBF");
  // 20 bytes end inside the 32-byte file header.
  ws_.write("data/SHORT.DBF", good.substr(0, 20));
  // 74 bytes hold the file header, one field and 10 bytes of the second, while the header still
  // announces 129.
  ws_.write("data/CUT.DBF", good.substr(0, 32 + 32 + 10));
  std::string bigger = good;
  // The length is stored low byte first: 0x41 and 0x01 read as 0x0141 = 321, or 32 + 9 x 32 + 1.
  bigger[8] = '\x41';  // a header of 321 bytes: 9 fields announced
  bigger[9] = '\x01';
  ws_.write("data/BIGGER.DBF", bigger);
  std::string odd = good;
  // Fields start at offset 32 and have their type letter at byte 11, so this changes the letter of
  // NAME.
  odd[32 + 11] = 'X';  // a type letter with no field type
  ws_.write("data/ODD.DBF", odd);
  std::string twice = good;
  // The second field starts at 32 + 32 = 64. The length 10 is given because a string made from the
  // literal alone would end at the first NUL and leave part of the old name standing.
  twice.replace(64, 10, std::string("NAME\0\0\0\0\0\0", 10));  // AMOUNT named NAME too
  ws_.write("data/TWICE.DBF", twice);
  run(demo());
  const auto before = keys();
  // After each refusal the dialogue stays at the database name, so the next name is typed there
  // directly.
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"SHORT\" <Enter> \"CUT\" <Enter> "
                    "\"BIGGER\" <Enter> <Esc> <Esc> <Esc> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Database file too short for a header"));
  EXPECT_TRUE(anyScreenShows(r, "Database file is shorter than its header announces"));
  // BIGGER was refused too: three ESC lead from the database name back out.
  EXPECT_TRUE(lastScreen(r).row(24).find("Continue, Amend Description, Import, Print, Delete") !=
              std::string::npos);
  // Compares all keys of DEMO, so a partly written import would show whatever kind of record it
  // left.
  EXPECT_EQ(keys(), before);

  // A field whose letter has no type is left out with a message, and the
  // record length leaves it out too.
  r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"ODD\" <Enter> <Enter> <Enter> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "FIELD NAME LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE X"));
  FieldRecord f;
  EXPECT_FALSE(field("NAME", "ODD", f));
  EXPECT_TRUE(field("AMOUNT", "ODD", f));
  FileRecord odd_file;
  ASSERT_TRUE(file("ODD", odd_file));
  // AMOUNT 8 and BORN 8; the 20 bytes of the field left out are not counted.
  EXPECT_EQ(odd_file.recordLength, 16);

  // A name given twice: the first definition stays and counts once.
  r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"TWICE\" <Enter> <Enter> <Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  ASSERT_TRUE(field("NAME", "TWICE", f));
  // The second NAME was numeric, so AN shows that the first one was kept.
  EXPECT_EQ(f.type, "AN");
  EXPECT_EQ(count('C', "TWICE"), 2);
  FileRecord twice_file;
  ASSERT_TRUE(file("TWICE", twice_file));
  // The first NAME 20 and BORN 8 make 28; the 8 bytes of the second NAME are not added.
  EXPECT_EQ(twice_file.recordLength, 20 + 8);
}

TEST_F(DictmtImportTest, ADatabaseIntoTmpfldAddsNoFileRecord) {
  writeDbf("PEOPLE", "NAME C(20); AMOUNT N(8,2)");
  run(demo());
  const auto before = keys();
  // As with a file import into TMPFLD, no description is asked, so Y follows the target name.
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"PEOPLE\" <Enter> \"TMPFLD\" <Enter> "
                    "\"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  FieldRecord f;
  EXPECT_TRUE(field("AMOUNT", "TMPFLD", f));
  EXPECT_EQ(keysOf(keys(), 'B', "TMPFLD"), keysOf(before, 'B', "TMPFLD"));
  // Still CUST and TMPFLD only: PEOPLE gets no file record of its own when its fields go to
  // TMPFLD.
  EXPECT_EQ(count('B'), 2);
}

// A field no prompt could name ("A.B", a digit first) or of width 0 is left
// out with a message: it could be named by no statement, and the export
// would write a value the definition writer refuses. The rest comes in,
// and the system goes round the export.
TEST_F(DictmtImportTest, NamesNoPromptTakesAndWidthZeroAreLeftOut) {
  writeDbf("ODD", "GOOD C(10); DOTTED C(5); DIGIT C(4); ZERO C(5); NUM N(5,0)");
  std::string dbf = ws_.read("data/ODD.DBF");
  const auto name = [&](int descriptor, const std::string& text) {
    dbf.replace(32 * descriptor, 11, text + std::string(11 - text.size(), '\0'));
  };
  name(2, "A.B");
  name(3, "1ABC");
  dbf[32 * 4 + 16] = '\0';  // ZERO's width
  ws_.write("data/ODD.DBF", dbf);
  run(demo());
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"ODD\" <Enter> <Enter> <Enter> \"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  FieldRecord f;
  EXPECT_TRUE(field("GOOD", "ODD", f)) << r.dump;
  EXPECT_TRUE(field("NUM", "ODD", f)) << r.dump;
  EXPECT_EQ(count('C', "ODD"), 2);
  EXPECT_EQ(count('D', "ODD"), 2);
  EXPECT_TRUE(anyScreenShows(r, "FIELD A.B LEFT OUT: A NAME IS A TO Z, 0 TO 9 AND _")) << r.dump;
  EXPECT_TRUE(anyScreenShows(r, "FIELD 1ABC LEFT OUT")) << r.dump;
  EXPECT_TRUE(anyScreenShows(r, "FIELD ZERO LEFT OUT: ITS WIDTH IS 0")) << r.dump;
  expectExportRoundTrip("DEMO", false);
}

// The same dBASE III table as the later writers' level 7 lays it out: a
// header of 68 bytes, then descriptors of 48 (names of up to 32
// characters), the version byte 0x8C (with memo). python3-dbf writes no
// such table, so its dBASE III file is laid out again.
std::string asDbase7(const std::string& db3, const std::vector<std::pair<std::string, char>>& renamed) {
  const int headerLength = static_cast<unsigned char>(db3[8]) | static_cast<unsigned char>(db3[9]) << 8;
  const int fields = (headerLength - 33) / 32;
  const int length7 = 68 + 48 * fields + 1;
  std::string out = db3.substr(0, 32);
  out[0] = '\x8c';
  out[8] = static_cast<char>(length7 & 0xFF);
  out[9] = static_cast<char>(length7 >> 8);
  out += std::string(36, '\0');
  for (int i = 0; i < fields; ++i) {
    const std::string d = db3.substr(32 + 32 * i, 32);
    std::string name = d.substr(0, d.find('\0'));
    char letter = d[11];
    if (i < static_cast<int>(renamed.size()) && !renamed[i].first.empty()) name = renamed[i].first;
    if (i < static_cast<int>(renamed.size()) && renamed[i].second) letter = renamed[i].second;
    std::string d7(48, '\0');
    d7.replace(0, name.size(), name);
    d7[32] = letter;
    d7[33] = d[16];
    d7[34] = d[17];
    out += d7;
  }
  out += '\r';
  return out + db3.substr(static_cast<size_t>(headerLength));
}

struct ImportedField {
  const char* name;
  const char* type;
  int width;
  int decimals;
};

// Tables an independent writer made (python3-dbf: dBASE III with and without
// memo, FoxPro, Visual FoxPro), and, patched from them, dBASE IV and 7,
// names given twice, names outside code page 437: what maps is imported,
// each field left out is named with why, a file with nothing to import is
// not defined (one message), an unknown version byte is refused naming it.
TEST_F(DictmtImportTest, EveryKindOfTableIsImportedAsFarAsItMaps) {
  struct Case {
    const char* database;
    const char* writer;
    const char* fields;
    std::function<void(std::string&)> patch;  // of the file's bytes
    std::vector<ImportedField> imported;      // empty: the file is not defined
    std::vector<std::string> messages;        // each on some screen
  };
  const auto setVersion = [](int v) { return [v](std::string& b) { b[0] = static_cast<char>(v); }; };
  const auto renameField = [](int descriptor, const std::string& name) {
    return [=](std::string& b) { b.replace(32 * descriptor, 11, name + std::string(11 - name.size(), '\0')); };
  };
  const std::vector<Case> cases = {
      {"DB3", "db3", "NAME C(10); AMT N(8,2)", nullptr, {{"NAME", "AN", 10, 0}, {"AMT", "NU", 8, 2}}, {}},
      {"DB3M", "db3", "NAME C(10); NOTE M", nullptr, {{"NAME", "AN", 10, 0}, {"NOTE", "MO", 10, 0}}, {}},
      {"FOXPRO", "fp", "NAME C(10); RATE F(8,3); NOTE M; PIC G; OK L",
       nullptr,
       {{"NAME", "AN", 10, 0}, {"RATE", "NU", 8, 3}, {"NOTE", "MO", 10, 0}, {"OK", "LG", 1, 0}},
       {"FIELD PIC LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE G (GENERAL (OLE))"}},
      {"VFP", "vfp", "NAME C(10); PRICE Y; WHEN T; QTY I; RATE F(8,3); NOTE M; DAY D",
       nullptr,
       {{"NAME", "AN", 10, 0}, {"RATE", "NU", 8, 3}, {"NOTE", "MO", 10, 0}, {"DAY", "DA", 8, 0}},
       {"FIELD PRICE LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE Y (CURRENCY)",
        "FIELD WHEN LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE T (DATE AND TIME)",
        "FIELD QTY LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE I (INTEGER)"}},
      {"DB4", "db3", "NAME C(10); RATE N(8,3)",
       [](std::string& b) {
         b[0] = '\x8b';           // dBASE IV with memo
         b[32 * 2 + 11] = 'F';  // RATE a float
       },
       {{"NAME", "AN", 10, 0}, {"RATE", "NU", 8, 3}},
       {}},
      {"DB7", "db3", "NAME C(10); AMOUNT N(8,2); LONG C(4); COUNT N(4,0)",
       [&](std::string& b) { b = asDbase7(b, {{}, {}, {"Point_Identifier", 0}, {"", 'I'}}); },
       {{"NAME", "AN", 10, 0}, {"AMOUNT", "NU", 8, 2}},
       {"FIELD POINT_IDENTIFIER LEFT OUT: A NAME IS A TO Z, 0 TO 9 AND _, AT MOST 10",
        "FIELD COUNT LEFT OUT: NO FIELD TYPE FOR DATABASE TYPE I (INTEGER)"}},
      // A name given twice: the second is named and left out, the first kept.
      {"TWICE", "db3", "POINT_ID C(12); OTHER N(9,0)", renameField(2, "Point_ID"),
       {{"POINT_ID", "AN", 12, 0}},
       {"FIELD POINT_ID (N 9) LEFT OUT: A SECOND FIELD OF THE NAME; THE FIRST (C 12) IS"}},
      // Names of UTF-8 characters: those of code page 437 shown as they are, others by their number.
      {"UTF", "db3", "NAME C(10); SIZE C(5); PRICE N(6,2)",
       [&](std::string& b) {
         renameField(2, "Gr\xc3\xb6\xc3\x9f""e")(b);
         renameField(3, "\xd0\xa6\xd0\xb5\xd0\xbd\xd0\xb0")(b);
       },
       {{"NAME", "AN", 10, 0}},
       {"FIELD GR\xc3\xb6\xc3\x9f""E LEFT OUT", "FIELD <U+0426><U+0435><U+043D><U+0430> LEFT OUT"}},
      // Nothing to import: not defined, and one message alone.
      {"NONE", "vfp", "PRICE Y; WHEN T", nullptr, {},
       {"NO FIELD OF THE Visual FoxPro DATABASE CAN BE IMPORTED: FILE NONE NOT DEFINED"}},
      {"CYRIL", "db3", "NAME C(10)", renameField(1, "\xd0\x98\xd0\xbc\xd1\x8f"), {},
       {"NO FIELD OF THE dBASE III DATABASE CAN BE IMPORTED: FILE CYRIL NOT DEFINED"}},
      {"ODDVER", "db3", "NAME C(10)", setVersion(0x5A), {},
       {"Database of version byte 0x5A: no dBASE or FoxPro table known here"}},
  };
  run(demo());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    writeDbf(c.database, c.fields, ".DBF", c.writer);
    if (c.patch) {
      std::string bytes = ws_.read(std::string("data/") + c.database + ".DBF");
      c.patch(bytes);
      ws_.write(std::string("data/") + c.database + ".DBF", bytes);
    }
    const auto before = keys();
    RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"" + c.database +
                      "\" <Enter> <Enter> <Enter> \"Y\" <Enter>");
    ASSERT_EQ(r.status, 3) << r.err;
    for (const std::string& m : c.messages) EXPECT_TRUE(anyScreenShows(r, m)) << m << "\n" << r.dump;
    FileRecord defined;
    if (c.imported.empty()) {
      EXPECT_FALSE(file(c.database, defined));
      EXPECT_EQ(keys(), before);
      EXPECT_FALSE(anyScreenShows(r, " LEFT OUT")) << r.dump;
      continue;
    }
    ASSERT_TRUE(file(c.database, defined)) << r.dump;
    int length = 0;
    for (const ImportedField& e : c.imported) {
      FieldRecord f;
      ASSERT_TRUE(field(e.name, c.database, f)) << e.name;
      EXPECT_EQ(f.type, e.type) << e.name;
      EXPECT_EQ(f.width, e.width) << e.name;
      EXPECT_EQ(f.decimals, e.decimals) << e.name;
      length += e.width;
    }
    EXPECT_EQ(count('C', c.database), static_cast<int>(c.imported.size()));
    EXPECT_EQ(defined.recordLength, length);
  }
}

// A message wider than the screen goes on to the second message row at a
// blank, never cut in a word; a database name longer than a file name's
// six characters is proposed cut, and the message says why.
TEST_F(DictmtImportTest, LongMessagesBreakBetweenWordsAndACutNameIsExplained) {
  writeDbf("MEMOTEST", "POINT_ID C(12); OTHER N(9,0)");
  std::string bytes = ws_.read("data/MEMOTEST.DBF");
  bytes.replace(64, 11, std::string("POINT_ID\0\0\0", 11));
  ws_.write("data/MEMOTEST.DBF", bytes);
  run(demo());
  RunResult r = run(importFrom("DEMO") + "\"D\" <Enter> <Enter> \"MEMOTEST\" <Enter> <snap> <Enter> <Enter> "
                    "\"Y\" <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shownOnTwoRows = [&](const std::string& first, const std::string& second) {
    for (const Screen& s : r.screens)
      if (s.row(24).find(first) != std::string::npos && s.row(25).find(second) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shownOnTwoRows("A file name has at most 6 characters (its index files add the key number):",
                             "MEMOTEST is proposed as MEMOTE"))
      << r.dump;
  EXPECT_TRUE(shownOnTwoRows("FIELD POINT_ID (N 9) LEFT OUT: A SECOND FIELD OF THE NAME; THE FIRST (C 12) IS",
                             "KEPT"))
      << r.dump;
  FileRecord defined;
  EXPECT_TRUE(file("MEMOTE", defined));
}

}  // namespace
}  // namespace zelmir::e2e
