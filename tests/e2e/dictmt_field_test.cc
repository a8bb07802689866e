// DICTMT's field definition: every type, arrays, the 10-character name, the
// reserved-word and array-clash checks, fields taken over from another file,
// amending, stepping and deleting, and the record length kept in step.
#include <gtest/gtest.h>

#include "tests/e2e/dictmt_fixture.h"

namespace zelmir::e2e {
namespace {

using dictionary::FieldRecord;
using dictionary::FileRecord;

// Fields of every type; the answers after the description, up to the
// confirmation.
const char* const kEveryType =
    "\"NAME\" <Enter> \"Customer name\" <Enter> \"AN\" <Enter> \"30\" <Enter> \"N\" <Enter> \"N\" <Enter> <Enter> "
    "\"AMOUNT\" <Enter> \"Amount\" <Enter> \"NU\" <Enter> \"8\" <Enter> \"2\" <Enter> \"N\" <Enter> <Enter> "
    "\"BORN\" <Enter> \"Birthday\" <Enter> \"DA\" <Enter> \"N\" <Enter> <Enter> "
    "\"NOTES\" <Enter> \"Notes\" <Enter> \"MO\" <Enter> <Enter> "
    "\"ACTIVE\" <Enter> \"Active\" <Enter> \"LG\" <Enter> \"N\" <Enter> <Enter> "
    "\"CODE\" <Enter> \"Codes\" <Enter> \"CA\" <Enter> \"4\" <Enter> \"Y\" <Enter> \"0\" <Enter> \"Y\" <Enter> \"12\" <Enter> <Enter> "
    "\"LONGFIELD1\" <Enter> \"Long\" <Enter> \"NA\" <Enter> \"5\" <Enter> \"N\" <Enter> <Enter> "
    "\"INITIAL\" <Enter> \"Initial\" <Enter> \"AO\" <Enter> \"1\" <Enter> \"N\" <Enter> \"N\" <Enter> <Enter> "
    "\"TALLY\" <Enter> \"Tally\" <Enter> \"NU\" <Enter> \"4\" <Enter> \"0\" <Enter> \"N\" <Enter> <Enter> ";

// Ends at CUST's field name prompt with nine fields stored. The script closes with a space, so a
// caller can append further keys directly.
std::string customers() {
  return newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") + kEveryType;
}

TEST_F(DictmtTest, FieldsOfEveryTypeAreStoredWithTheirAttributes) {
  RunResult r = run(customers() + "<snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  struct Expect {
    const char* name; const char* type; int width, decimals; char rj, fill, array; int elements;
    char valueClass;
  };
  // The script types no width for DA, MO and LG, so 8, 10 and 1 have to come from the program. The
  // value class tells numbers apart by their decimals: AMOUNT with 2 gets '#', TALLY with 0 gets
  // '%'. A fill of NUL stands for no fill character.
  const Expect cases[] = {
      {"NAME", "AN", 30, 0, 'N', '\0', 'N', 0, '$'},   {"AMOUNT", "NU", 8, 2, 'N', '\0', 'N', 0, '#'},
      {"BORN", "DA", 8, 0, 'N', '\0', 'N', 0, '!'},    {"NOTES", "MO", 10, 0, 'N', '\0', 'N', 0, '$'},
      {"ACTIVE", "LG", 1, 0, 'N', '\0', 'N', 0, '$'},  {"CODE", "CA", 4, 0, 'Y', '0', 'Y', 12, '$'},
      {"LONGFIELD1", "NA", 5, 0, 'N', '\0', 'N', 0, '$'}, {"INITIAL", "AO", 1, 0, 'N', '\0', 'N', 0, '$'},
      {"TALLY", "NU", 4, 0, 'N', '\0', 'N', 0, '%'},
  };
  for (const Expect& e : cases) {
    SCOPED_TRACE(e.name);
    FieldRecord f;
    ASSERT_TRUE(field(e.name, "CUST", f));
    EXPECT_EQ(f.type, e.type);
    EXPECT_EQ(f.width, e.width);
    EXPECT_EQ(f.decimals, e.decimals);
    EXPECT_EQ(f.rightJustify, e.rj);
    EXPECT_EQ(f.fill, e.fill);
    EXPECT_EQ(f.array, e.array);
    EXPECT_EQ(f.elements, e.elements);
    // The defined width is that of one element for an array too: CODE has 4 in both members, not 4
    // x 12.
    EXPECT_EQ(f.definedWidth, e.width);
    EXPECT_EQ(f.valueClass, e.valueClass);
  }
  // Each field leaves one C record with its definition and one D key that ties it to the file, so
  // both counts must come to nine.
  EXPECT_EQ(count('C', "CUST"), 9);
  EXPECT_EQ(count('D', "CUST"), 9);
  FileRecord file;
  ASSERT_TRUE(this->file("CUST", file));
  // An array counts with all its elements: CODE gives 4 x 12 = 48. The sum is 115, which the
  // screen shows right-aligned in five columns.
  EXPECT_EQ(file.recordLength, 30 + 8 + 8 + 10 + 1 + 48 + 5 + 1 + 4);
  EXPECT_EQ(lastScreen(r).text(11, 37, 5), "  115");
  // A 10-character name gets no array question.
  EXPECT_FALSE(anyScreenShows(r, "Field cannot be used"));
  expectExportRoundTrip();
}

// Each refused answer is followed by a valid one for the same input, so a bad value that got
// through would shift the rest of the script. PRICE tries type XX, width 17 and 5 decimals; ITEMS
// tries width 81, X for a yes/no and an empty fill; both arrays try 0 elements.
TEST_F(DictmtTest, AttributeInputsCheckTheirRanges) {
  RunResult r = run(newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") +
                    "\"PRICE\" <Enter> \"Price\" <Enter> \"XX\" <Enter> <snap> \"NU\" <Enter> \"17\" <Enter> "
                    "\"6\" <Enter> <snap> \"5\" <Enter> \"4\" <Enter> \"N\" <Enter> <Enter> "
                    "\"ITEMS\" <Enter> \"Items\" <Enter> \"AN\" <Enter> \"81\" <Enter> \"80\" <Enter> \"X\" <Enter> "
                    "\"Y\" <Enter> <Enter> \"*\" <Enter> \"Y\" <Enter> <snap> \"0\" <Enter> \"9\" <Enter> <Enter> "
                    "\"SHORTNAME\" <Enter> \"Nine\" <Enter> \"AN\" <Enter> \"2\" <Enter> \"N\" <Enter> \"Y\" <Enter> "
                    "<snap> \"0\" <Enter> \"9\" <Enter> <Enter>");
  EXPECT_TRUE(snaps(r).front().row(24).find("AN - Alphanumeric   NA - 0 to 9 alpha   AO - Alpha   CA - Capitals & 0 to 9") !=
              std::string::npos);
  EXPECT_TRUE(snaps(r).front().row(25).find("NU - Numeric   DA - Date   LG - Logic   MO - Memo") !=
              std::string::npos);
  // The limit on elements depends on the length of the name: ITEMS with 5 characters may have 999,
  // SHORTNAME with 9 characters only 9, so that name and element number together fit 10
  // characters.
  for (const char* text : {"Unknown Type Code", "Range is 1-16", "Range is 0- 4",
                           "Enter no. of decimals, 0- 4. eg. for 999.99 enter 2", "Range is 1-80",
                           "Reply must be Yes or No", "Data entry required",
                           "Enter maximum number of elements 1-999", "Range is 1 to 999",
                           "Enter maximum number of elements 1-9", "Range is 1 to 9"})
    EXPECT_TRUE(anyScreenShows(r, text)) << text;
  FieldRecord f;
  ASSERT_TRUE(field("PRICE", "CUST", f));
  EXPECT_EQ(f.width, 6);
  EXPECT_EQ(f.decimals, 4);
  ASSERT_TRUE(field("ITEMS", "CUST", f));
  EXPECT_EQ(f.width, 80);
  EXPECT_EQ(f.fill, '*');
  EXPECT_EQ(f.elements, 9);
  ASSERT_TRUE(field("SHORTNAME", "CUST", f));
  EXPECT_EQ(f.elements, 9);
  FileRecord file;
  ASSERT_TRUE(this->file("CUST", file));
  // PRICE 6, ITEMS 80 x 9 = 720 and SHORTNAME 2 x 9 = 18 give 744; decimals add nothing to the
  // width.
  EXPECT_EQ(file.recordLength, 6 + 80 * 9 + 2 * 9);
}

// A refused name leaves the script at the field name prompt, so the next name goes in there
// without an Esc. A refused array answer is likewise just answered again, with N.
TEST_F(DictmtTest, ReservedWordsAndArrayClashesAreRefused) {
  RunResult r = run(newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") +
                    "\"DATE\" <Enter> <snap> "
                    // QTY an array of 5; QTY1 and QTY12 clash with it, QTY123 does not.
                    "\"QTY\" <Enter> \"Quantities\" <Enter> \"NU\" <Enter> \"3\" <Enter> \"0\" <Enter> \"Y\" <Enter> \"5\" <Enter> <Enter> "
                    "\"QTY1\" <Enter> <snap> \"QTY12\" <Enter> <snap> "
                    // PRICE1 exists, so PRICE may not become an array.
                    "\"PRICE1\" <Enter> \"Price\" <Enter> \"NU\" <Enter> \"3\" <Enter> \"0\" <Enter> \"N\" <Enter> <Enter> "
                    "\"PRICE\" <Enter> \"Price\" <Enter> \"NU\" <Enter> \"3\" <Enter> \"0\" <Enter> \"Y\" <Enter> <snap> "
                    "\"N\" <Enter> <Enter>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Field name entered is a reserved word"));
  EXPECT_TRUE(anyScreenShows(r, "Field name entered will clash with a field defined as an array"));
  EXPECT_TRUE(anyScreenShows(r, "Field cannot be used as an array as it might clash with another field"));
  FieldRecord f;
  EXPECT_FALSE(field("DATE", "CUST", f));
  EXPECT_FALSE(field("QTY1", "CUST", f));
  // QTY has only 5 elements, yet QTY12 is refused as well: the clash goes by the name and its
  // digits, not by the number of elements in use.
  EXPECT_FALSE(field("QTY12", "CUST", f));
  ASSERT_TRUE(field("PRICE", "CUST", f));
  EXPECT_EQ(f.array, 'N');
  // QTY, PRICE1 and PRICE are left; PRICE was stored once its array question was answered N.
  EXPECT_EQ(count('C', "CUST"), 3);
}

// Esc leaves CUST's field prompt for the file name prompt, where ORDERS is made. CODE then needs a
// single Return at the confirmation, as its attributes come from CUST instead of being asked.
TEST_F(DictmtTest, AFieldOfAnotherFileIsTakenOverUnchanged) {
  RunResult r = run(customers() + "<Esc> " + newFile("ORDERS", "Orders") +
                    "\"CODE\" <Enter> <snap> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "WARNING! - Field is already in use by another file"));
  EXPECT_TRUE(anyScreenShows(r, "Proceed to insert field (Y/N)"));
  FieldRecord mine, theirs;
  ASSERT_TRUE(field("CODE", "ORDERS", mine));
  ASSERT_TRUE(field("CODE", "CUST", theirs));
  EXPECT_EQ(mine.description, theirs.description);
  EXPECT_EQ(mine.type, theirs.type);
  EXPECT_EQ(mine.width, theirs.width);
  EXPECT_EQ(mine.fill, theirs.fill);
  EXPECT_EQ(mine.elements, theirs.elements);
  FileRecord orders;
  ASSERT_TRUE(file("ORDERS", orders));
  EXPECT_EQ(orders.recordLength, 48);
  expectExportRoundTrip();
}

TEST_F(DictmtTest, AmendNextAndDeleteKeepTheRecordLength) {
  // The first run only builds the system file; the second opens it again in the same workspace.
  // There the seven empty Returns after CODE take the action and keep the answers from description
  // to array, which brings the script to the number of elements.
  run(customers());
  // Amend CODE to 6 elements; step from ACTIVE to AMOUNT with "Next"; delete NAME.
  RunResult r = run(openSystem("DEMO") + "\"CUST\" <Enter> <Enter> "
                    "\"CODE\" <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> <Enter> \"6\" <Enter> <snap> <Enter> "
                    "\"ACTIVE\" <Enter> \"N\" <Enter> <snap> <Esc> "
                    "\"NAME\" <Enter> \"D\" <Enter> \"Y\" <Enter> "
                    "\"NOTES\" <Enter> \"A\" <Enter> <F10> <Enter> <snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Proceed to update field (Y/N)"));
  ASSERT_GE(snaps(r).size(), 2u);
  // Next goes by name: AMOUNT follows ACTIVE in the alphabet, whereas CODE was the field typed in
  // after ACTIVE.
  EXPECT_EQ(snaps(r)[1].text(13, 37, 6), "AMOUNT");
  FieldRecord f;
  ASSERT_TRUE(field("CODE", "CUST", f));
  EXPECT_EQ(f.elements, 6);
  EXPECT_FALSE(field("NAME", "CUST", f));
  ASSERT_TRUE(field("NOTES", "CUST", f));
  EXPECT_EQ(f.description, "Notes");
  FileRecord file;
  ASSERT_TRUE(this->file("CUST", file));
  // CODE going from 12 to 6 elements takes off 4 x 6 = 24 and deleting NAME takes off 30, which
  // leaves 61.
  EXPECT_EQ(file.recordLength, 115 - 24 - 30);
  expectExportRoundTrip();
}

TEST_F(DictmtTest, TmpfldKeepsRecordLengthZero) {
  RunResult r = run(newSystem("DEMO", "Demo") + "<Enter> \"TMPFLD\" <Enter> <Enter> " +
                    newField("WORK", "Work", "\"AN\" <Enter> \"20\" <Enter> \"N\" <Enter> \"N\" <Enter>") +
                    "<snap>");
  ASSERT_EQ(r.status, 3) << r.err;
  FieldRecord f;
  EXPECT_TRUE(field("WORK", "TMPFLD", f));
  FileRecord temp;
  ASSERT_TRUE(file("TMPFLD", temp));
  // WORK is 20 wide and stored like other fields, but the length of TMPFLD doesn't grow with it.
  EXPECT_EQ(temp.recordLength, 0);
  EXPECT_TRUE(lastScreen(r).row(25).find("F2") == std::string::npos);
  expectExportRoundTrip();
}

}  // namespace
}  // namespace zelmir::e2e

namespace zelmir::e2e {
namespace {

TEST_F(DictmtTest, AFieldThatWouldOverflowTheRecordLengthIsRefused) {
  // 80 x 999 bytes would not fit the stored 16-bit record length.
  RunResult r = run(newSystem("DEMO", "Demo") + "<Enter> " + newFile("CUST", "Customers") +
                    "\"BIG\" <Enter> \"Big array\" <Enter> \"AN\" <Enter> \"80\" <Enter> \"N\" <Enter> "
                    "\"Y\" <Enter> \"999\" <Enter> \"10\" <Enter> <Enter> <snap>");
  // After the refusal the script types 10 at the same input, so the stored length is 80 x 10 =
  // 800.
  ASSERT_EQ(r.status, 3) << r.err;
  EXPECT_TRUE(anyScreenShows(r, "Record length would exceed 32767"));
  dictionary::FieldRecord f;
  ASSERT_TRUE(field("BIG", "CUST", f));
  EXPECT_EQ(f.elements, 10);
  dictionary::FileRecord file;
  ASSERT_TRUE(this->file("CUST", file));
  EXPECT_EQ(file.recordLength, 800);
}

}  // namespace
}  // namespace zelmir::e2e
