// The canvas as the designer edits it: text in both modes, boxes whose
// junctions merge, fields refused where they do not fit, blocks and undo,
// and the drawn rows the definition writer reads.
#include <gtest/gtest.h>

#include "laydes/canvas.h"

namespace zelmir::laydes {
namespace {

PlacedField field(const std::string& name, int row, int col, int width, bool shown = false) {
  PlacedField f;
  f.name = name;
  f.row = row;
  f.column = col;
  f.width = width;
  f.shownOnly = shown;
  return f;
}

void typeText(Canvas& c, int row, int col, const std::string& text, bool insert = false) {
  std::string why;
  for (char ch : text) ASSERT_TRUE(c.type(row, col++, static_cast<uint8_t>(ch), insert, why)) << why;
}

std::string row(const Canvas& c, int r) {
  const auto rows = c.drawnRows();
  return r <= static_cast<int>(rows.size()) ? rows[r - 1] : "";
}

TEST(CanvasTest, TextInOverwriteAndInsertStopsAtAField) {
  Canvas c;
  std::string why;
  typeText(c, 2, 4, "BOOKS");
  typeText(c, 2, 4, "XY");
  EXPECT_EQ(row(c, 2), "   XYOKS");
  typeText(c, 2, 4, "AB", true);
  EXPECT_EQ(row(c, 2), "   ABXYOKS");
  ASSERT_TRUE(c.place(field("TITLE", 2, 20, 8), why)) << why;
  // Insert pushes the text up to the field; a full span is refused.
  typeText(c, 2, 12, "12345678");
  EXPECT_FALSE(c.type(2, 4, 'Z', true, why));
  EXPECT_NE(why.find("No room"), std::string::npos);
  EXPECT_FALSE(c.type(2, 21, 'Z', false, why));
  EXPECT_FALSE(c.type(3, 1, '[', false, why));
  ASSERT_TRUE(c.erase(2, 4, why));
  EXPECT_EQ(row(c, 2), "   BXYOKS 12345678 [TITLE ]");
}

TEST(CanvasTest, FieldsRefusedOverAnotherOrPastTheEdge) {
  Canvas c;
  std::string why;
  ASSERT_TRUE(c.place(field("BOOKNO", 4, 14, 8), why));
  struct Case {
    int row, col, width;
  } refused[] = {{4, 21, 5}, {4, 10, 5}, {4, 16, 2}, {4, 75, 7}, {24, 1, 4}};
  for (const Case& k : refused) {
    EXPECT_FALSE(c.place(field("TITLE", k.row, k.col, k.width), why)) << k.row << "," << k.col;
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(c.place(field("TITLE", 4, 22, 5), why)) << why;
  EXPECT_TRUE(c.place(field("AUTHOR", 5, 73, 8), why)) << why;
  EXPECT_EQ(c.fieldAt(4, 21)->name, "BOOKNO");
  EXPECT_EQ(c.fieldAt(4, 22)->name, "TITLE");
  EXPECT_EQ(c.fieldAt(5, 80)->name, "AUTHOR");
}

TEST(CanvasTest, MarksAreAtLeastTheNameAndShowEntryOrDisplay) {
  EXPECT_EQ(markWidth("BOOKNO", "", 5), 8);
  EXPECT_EQ(markWidth("TITLE", "", 30), 30);
  EXPECT_EQ(markWidth("MONTHS", "12", 3), 12);
  PlacedField f = field("MONTHS", 1, 1, 12, true);
  f.element = "12";
  EXPECT_EQ(f.mark(), "{MONTHS(12)}");
  EXPECT_EQ(field("TITLE", 1, 1, 10).mark(), "[TITLE   ]");
}

TEST(CanvasTest, BoxesMergeTheirJunctions) {
  Canvas c;
  std::string why;
  ASSERT_TRUE(c.drawBox(blockBetween(5, 10, 1, 1), false, why));
  ASSERT_TRUE(c.drawBox({3, 1, 3, 10}, false, why));  // a line across it
  ASSERT_TRUE(c.drawBox({1, 5, 5, 5}, true, why));    // a double line down
  EXPECT_EQ(c.at(1, 1), 218);
  EXPECT_EQ(c.at(5, 10), 217);
  EXPECT_EQ(c.at(3, 1), 195);   // ├
  EXPECT_EQ(c.at(3, 10), 180);  // ┤
  EXPECT_EQ(c.at(1, 5), 210);   // ╥ single across, double down
  EXPECT_EQ(c.at(3, 5), 215);   // ╫
  EXPECT_EQ(c.at(5, 5), 208);   // ╨
  ASSERT_TRUE(c.place(field("X", 8, 3, 4), why));
  EXPECT_FALSE(c.drawBox({7, 1, 9, 4}, false, why));
}

TEST(CanvasTest, BlocksMoveCopyDeleteAndUndoTakesBackTheLastChange) {
  Canvas c;
  std::string why;
  typeText(c, 2, 2, "Title:");
  ASSERT_TRUE(c.place(field("TITLE", 2, 9, 8), why));
  ASSERT_TRUE(c.copyBlock({2, 2, 2, 16}, 5, 2, false, why)) << why;
  EXPECT_EQ(row(c, 5), " Title: [TITLE ]");
  EXPECT_EQ(c.fieldAt(5, 9)->number, 0);
  ASSERT_TRUE(c.undo());
  EXPECT_EQ(row(c, 5), "");
  EXPECT_FALSE(c.undo());
  EXPECT_FALSE(c.copyBlock({2, 2, 2, 12}, 5, 2, false, why));  // cuts the field
  EXPECT_FALSE(c.copyBlock({2, 2, 2, 16}, 23, 70, true, why));  // off the edge
  EXPECT_FALSE(c.copyBlock({2, 2, 2, 16}, 2, 5, false, why));   // onto the field itself
  EXPECT_EQ(row(c, 2), " Title: [TITLE ]");
  ASSERT_TRUE(c.copyBlock({2, 2, 2, 16}, 7, 10, true, why)) << why;
  EXPECT_EQ(row(c, 2), "");
  EXPECT_EQ(row(c, 7), "         Title: [TITLE ]");
  ASSERT_TRUE(c.removeBlock({7, 1, 7, 80}, why));
  EXPECT_TRUE(c.fields().empty());
  EXPECT_TRUE(c.drawnRows().empty());
  ASSERT_TRUE(c.undo());
  EXPECT_EQ(c.fields().size(), 1u);
}

TEST(CanvasTest, AListRowGetsItsDelimiterBeforeTheFirstField) {
  Canvas c;
  std::string why;
  EXPECT_FALSE(c.place(field("ORDNO", 6, 1, 8), why, '~'));
  ASSERT_TRUE(c.place(field("ORDNO", 6, 5, 8), why, '~'));
  ASSERT_TRUE(c.place(field("ODATE", 6, 14, 8), why));
  EXPECT_EQ(row(c, 6), "   ~[ORDNO ] [ODATE ]");
  ASSERT_TRUE(c.undo());
  EXPECT_EQ(row(c, 6), "   ~[ORDNO ]");
}

TEST(CanvasTest, LoadBlanksTheStoredPlacesOfFields) {
  std::array<std::string, kCanvasRows> rows;
  rows[5] = "   ~~~~~~~~~ text";
  Canvas c;
  c.load(rows, {field("ORDNO", 6, 5, 8)});
  EXPECT_EQ(row(c, 6), "   ~[ORDNO ] text");
  EXPECT_FALSE(c.changed());
}

}  // namespace
}  // namespace zelmir::laydes
