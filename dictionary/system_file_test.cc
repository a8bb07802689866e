// The system-file operations through the ISAM layer on a real ORLA file.
#include "dictionary/system_file.h"

#include <gtest/gtest.h>

#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::dictionary {
namespace {

// The description names both field and file, so a test can tell which file's definition of CODE it
// was given.
FieldRecord field(const std::string& name, const std::string& file, int width = 10) {
  FieldRecord f;
  f.name = name;
  f.file = file;
  f.description = name + " of " + file;
  f.type = "AN";
  f.width = width;
  return f;
}

// A system with the header, TMPFLD, CUSTOM (NAME, CODE) and ORDERS (CODE,
// QTY, and two indexes).
class SystemFileTest : public ::testing::Test {
 protected:
  // Runs before each test on a new file. CODE is put in two files on purpose, so that lookups by
  // field alone and by field and file give different answers.
  void SetUp() override {
    ASSERT_TRUE(system.create(dir.file("DEMO.ZM")));
    system.writeHeader(nullptr, SystemHeader{"Demo system", ""});
    system.writeFile(nullptr, FileRecord{"TMPFLD", "Temporary Fields", 1, 0, '\0', ""});
    system.writeFile(nullptr, FileRecord{"CUSTOM", "Customers", 1, 16, '\0', ""});
    system.writeFile(nullptr, FileRecord{"ORDERS", "Orders", 1, 12, '\0', ""});
    // NAME is written before CODE, yet the tests expect CODE first: the order comes from the keys
    // and not from the writing.
    for (const auto& f : {field("NAME", "CUSTOM"), field("CODE", "CUSTOM", 6),
                          field("CODE", "ORDERS", 6), field("QTY", "ORDERS", 6)})
      system.writeField(nullptr, f);
    // An empty stored set makes each filled slot of two an addition.
    IndexSet none, two;
    two[0].construction = "CODE";
    // Sixty characters fill the part of the construction ahead of the duplicate flag exactly,
    // leaving the part after it empty.
    two[2].construction = std::string(60, 'X');
    two[2].dupFlag = 'D';
    system.storeIndexes("ORDERS", none, two);
  }
  // Closes whatever the test left open, including the second channel one test uses, so the next
  // SetUp can bind channel 1 again.
  void TearDown() override { orla::closeAllChannels(); }
  std::vector<std::string> fieldsOf(const std::string& file) {
    std::vector<std::string> names;
    FieldRecord f;
    // f.name is passed as the current field while f is also the output; nextField builds its key
    // before it changes f.
    for (bool ok = system.firstField(file, f); ok; ok = system.nextField(file, f.name, f))
      names.push_back(f.name);
    return names;
  }
  orla::testing::TestDir dir;
  SystemFile system{1};
};

TEST_F(SystemFileTest, HeaderFirstAndRewritten) {
  SystemHeader h;
  ASSERT_TRUE(system.readHeader(h));
  EXPECT_EQ(h.description, "Demo system");
  // h carries the key it was read with, and that entry is deleted. Were it left behind, "Demo
  // system" would sort before "Renamed" and the second read would still return it.
  system.writeHeader(&h, SystemHeader{"Renamed", ""});
  SystemHeader again;
  ASSERT_TRUE(system.readHeader(again));
  EXPECT_EQ(again.description, "Renamed");
}

TEST_F(SystemFileTest, AFileWithoutAHeaderIsCorrupt) {
  // Uses its own channel because the fixture holds channel 1 open.
  SystemFile other{2};
  ASSERT_TRUE(other.create(dir.file("BAD.ZM")));
  SystemHeader h;
  EXPECT_FALSE(other.readHeader(h));  // empty
  other.writeFile(nullptr, FileRecord{"X", "", 1, 0, '\0', ""});
  EXPECT_FALSE(other.readHeader(h));  // first entry is a "B"
}

TEST_F(SystemFileTest, FilesAreFoundByTheirWholeName) {
  FileRecord f;
  ASSERT_TRUE(system.readFile("CUSTOM", f));
  EXPECT_EQ(f.description, "Customers");
  EXPECT_EQ(f.recordLength, 16);
  EXPECT_FALSE(system.readFile("CUST", f));  // a leading part of CUSTOM
  // The search passes CUSTOM, which sorts below CUSTOMER, and lands on ORDERS.
  EXPECT_FALSE(system.readFile("CUSTOMER", f));
  // Read again to set the position: the failed search left it on ORDERS, from where nextFile would
  // give TMPFLD.
  ASSERT_TRUE(system.readFile("CUSTOM", f));
  ASSERT_TRUE(system.nextFile(f));
  EXPECT_EQ(f.name, "ORDERS");
  ASSERT_TRUE(system.nextFile(f));
  EXPECT_EQ(f.name, "TMPFLD");
  EXPECT_FALSE(system.nextFile(f));  // the "C" records follow
  ASSERT_TRUE(system.readFile("ORDERS", f));
  FileRecord changed = f;
  // 1200 needs both bytes of the record length (4 * 256 + 176), so a value cut to one byte would
  // show.
  changed.recordLength = 1200;
  system.writeFile(&f, changed);
  ASSERT_TRUE(system.readFile("ORDERS", f));
  EXPECT_EQ(f.recordLength, 1200);
}

TEST_F(SystemFileTest, FieldsByFileAnywhereAndInFieldOrder) {
  FieldRecord f;
  ASSERT_TRUE(system.readField("CODE", "ORDERS", f));
  EXPECT_EQ(f.description, "CODE of ORDERS");
  // The search lands on QTY of ORDERS, so only the comparison of the file name rejects it.
  EXPECT_FALSE(system.readField("QTY", "CUSTOM", f));
  EXPECT_FALSE(system.readField("COD", "ORDERS", f));
  ASSERT_TRUE(system.findField("CODE", f));
  EXPECT_EQ(f.file, "CUSTOM");  // the first file in name order
  EXPECT_FALSE(system.findField("QT", f));
  EXPECT_EQ(fieldsOf("CUSTOM"), (std::vector<std::string>{"CODE", "NAME"}));
  EXPECT_EQ(fieldsOf("ORDERS"), (std::vector<std::string>{"CODE", "QTY"}));
  EXPECT_TRUE(fieldsOf("TMPFLD").empty());
  // "ORD" lands on the memberships of ORDERS; a leading part of a file name must not list that
  // file's fields.
  EXPECT_TRUE(fieldsOf("ORD").empty());
}

TEST_F(SystemFileTest, MembersListsEveryMembershipAndFilesWalkInNameOrder) {
  // A membership without its field definition is listed all the same.
  ASSERT_TRUE(system.tryAdd(membershipKey("CUSTOM", "LOST")));
  std::vector<std::string> names;
  for (const MembershipRecord& m : system.members("CUSTOM")) names.push_back(m.field);
  EXPECT_EQ(names, (std::vector<std::string>{"CODE", "LOST", "NAME"}));
  EXPECT_TRUE(system.members("CUST").empty());
  std::vector<std::string> files;
  FileRecord f;
  for (bool ok = system.firstFile(f); ok; ok = system.nextFile(f)) files.push_back(f.name);
  EXPECT_EQ(files, (std::vector<std::string>{"CUSTOM", "ORDERS", "TMPFLD"}));
}

TEST_F(SystemFileTest, TryAddLeavesAnExistingEntryAsItWas) {
  FileRecord custom;
  ASSERT_TRUE(system.readFile("CUSTOM", custom));
  // custom.key is the complete stored entry, so adding it is an exact duplicate.
  EXPECT_FALSE(system.tryAdd(custom.key));
  FileRecord again;
  ASSERT_TRUE(system.readFile("CUSTOM", again));
  EXPECT_EQ(again.key, custom.key);
}

TEST_F(SystemFileTest, RewritingAndDeletingAFieldTouchOnlyItsFile) {
  FieldRecord f;
  ASSERT_TRUE(system.readField("CODE", "CUSTOM", f));
  FieldRecord renamed = f;
  // renamed still carries the old key from f, but writing encodes the record from its fields, so
  // the new name takes effect.
  renamed.name = "KEYCODE";
  renamed.width = 80;
  system.writeField(&f, renamed);
  // CODE is gone from the list, which shows that the rename replaced the membership as well as the
  // definition.
  EXPECT_EQ(fieldsOf("CUSTOM"), (std::vector<std::string>{"KEYCODE", "NAME"}));
  ASSERT_TRUE(system.readField("KEYCODE", "CUSTOM", f));
  EXPECT_EQ(f.width, 80);
  system.deleteField(f);
  EXPECT_EQ(fieldsOf("CUSTOM"), (std::vector<std::string>{"NAME"}));
  // With CUSTOM's definition gone, the same search now reaches the one in ORDERS.
  ASSERT_TRUE(system.findField("CODE", f));  // the definition in ORDERS stays
  EXPECT_EQ(f.file, "ORDERS");
}

TEST_F(SystemFileTest, IndexesLoadIntoTheirSlotsAndStoreOnlyChanges) {
  IndexSet loaded;
  system.loadIndexes("ORDERS", loaded);
  EXPECT_EQ(loaded[0].construction, "CODE");
  EXPECT_EQ(loaded[2].construction, std::string(60, 'X'));
  EXPECT_EQ(loaded[2].dupFlag, 'D');
  EXPECT_TRUE(loaded[1].construction.empty());
  IndexSet none;
  // No index of CUSTOM exists, so the search runs on to ORDERS; its entries must not end up in
  // these slots.
  system.loadIndexes("CUSTOM", none);
  for (const auto& i : none) EXPECT_TRUE(i.construction.empty());

  // Covers the three kinds of change at once: slot 0 is replaced, slot 2 is emptied and slot 13,
  // the last one, is filled.
  IndexSet changed = loaded;
  changed[0].construction = "CODE+QTY";
  changed[2].construction.clear();
  changed[13].construction = "QTY";
  system.storeIndexes("ORDERS", loaded, changed);
  IndexSet again;
  system.loadIndexes("ORDERS", again);
  EXPECT_EQ(again[0].construction, "CODE+QTY");
  EXPECT_TRUE(again[2].construction.empty());
  EXPECT_EQ(again[13].construction, "QTY");
  // The test never sets this number; storeIndexes derives it from slot 13.
  EXPECT_EQ(again[13].number, 14);
}

TEST_F(SystemFileTest, DeleteFileTakesItsFieldsAndIndexes) {
  FileRecord f;
  ASSERT_TRUE(system.readFile("ORDERS", f));
  system.deleteFile(f);
  EXPECT_FALSE(system.readFile("ORDERS", f));
  EXPECT_TRUE(fieldsOf("ORDERS").empty());
  FieldRecord field;
  EXPECT_FALSE(system.readField("QTY", "ORDERS", field));
  // CODE was in both files; the copy in CUSTOM must survive.
  ASSERT_TRUE(system.findField("CODE", field));
  EXPECT_EQ(field.file, "CUSTOM");
  IndexSet indexes;
  system.loadIndexes("ORDERS", indexes);
  for (const auto& i : indexes) EXPECT_TRUE(i.construction.empty());
  EXPECT_EQ(fieldsOf("CUSTOM"), (std::vector<std::string>{"CODE", "NAME"}));
  SystemHeader h;
  EXPECT_TRUE(system.readHeader(h));
}

TEST_F(SystemFileTest, ReopenedSystemReadsTheSame) {
  // The channel has to be free before it can be opened again, as the last check of this test
  // shows.
  system.close();
  ASSERT_TRUE(system.open(dir.file("demo.zm")));  // names resolve without regard to case
  SystemHeader h;
  ASSERT_TRUE(system.readHeader(h));
  EXPECT_EQ(h.description, "Demo system");
  EXPECT_FALSE(system.open(dir.file("DEMO.ZM")));  // channel 1 is bound
}

}  // namespace
}  // namespace zelmir::dictionary
