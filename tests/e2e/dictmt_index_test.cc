// DICTMT's index keys: the screen, the construction check, a construction of
// 90 characters, DEL followed by Return or ESC, and the deletion of a file
// with its fields and index records.
#include <gtest/gtest.h>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FieldRecord;
using dictionary::IndexRecord;

// Types in system DEMO and its file CUST with two fields: NAME, 20 wide, and CODE, 4 wide with
// three elements. A record is thus 20 + 4 * 3 = 32 long, the figure the field deletion test
// expects.
std::string customers() {
  return newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") +
         newField("NAME", "Name", "\"AN\" <Enter> \"20\" <Enter> \"N\" <Enter> \"N\" <Enter>") +
         newField("CODE", "Codes", "\"CA\" <Enter> \"4\" <Enter> \"N\" <Enter> \"Y\" <Enter> \"3\" <Enter>");
}

// The text before the X's has 16 characters, so 16 + 74 = 90, enough to force the split after 60
// that the stored key shows.
const std::string kLong = "LEFT(~NAME~,10)+" + std::string(74, 'X');  // 90 characters

// Adds index keys to CUST, with two bad answers on the way: ~CODE~ lacks its array number, and X
// is not a duplicate flag. Three keys remain. The string takes two snapshots itself, the untouched
// index screen first, so those come ahead of any the caller adds.
std::string withIndexes() {
  return customers() + "<F2> <snap> <Right> \"~CODE~\" <Enter> <snap> <Esc> "
         "<Right> \"~NAME~+~CODE~(2)\" <Enter> \"U\" <Enter> "
         "<Right> \"" + kLong + "\" <Enter> \"X\" <Enter> \"D\" <Enter> "
         "<Right> \"upper(~name~)\" <Enter> \"D\" <Enter> <Enter> ";
}

// Keeps the keys that decode as index records and drops the others, in the order given, so a test
// can address the results by position.
std::vector<IndexRecord> indexes(const std::vector<std::string>& keys) {
  std::vector<IndexRecord> out;
  for (const std::string& key : keys) {
    IndexRecord r;
    if (dictionary::decode(key, r)) out.push_back(r);
  }
  return out;
}

TEST_F(DictmtTest, IndexKeysAreCheckedAndStored) {
  RunResult r = run(withIndexes() + "<snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto shots = snaps(r);
  ASSERT_GE(shots.size(), 3u);
  const Screen& screen = shots[0];
  EXPECT_TRUE(screen.row(3).find("DBASE FILE - INDEX KEYS") != std::string::npos);
  EXPECT_EQ(screen.text(5, 6, 8), "System :");
  EXPECT_EQ(screen.text(5, 16, 4), "DEMO");
  EXPECT_EQ(screen.text(5, 53, 6), "File :");
  EXPECT_EQ(screen.text(5, 60, 4), "CUST");
  EXPECT_EQ(screen.text(7, 1, 32), "INDEX NAME    INDEX CONSTRUCTION");
  EXPECT_EQ(screen.videoAt(7, 72), 'R');
  EXPECT_EQ(screen.text(8, 1, 12), "CUST1   .NTX");
  // Entry n stands on row 7 + n: the tenth on row 17, the fourteenth on row 21. The name is padded
  // to 8 characters before the extension, so a two-digit number takes one blank fewer.
  EXPECT_EQ(screen.text(17, 1, 12), "CUST10  .NTX");
  EXPECT_EQ(screen.text(21, 1, 12), "CUST14  .NTX");
  EXPECT_TRUE(screen.row(24).find("Move cursor by using ↑ ↓ Home End. Use → to enter index construction.") !=
              std::string::npos);
  EXPECT_TRUE(screen.row(25).find("DELete an index   ESC to quit entries   ←┘ to end entries") !=
              std::string::npos);
  EXPECT_TRUE(anyScreenShows(r, "FIELD CODE IS AN ARRAY"));
  // No snapshot is taken right after the X answer, so this message is searched for in the whole
  // run and not in shots.
  EXPECT_TRUE(anyScreenShows(r, "Reply must be D or U"));
  EXPECT_TRUE(anyScreenShows(r, "Enter your key construction. Enclose field names in ~~, array numbers in ()"));
  // Back at the field name.
  EXPECT_TRUE(shots.back().row(24).find("'Return' for the first field") != std::string::npos);

  const auto stored = indexes(keys());
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0].number, 1);
  EXPECT_EQ(stored[0].construction, "~NAME~+~CODE~(2)");
  EXPECT_EQ(stored[0].dupFlag, 'U');
  EXPECT_EQ(stored[1].number, 2);
  EXPECT_EQ(stored[1].construction, kLong);
  EXPECT_EQ(stored[1].dupFlag, 'D');
  // Typed as upper(~name~): the construction is stored in capitals.
  EXPECT_EQ(stored[2].construction, "UPPER(~NAME~)");
  // 60 characters, the flag, then the other 30.
  const std::string& key = stored[1].key;
  // Twelve characters precede the construction, so its first part fills 12 to 71, the flag sits at
  // 72 and the rest fills 73 to 102.
  EXPECT_EQ(key.substr(12, 60), kLong.substr(0, 60));
  EXPECT_EQ(key[72], 'D');
  EXPECT_EQ(key.substr(73, 30), kLong.substr(60));
  EXPECT_EQ(key[103], '\0');
  expectExportRoundTrip();
}

