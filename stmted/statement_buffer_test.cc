// The buffer arithmetic of the statement editor: moving lines, block reads,
// the cursor windows and what a save writes.
#include "stmted/statement_buffer.h"

#include <gtest/gtest.h>

#include "dictionary/statement_keys.h"

namespace zelmir::stmted {
namespace {

// Lines 1..n filled with "L1", "L2" ...
StatementBuffer filled(int n) {
  StatementBuffer b;
  for (int i = 1; i <= n; ++i) b.setLine(i, "L" + std::to_string(i));
  return b;
}

std::vector<std::string> texts(const StatementBuffer& b, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(b.line(i));
  return out;
}

// Expected keys come from the same encoder that planSave uses, so the tests compare whole keys
// without spelling out their byte layout.
std::string key(int field, int process, int line, const std::string& text) {
  return dictionary::encode(dictionary::StatementKey{field, process, line, text});
}

TEST(StatementBuffer, InsertDropsLine300AndDeleteEmptiesIt) {
  StatementBuffer b = filled(300);
  b.insertLine(299);
  EXPECT_EQ(b.line(299), "");
  EXPECT_EQ(b.line(300), "L299");  // L300 is lost
  b.insertLine(300);               // nothing on the last line
  EXPECT_EQ(b.line(300), "L299");
  b.deleteLine(1);
  EXPECT_EQ(b.line(1), "L2");
  EXPECT_EQ(b.line(300), "");
}

TEST(StatementBuffer, ContinuedLinesJoinBeforeTheLastOne) {
  StatementBuffer b;
  b.setLine(1, "x = 1");
  b.setLine(2, "y = ~A~ +;");
  b.setLine(3, " ~B~ + ;");
  b.setLine(4, "~C~");
  EXPECT_EQ(b.statementEndingAt(4), "y = ~A~ +; ~B~ + ;~C~");
  EXPECT_EQ(b.statementEndingAt(1), "x = 1");
}

TEST(StatementBuffer, ReadBlockInsertsAtTheCursorAndKeepsTheRest) {
  StatementBuffer b = filled(8);
  std::vector<std::string> block;
  for (int i = 1; i <= 20; ++i) block.push_back("B" + std::to_string(i));
  block.insert(block.begin() + 3, "");  // an empty line takes no place
  EXPECT_EQ(b.readBlock(5, block), 20);
  EXPECT_EQ(b.line(4), "L4");
  EXPECT_EQ(b.line(5), "B1");
  EXPECT_EQ(b.line(24), "B20");
  EXPECT_EQ(texts(b, 25, 29), (std::vector<std::string>{"L5", "L6", "L7", "L8", ""}));
}

TEST(StatementBuffer, ReadBlockStopsWhenTheRoomIsUsed) {
  StatementBuffer b = filled(297);
  EXPECT_EQ(b.readBlock(2, {"A", "B", "C", "D", "E"}), 3);
  EXPECT_EQ(texts(b, 1, 5), (std::vector<std::string>{"L1", "A", "B", "C", "L2"}));
  EXPECT_EQ(b.line(300), "L297");

  StatementBuffer full = filled(300);
  EXPECT_EQ(full.readBlock(10, {"A"}), 0);
  EXPECT_EQ(full.line(10), "L10");
  EXPECT_EQ(full.line(300), "L300");

  // Line 300 filled after empty lines: nothing read, nothing moved.
  StatementBuffer tail;
  tail.setLine(300, "LAST");
  EXPECT_EQ(tail.readBlock(1, {"A"}), 0);
  EXPECT_EQ(tail.line(300), "LAST");
}

TEST(StatementBuffer, BlockOfAReversedRangeSkipsEmptyLines) {
  StatementBuffer b = filled(10);
  b.setLine(6, "");
  EXPECT_EQ(b.block(10, 4), (std::vector<std::string>{"L4", "L5", "L7", "L8", "L9", "L10"}));
}

TEST(StatementBuffer, MarkerOnlyAndUnstorableLines) {
  StatementBuffer b;
  b.setLine(1, "#before");
  EXPECT_TRUE(b.markerOnly("#"));
  b.setLine(3, "x");
  EXPECT_FALSE(b.markerOnly("#"));
  EXPECT_EQ(b.firstUnstorableLine(), 0);
  b.setLine(256, "y");
  EXPECT_EQ(b.firstUnstorableLine(), 256);
}

TEST(SavePlan, MarkerAloneRemovesEveryStoredKey) {
  StatementBuffer b;
  b.setLine(1, "#BEFORE");
  b.setStoredKey(1, key(3, 0, 1, "#BEFORE"));
  b.setStoredKey(2, key(3, 0, 2, "x = 1"));
  const SavePlan plan = planSave(b, 3, 0, "#");
  // A lone marker is not stored, so no line has a wanted key and even the key that matches the
  // marker's own text is deleted.
  EXPECT_EQ(plan.deletes.size(), 2u);
  EXPECT_TRUE(plan.adds.empty());
}

TEST(SavePlan, UnchangedLinesKeepTheirKeys) {
  StatementBuffer b;
  b.setLine(1, "#BEFORE");
  b.setLine(2, "x = 1");
  b.setLine(3, "y = 2");
  b.setStoredKey(1, key(7, 1, 1, "#BEFORE"));
  b.setStoredKey(2, key(7, 1, 2, "x = 0"));
  const SavePlan plan = planSave(b, 7, 1, "#");
  EXPECT_EQ(plan.deletes, std::vector<std::string>{key(7, 1, 2, "x = 0")});
  EXPECT_EQ(plan.adds, (std::vector<std::string>{key(7, 1, 2, "x = 1"), key(7, 1, 3, "y = 2")}));
}

TEST(SavePlan, LinesLoadedAcrossAGapAreRenumbered) {
  // Stored lines 1 and 3 load as lines 1 and 2. A new line 3 with the text
  // of the stored line 3 must not clash with it, nor sort among the others
  // by its text.
  StatementBuffer b;
  b.setLine(1, "A");
  b.setLine(2, "B");
  b.setLine(3, "0");
  b.setStoredKey(1, key(1, 0, 1, "A"));
  b.setStoredKey(2, key(1, 0, 3, "B"));
  const SavePlan plan = planSave(b, 1, 0, "#");
  EXPECT_EQ(plan.deletes, std::vector<std::string>{key(1, 0, 3, "B")});
  EXPECT_EQ(plan.adds, (std::vector<std::string>{key(1, 0, 2, "B"), key(1, 0, 3, "0")}));
}

TEST(Positions, FieldListEndPageDownAndUp) {
  struct Case {
    int count, top, row;
  };
  // The cursor must land on the last entry, so top + row - 1 equals the count: 14 entries give 2 +
  // 13 - 1, and 30 give 18 + 13 - 1. The row goes no higher than 13.
  for (const Case c : {Case{14, 2, 13}, Case{12, 1, 12}, Case{5, 1, 5}, Case{30, 18, 13}}) {
    FieldListPosition p{c.count};
    p.end();
    EXPECT_EQ(p.top, c.top) << c.count;
    EXPECT_EQ(p.row, c.row) << c.count;
  }
  FieldListPosition p{30};
  p.row = 3;
  p.pageDown();
  EXPECT_EQ(p.top, 12);
  p.pageUp();
  EXPECT_EQ(p.top, 1);  // not before entry 1
  p.pageDown();
  p.pageDown();
  EXPECT_EQ(p.top, 23);
  p.pageUp();
  EXPECT_EQ(p.top, 11);  // 11 forward, 12 back: not the top it came from
  EXPECT_EQ(p.row, 3);

  FieldListPosition few{15, 1, 14};
  few.pageDown();  // entry 15 exists: top 12, the cursor on entry 15
  // Entry 12 + 14 - 1 = 25 does not exist, so the cursor moves up to row 4, which is entry 15.
  EXPECT_EQ(few.top, 12);
  EXPECT_EQ(few.current(), 15);
  few.pageDown();  // entry 26 does not
  EXPECT_EQ(few.top, 12);
  few.down();
  EXPECT_EQ(few.current(), 15);
}

TEST(Positions, EditorEndAndPages) {
  EditorPosition p;
  p.end(filled(5).firstEmptyFrom(1));
  EXPECT_EQ(p.top, 1);
  EXPECT_EQ(p.current(), 17);
  p.home();
  p.end(filled(30).firstEmptyFrom(1));
  EXPECT_EQ(p.top, 15);
  EXPECT_EQ(p.current(), 31);
  // A full buffer has no empty line; firstEmptyFrom then answers 300 and End stops on the last
  // line.
  p.end(filled(300).firstEmptyFrom(1));
  EXPECT_EQ(p.current(), 300);

  EditorPosition q{283, 17};
  q.pageDown();  // 283 + 17 = 300 does not pass line 300
  EXPECT_EQ(q.top, 297);
  EXPECT_EQ(q.current(), 300);
  q.down();
  EXPECT_EQ(q.current(), 300);
  q.pageUp();
  EXPECT_EQ(q.top, 282);
  EditorPosition r{284, 1};
  r.pageDown();
  EXPECT_EQ(r.top, 284);
}

}  // namespace
}  // namespace zelmir::stmted
