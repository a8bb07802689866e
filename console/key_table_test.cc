/*
 * Checks the key table against the installed file and against small files written to the temporary
 * directory. tableText builds a table with a chosen number of entries, which the error test then
 * spoils in one place, and errorNumberOf turns the outcome of the read into a number to compare.
 */
#include "console/key_table.h"

#include <cstdio>
#include <fstream>

#include "console/console_fixture.h"
#include "console/runtime_error.h"

namespace zelmir::console {
namespace {

// Binary mode keeps the line ends and the Ctrl-Z byte as given. The unnamed stream is closed at
// the end of its statement, so the file is complete when the path is returned.
std::string writeFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Gives 0 when the table reads without error; an exception of another type is not caught and fails
// the test.
int errorNumberOf(const std::string& path) {
  try {
    readKeyTable(path);
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(KeyTableTest, DefaultTableHasItsSettingsAndKeys) {
  const KeyTable t = readKeyTable(testing::sourcePath("install/TABLE.KYS"));
  EXPECT_EQ(t.confirmWord, "SAVE");
  EXPECT_EQ(t.dateOrder, "E");
  EXPECT_TRUE(t.signBefore());
  EXPECT_EQ(t.messageDelay, 3);
  EXPECT_EQ(t.firstChar(kt::kFill), 250);  // quoted in the file
  EXPECT_TRUE(t.matches(Key::plain(kReturn), kt::kReturn));
  EXPECT_TRUE(t.matches(Key::plain(kEsc), kt::kEsc));
  EXPECT_TRUE(t.matches(Key::extended(scan::kUp), kt::kUp));
  EXPECT_TRUE(t.matches(Key::extended(scan::kF1 + 1), kt::kExtraExit));  // F2
  EXPECT_TRUE(t.matches(Key::extended(scan::kDel), kt::kDel, kt::kDel2));
  EXPECT_EQ(t.entry(kt::kInterrupt).size(), 2u);
  EXPECT_EQ(t.entry(kt::kCommandProcessor).size(), 2u);
  // Character sets are whole lines, blanks and commas included.
  EXPECT_TRUE(t.allows(' ', kt::kCharsText));
  EXPECT_TRUE(t.allows(',', kt::kCharsText));
  EXPECT_FALSE(t.allows('a', kt::kCharsDigits));
  EXPECT_TRUE(t.allows('-', kt::kCharsNumber));
  EXPECT_FALSE(t.allows('a', kt::kCharsName));
  EXPECT_TRUE(t.holds(Key::plain(kBackspace), kt::kKeysBehindEnd));
  EXPECT_TRUE(t.holds(Key::extended(scan::kLeft), kt::kKeysBehindEnd));
  EXPECT_FALSE(t.holds(Key::plain('x'), kt::kKeysBehindEnd));
  EXPECT_TRUE(t.holds(Key::plain(kBackspace), kt::kKeysDeleteLast));
}

// Each role in the default table has its own keys: no key does two jobs in a field.
TEST(KeyTableTest, DefaultFieldKeysDoNotClash) {
  const KeyTable t = readKeyTable(testing::sourcePath("install/TABLE.KYS"));
  const int fieldEntries[] = {4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24, 26,
                              27, 28, 29, 31, 32, 34, 36, 40, 41, 44, 45, 46, 47, 48, 49};
  for (int a : fieldEntries) {
    EXPECT_FALSE(t.entry(a).empty()) << a;
    // Both keys of one role are in the list, such as 4 and 22, so they must differ from each other
    // too.
    for (int b : fieldEntries)
      if (a != b) {
        EXPECT_NE(t.entry(a), t.entry(b)) << a << " and " << b;
      }
  }
}

TEST(KeyTableTest, MatchingByWholeCodeOrSecondByte) {
  EXPECT_TRUE(keyMatchesEntry(Key::plain('H'), "H"));
  EXPECT_FALSE(keyMatchesEntry(Key::extended(72), "H"));  // Up is not 'H'
  // The length is given because a plain literal would end at its 0 byte and arrive as an empty
  // entry. The code 72 is both the letter H and the scan code of Up, so only the entry's length
  // tells them apart.
  EXPECT_TRUE(keyMatchesEntry(Key::extended(72), std::string("\0H", 2)));
  EXPECT_FALSE(keyMatchesEntry(Key::plain('H'), std::string("\0H", 2)));
  EXPECT_FALSE(keyMatchesEntry(Key::plain(0), ""));
}

std::string tableText(int entries) {
  std::string text = "x,OK,Ctrl,A,-,5\r\n";
  // Entries 51 to 55 contain a comma and blanks, which come back whole only if the full line is
  // read. The others hold their own number, so a shift by one entry would show.
  for (int n = 1; n <= entries; ++n) text += n >= 51 && n <= 55 ? "a, b c\r\n" : std::to_string(n) + "\r\n";
  return text;
}

TEST(KeyTableTest, FileErrors) {
  EXPECT_EQ(errorNumberOf(::testing::TempDir() + "no-such-TABLE.KYS"), rterr::kFileNotFound);
  EXPECT_EQ(errorNumberOf(writeFile("short.kys", tableText(59))), rterr::kInputPastEnd);
  EXPECT_EQ(errorNumberOf(writeFile("empty.kys", "")), rterr::kInputPastEnd);
  // A full table follows the Ctrl-Z, yet reading has to end there.
  EXPECT_EQ(errorNumberOf(writeFile("ctrlz.kys", "x,OK,Ctrl,A,-,5\r\n\x1a" + tableText(60))),
            rterr::kInputPastEnd);
  // The settings line with its line end is 17 bytes long, so substr(17) leaves just the entries to
  // follow the spoiled line.
  EXPECT_EQ(errorNumberOf(writeFile("delay.kys", "x,OK,Ctrl,A,-,three\r\n" + tableText(60).substr(17))),
            13);
  EXPECT_EQ(errorNumberOf(writeFile("delay2.kys", "x,OK,Ctrl,A,-,2.5\r\n" + tableText(60).substr(17))),
            13);
}

TEST(KeyTableTest, ReadsSettingsAndLines) {
  const KeyTable t = readKeyTable(writeFile("ok.kys", tableText(60)));
  EXPECT_EQ(t.confirmWord, "OK");
  EXPECT_FALSE(t.dayFirst());
  EXPECT_FALSE(t.signBefore());
  EXPECT_EQ(t.messageDelay, 5);
  EXPECT_EQ(t.entry(50), "50");
  EXPECT_EQ(t.entry(51), "a, b c");
  EXPECT_EQ(t.entry(56), "56");
  EXPECT_EQ(t.entry(60), "60");
  EXPECT_EQ(t.entry(61), "");
  EXPECT_EQ(t.entry(0), "");
}

}  // namespace
}  // namespace zelmir::console