TEST_F(DictmtTest, DelThenEscKeepsAndDelThenReturnDeletes) {
  // What this run stores stays in the workspace, and the later runs of the test open it again.
  run(withIndexes());
  const auto before = keys();
  const std::string open = openSystem("DEMO") + "\"CUST\" <Enter> <Enter> <F2> ";
  RunResult r = run(open + "<Del> <snap> <Esc>");
  ASSERT_EQ(r.status, 3) << r.err;
  // The line is already blank on the screen, yet the keys below are unchanged: DEL alone stores
  // nothing, Return does.
  EXPECT_EQ(snaps(r)[0].text(8, 15, 10), "          ");
  EXPECT_EQ(keys(), before);

  // Two steps down and one up end on the second key, so the cursor movement is tested along with
  // the deletion.
  r = run(open + "<Down> <Down> <Up> <Del> <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  const auto stored = indexes(keys());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].number, 1);
  // The remaining keys are not renumbered: 1 and 3 stay, with a gap at 2.
  EXPECT_EQ(stored[1].number, 3);
  EXPECT_EQ(stored[1].construction, "UPPER(~NAME~)");
}

TEST_F(DictmtTest, DeletingAFileRemovesItsFieldsAndIndexesOnly) {
  // ORDERS takes CODE by its name alone, without width or elements being typed, so both files have
  // a field CODE when CUST goes.
  run(withIndexes() + "<Esc> " + newFile("ORDERS", "Orders") + "\"CODE\" <Enter> <Enter> " +
      newField("REF", "Reference", "\"AN\" <Enter> \"6\" <Enter> \"N\" <Enter> \"N\" <Enter>"));
  ASSERT_EQ(count('E', "CUST"), 3);
  RunResult r = run(openSystem("DEMO") + "\"CUST\" <Enter> \"D\" <Enter> <snap> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Please confirm File Deletion (N/Y)"));
  EXPECT_TRUE(anyScreenShows(r, "FILE DELETED: CUST"));
  dictionary::FileRecord f;
  EXPECT_FALSE(file("CUST", f));
  EXPECT_EQ(count('C', "CUST"), 0);
  EXPECT_EQ(count('D', "CUST"), 0);
  EXPECT_EQ(count('E', "CUST"), 0);
  FieldRecord code;
  ASSERT_TRUE(field("CODE", "ORDERS", code));
  // ORDERS still has the three elements first entered for CUST.
  EXPECT_EQ(code.elements, 3);
  EXPECT_EQ(count('D', "ORDERS"), 2);
  ASSERT_TRUE(file("ORDERS", f));
  expectExportRoundTrip();
}

TEST_F(DictmtTest, AFieldAnIndexKeyUsesIsNotDeleted) {
  run(withIndexes() +
      newField("REF", "Reference", "\"AN\" <Enter> \"6\" <Enter> \"N\" <Enter> \"N\" <Enter>"));
  ASSERT_EQ(count('C', "CUST"), 3);
  const std::string open = openSystem("DEMO") + "\"CUST\" <Enter> <Enter> ";
  // CODE is used by the first key, NAME (in lower case) by the first and fourth.
  RunResult r = run(open + "\"CODE\" <Enter> \"D\" <Enter> \"name\" <Enter> \"D\" <Enter> "
                    "\"REF\" <Enter> \"D\" <Enter> \"Y\" <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "FIELD CODE IS USED BY INDEX KEY CUST1.NTX. NOT DELETED"));
  // NAME occurs in more than one construction, but the message names the first key that uses it.
  EXPECT_TRUE(anyScreenShows(r, "FIELD NAME IS USED BY INDEX KEY CUST1.NTX. NOT DELETED"));
  FieldRecord f;
  EXPECT_TRUE(field("CODE", "CUST", f));
  EXPECT_TRUE(field("NAME", "CUST", f));
  EXPECT_FALSE(field("REF", "CUST", f));
  EXPECT_EQ(count('D', "CUST"), 2);
  dictionary::FileRecord file;
  ASSERT_TRUE(this->file("CUST", file));
  // REF's 6 characters are gone from the length: 38 with it, 32 without. CODE counts once for each
  // of its three elements.
  EXPECT_EQ(file.recordLength, 20 + 4 * 3);
  EXPECT_EQ(count('E', "CUST"), 3);
}

TEST_F(DictmtTest, AFieldOfAnotherFileIsNotDefinedInAConstruction) {
  run(customers() + "<Esc> " + newFile("ORDERS", "Orders") +
      newField("REF", "Reference", "\"AN\" <Enter> \"6\" <Enter> \"N\" <Enter> \"N\" <Enter>"));
  // REF exists in the same system but belongs to ORDERS, so a construction of CUST must not find
  // it. NAME belongs to CUST but has no elements to number.
  RunResult r = run(openSystem("DEMO") + "\"CUST\" <Enter> <Enter> <F2> <Right> \"~REF~\" <Enter> "
                    "<Esc> <Right> \"~NAME~(1)\" <Enter> <Esc> <Esc>");
  EXPECT_TRUE(anyScreenShows(r, "FIELD REF NOT DEFINED"));
  EXPECT_TRUE(anyScreenShows(r, "FIELD NAME IS NOT AN ARRAY"));
  // Counted without a file name: neither refused construction left an index record.
  EXPECT_EQ(count('E'), 0);
}

}  // namespace
}  // namespace zelmir::e2e
