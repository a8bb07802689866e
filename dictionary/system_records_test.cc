// The system records at their byte positions, and each kind round-tripping.
#include "dictionary/system_records.h"

#include <gtest/gtest.h>

#include "dictionary/record_fields.h"

namespace zelmir::dictionary {
namespace {

// Positions count from 1, as in the record layout, so pos - 1 turns them into string offsets.
std::string bytes(std::string_view key, int pos, int width) {
  return std::string(key.substr(pos - 1, width));
}

TEST(RecordFieldsTest, NumbersAndTextsAtTheirWidths) {
  std::string r(20, 'x');
  putWord(r, 3, 1200);
  // 1200 is 0x04B0, stored as B0 then 04.
  EXPECT_EQ(bytes(r, 3, 2), "\xb0\x04");  // low byte first
  EXPECT_EQ(getWord(r, 3), 1200);
  putWord(r, 3, -2);
  EXPECT_EQ(getWord(r, 3), -2);
  // Words are read back as signed 16-bit values, so 32768 comes back as -32768; 32767 is the
  // largest length that survives the trip.
  putWord(r, 3, 0x8000);
  EXPECT_EQ(getWord(r, 3), -32768);
  putByte(r, 1, 255);
  EXPECT_EQ(getByte(r, 1), 255);
  putText(r, 5, 6, "ABCDEFGH");  // cut to the width
  // Seven bytes are read for a width of six: the untouched "x" at position 11 shows that the cut
  // text did not spill over.
  EXPECT_EQ(bytes(r, 5, 7), "ABCDEFx");
  putText(r, 5, 6, "AB");
  // A shorter text also clears the rest of its width, so nothing of "ABCDEF" remains behind "AB".
  EXPECT_EQ(bytes(r, 5, 6), std::string("AB\0\0\0\0", 6));
  EXPECT_EQ(getText(r, 5, 6), "AB");
  // Reads never go past the bytes given.
  EXPECT_EQ(getText(r, 18, 10), "xxx");
  EXPECT_EQ(getText(r, 40, 10), "");
  // Position 20 is the last byte, so the missing high byte counts as 0 and the word equals the low
  // byte alone.
  EXPECT_EQ(getWord(r, 20), 'x');
  EXPECT_EQ(getByte(r, 0), 0);
}

TEST(SystemRecordsTest, HeaderAndFile) {
  const std::string a = encode(SystemHeader{"Payroll system", ""});
  ASSERT_EQ(a.size(), 110u);
  EXPECT_EQ(a.substr(0, 15), "APayroll system");
  EXPECT_EQ(a.find_first_not_of('\0', 15), std::string::npos);

  FileRecord f;
  f.name = "TMPFLD";
  f.description = "Temporary Fields";
  const std::string b = encode(f);
  // Kind 1, name 2-11, description 12-36, type 37 and record length 38-39 make the 39 bytes
  // compared.
  EXPECT_EQ(b.substr(0, 39), std::string("BTMPFLD\0\0\0\0Temporary Fields\0\0\0\0\0\0\0\0\0\x01\0\0", 39));
  f.recordLength = 1200;
  f.type = 6;
  f.extra = 'Q';
  FileRecord back;
  ASSERT_TRUE(decode(encode(f), back));
  EXPECT_EQ(back.recordLength, 1200);
  EXPECT_EQ(back.type, 6);
  EXPECT_EQ(back.extra, 'Q');  // type 6 keeps its extra character
  f.type = 1;
  // Offset 39 is position 40; extra still holds 'Q' here, so it is the type that keeps it out of
  // the key.
  EXPECT_EQ(encode(f)[39], '\0');  // no extra character for other types
  EXPECT_FALSE(decode(a, back));
}

TEST(SystemRecordsTest, FieldAtItsPositions) {
  FieldRecord c;
  c.name = "AMOUNT";
  c.file = "SALES";
  c.description = "Amount paid";
  c.type = "NU";
  c.width = 80;
  c.decimals = 2;
  c.rightJustify = 'Y';
  c.fill = '*';
  c.array = 'Y';
  c.elements = 300;
  const std::string k = encode(c);
  EXPECT_EQ(bytes(k, 1, 1), "C");
  EXPECT_EQ(bytes(k, 2, 10), std::string("AMOUNT\0\0\0\0", 10));
  EXPECT_EQ(bytes(k, 12, 10), std::string("SALES\0\0\0\0\0", 10));
  EXPECT_EQ(getText(k, 22, 25), "Amount paid");
  EXPECT_EQ(bytes(k, 47, 2), "NU");
  EXPECT_EQ(getByte(k, 49), 80);
  EXPECT_EQ(getByte(k, 50), 2);
  EXPECT_EQ(bytes(k, 51, 3), "Y*Y");
  // 300 is 0x012C, low byte first: 2C, then 01.
  EXPECT_EQ(bytes(k, 54, 2), "\x2c\x01");
  // The record's own definedWidth is still 0, so the 80 found here shows that encode() repeats
  // width at position 56.
  EXPECT_EQ(getByte(k, 56), 80);
  EXPECT_EQ(bytes(k, 57, 1), "#");
  EXPECT_EQ(k.find_first_not_of('\0', 57), std::string::npos);
  FieldRecord back;
  ASSERT_TRUE(decode(k, back));
  EXPECT_EQ(back.name, "AMOUNT");
  EXPECT_EQ(back.file, "SALES");
  EXPECT_EQ(back.width, 80);
  EXPECT_EQ(back.elements, 300);
  EXPECT_EQ(back.definedWidth, 80);
  EXPECT_EQ(back.valueClass, '#');
  EXPECT_EQ(back.fill, '*');
  EXPECT_EQ(back.key, k);
}

// The numeric cases sit on both sides of each limit: width 4 gives "%" without decimals but "!"
// with one, and the class turns to "#" between widths 6 and 7.
TEST(SystemRecordsTest, ValueClassRule) {
  struct Case {
    const char* type;
    int width, decimals;
    char expected;
  } cases[] = {
      {"DA", 8, 0, '!'}, {"AN", 10, 0, '$'}, {"MO", 10, 0, '$'}, {"LG", 1, 0, '$'},
      {"NU", 4, 0, '%'}, {"NU", 5, 0, '!'}, {"NU", 4, 1, '!'}, {"NU", 6, 2, '!'},
      {"NU", 7, 0, '#'}, {"NU", 12, 2, '#'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(valueClassOf(c.type, c.width, c.decimals), c.expected)
        << c.type << " " << c.width << "," << c.decimals;
}

TEST(SystemRecordsTest, MembershipAndIndex) {
  MembershipRecord d{"SALES", "AMOUNT", ""};
  const std::string dk = encode(d);
  EXPECT_EQ(dk.substr(0, 21), std::string("DSALES\0\0\0\0\0AMOUNT\0\0\0\0", 21));
  MembershipRecord dback;
  ASSERT_TRUE(decode(dk, dback));
  EXPECT_EQ(dback.field, "AMOUNT");

  // Constructions of 0, 60, 61 and 97 characters split 60 + flag + 37.
  for (int length : {0, 1, 60, 61, 97, 120}) {
    IndexRecord e;
    e.file = "SALES";
    e.number = 14;
    e.dupFlag = 'D';
    for (int i = 0; i < length; ++i) e.construction += static_cast<char>('A' + i % 26);
    const std::string k = encode(e);
    ASSERT_EQ(k.size(), 110u);
    EXPECT_EQ(getByte(k, 12), 14);
    // Kind 1, file 2-11, number 12 and construction 13-72 put the flag at 73; the other 37
    // characters fill 74-110, the end of the key.
    EXPECT_EQ(bytes(k, 73, 1), "D");
    EXPECT_EQ(getText(k, 13, 60), e.construction.substr(0, 60));
    // The length test comes first because substr(60) throws on a text shorter than 60.
    EXPECT_EQ(getText(k, 74, 37), length > 60 ? e.construction.substr(60, 37) : "");
    IndexRecord back;
    ASSERT_TRUE(decode(k, back));
    // The two parts join again without the flag between them; of 120 characters the first 97 come
    // back.
    EXPECT_EQ(back.construction, e.construction.substr(0, 97)) << length;
    EXPECT_EQ(back.dupFlag, 'D');
    EXPECT_EQ(back.number, 14);
  }
}

}  // namespace
}  // namespace zelmir::dictionary
