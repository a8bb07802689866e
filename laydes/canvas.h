// The picture of a screen being designed: 23 rows of 80 code page 437
// characters (rows 24 and 25 of the terminal stay the message lines) and
// the fields placed on them, each shown as its mark ("[TITLE    ]" entered,
// "{TITLE}" shown only), as wide as the field with its brackets. Every edit
// is checked against the fields (text never goes under a field, a field
// never over another or past the edge) and can be taken back by undo.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelmir::laydes {

constexpr int kCanvasRows = 23;
constexpr int kCanvasColumns = 80;

struct PlacedField {
  int row = 1;
  int column = 1;  // of the opening bracket
  int width = 0;   // the mark's width, brackets included
  std::string name;
  std::string element;  // "" or the element: "3", "CUR_MON"
  bool shownOnly = false;
  std::string file;  // the database file the definition comes from
  int number = 0;    // the field number of its statements; 0 for a new field
  // What a stored field has that a drawing cannot show (flag48, picture, a
  // field of its own's type ...), handed back when the screen is saved.
  nlohmann::json kept = nlohmann::json::object();

  int lastColumn() const { return column + width - 1; }
  bool covers(int r, int c) const { return r == row && c >= column && c <= lastColumn(); }
  // As shown on the canvas and in a drawn layout.
  std::string mark() const;
  // The name with its element: "MONTHS(1)".
  std::string shownName() const;
};

// A mark is as wide as its field (brackets included), but never narrower
// than the name (with the element) between its brackets.
int markWidth(const std::string& name, const std::string& element, int fieldWidth);

struct Block {
  int top = 1, left = 1, bottom = 1, right = 1;
  bool contains(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};
// The block between two corners given in any order.
Block blockBetween(int row1, int col1, int row2, int col2);

class Canvas {
 public:
  Canvas();

  uint8_t at(int row, int col) const { return static_cast<uint8_t>(text_[row - 1][col - 1]); }
  const std::vector<PlacedField>& fields() const { return fields_; }
  const PlacedField* fieldAt(int row, int col) const;
  bool changed() const { return changed_; }
  void markSaved() { changed_ = false; }

  // The edits. Each returns false with `why` and changes nothing when
  // refused; a change done can be taken back with undo().
  bool type(int row, int col, uint8_t ch, bool insert, std::string& why);
  // Del at the cursor: the field there is removed, else the character, the
  // text up to the next field moving left.
  bool erase(int row, int col, std::string& why);
  bool drawBox(const Block& b, bool doubleLines, std::string& why);
  // With a list delimiter the field starts a row of a list: the delimiter
  // goes into the blank just before it, in the same change.
  bool place(const PlacedField& field, std::string& why, char listDelimiter = '\0');
  bool removeBlock(const Block& b, std::string& why);
  // Copies (or moves) the block so that its top left corner is at (row, col).
  bool copyBlock(const Block& b, int row, int col, bool move, std::string& why);
  bool undo();

  // The rows as a drawn layout gives them: text with the marks in place,
  // trailing blanks cut, trailing empty rows left out (code page 437).
  std::vector<std::string> drawnRows() const;
  // Loads stored rows (list rows keep their fields' places as runs of the
  // delimiter: those cells are blanked) and fields; forgets any undo.
  void load(const std::array<std::string, kCanvasRows>& rows, std::vector<PlacedField> fields);

 private:
  struct State {
    std::array<std::string, kCanvasRows> text;
    std::vector<PlacedField> fields;
  };
  void remember();
  bool underField(int row, int left, int right) const;  // a field covers a cell of the span
  // The text cells from col to the next field on the row (or the edge).
  int spanEnd(int row, int col) const;

  std::array<std::string, kCanvasRows> text_;
  std::vector<PlacedField> fields_;
  bool canUndo_ = false;
  State before_;
  bool changed_ = false;
};

}  // namespace zelmir::laydes
