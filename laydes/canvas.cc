#include "laydes/canvas.h"

#include <algorithm>

#include "console/drawbox.h"

namespace zelmir::laydes {

std::string PlacedField::shownName() const { return element.empty() ? name : name + "(" + element + ")"; }

std::string PlacedField::mark() const {
  std::string inside = shownName();
  if (static_cast<int>(inside.size()) < width - 2) inside.resize(width - 2, ' ');
  return (shownOnly ? "{" : "[") + inside + (shownOnly ? "}" : "]");
}

int markWidth(const std::string& name, const std::string& element, int fieldWidth) {
  const int least = static_cast<int>(name.size() + (element.empty() ? 0 : element.size() + 2)) + 2;
  return std::max(fieldWidth, least);
}

Block blockBetween(int row1, int col1, int row2, int col2) {
  return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

Canvas::Canvas() {
  for (std::string& row : text_) row.assign(kCanvasColumns, ' ');
}

const PlacedField* Canvas::fieldAt(int row, int col) const {
  for (const PlacedField& f : fields_)
    if (f.covers(row, col)) return &f;
  return nullptr;
}

void Canvas::remember() {
  before_ = {text_, fields_};
  canUndo_ = true;
  changed_ = true;
}

bool Canvas::undo() {
  if (!canUndo_) return false;
  text_ = before_.text;
  fields_ = before_.fields;
  canUndo_ = false;
  changed_ = true;
  return true;
}

bool Canvas::underField(int row, int left, int right) const {
  for (const PlacedField& f : fields_)
    if (f.row == row && f.column <= right && f.lastColumn() >= left) return true;
  return false;
}

int Canvas::spanEnd(int row, int col) const {
  int end = kCanvasColumns;
  for (const PlacedField& f : fields_)
    if (f.row == row && f.column > col) end = std::min(end, f.column - 1);
  return end;
}

namespace {
const char* const kOnAField = "A field is here: Del removes it";
}

bool Canvas::type(int row, int col, uint8_t ch, bool insert, std::string& why) {
  if (ch == '[' || ch == '{') {
    why = "[ and { mark fields: place a field with F3";
    return false;
  }
  if (fieldAt(row, col)) {
    why = kOnAField;
    return false;
  }
  std::string& line = text_[row - 1];
  const int end = spanEnd(row, col);
  if (insert && line[end - 1] != ' ') {
    why = "No room to insert: the text would be pushed into a field or off the row";
    return false;
  }
  remember();
  if (insert) {
    line.erase(end - 1, 1);
    line.insert(col - 1, 1, static_cast<char>(ch));
  } else {
    line[col - 1] = static_cast<char>(ch);
  }
  return true;
}

bool Canvas::erase(int row, int col, std::string& why) {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].covers(row, col)) {
      remember();
      fields_.erase(fields_.begin() + static_cast<long>(i));
      return true;
    }
  std::string& line = text_[row - 1];
  const int end = spanEnd(row, col);
  if (end < col) {
    why = kOnAField;
    return false;
  }
  remember();
  line.erase(col - 1, 1);
  line.insert(end - 1, 1, ' ');
  return true;
}

bool Canvas::drawBox(const Block& b, bool doubleLines, std::string& why) {
  bool crosses = false;
  console::forEachBoxCell(b.top, b.left, b.bottom, b.right, doubleLines,
                          [&](int r, int c, uint8_t, char) { crosses = crosses || fieldAt(r, c); });
  if (crosses) {
    why = "A line cannot cross a field";
    return false;
  }
  remember();
  console::forEachBoxCell(b.top, b.left, b.bottom, b.right, doubleLines, [&](int r, int c, uint8_t ch, char inward) {
    char& cell = text_[r - 1][c - 1];
    cell = static_cast<char>(console::mergeLineChar(static_cast<uint8_t>(cell), ch, inward));
  });
  return true;
}

bool Canvas::place(const PlacedField& field, std::string& why, char listDelimiter) {
  if (field.row < 1 || field.row > kCanvasRows || field.column < 1 || field.lastColumn() > kCanvasColumns) {
    why = "The field " + field.shownName() + " (" + std::to_string(field.width) +
          " wide with its brackets) does not fit on the row here";
    return false;
  }
  if (underField(field.row, field.column, field.lastColumn())) {
    why = "A field cannot be placed over another field";
    return false;
  }
  if (listDelimiter && (field.column == 1 || text_[field.row - 1][field.column - 2] != ' ' ||
                        fieldAt(field.row, field.column - 1))) {
    why = std::string("A row of a list needs a blank before its first field for ") + listDelimiter;
    return false;
  }
  remember();
  if (listDelimiter) text_[field.row - 1][field.column - 2] = listDelimiter;
  // The text under a field gives way to it.
  text_[field.row - 1].replace(field.column - 1, field.width, field.width, ' ');
  fields_.push_back(field);
  std::sort(fields_.begin(), fields_.end(), [](const PlacedField& a, const PlacedField& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return true;
}

bool Canvas::removeBlock(const Block& b, std::string& why) {
  (void)why;
  remember();
  for (int r = b.top; r <= b.bottom; ++r)
    text_[r - 1].replace(b.left - 1, b.right - b.left + 1, b.right - b.left + 1, ' ');
  // A field goes with the block when it lies wholly inside.
  std::erase_if(fields_, [&](const PlacedField& f) { return b.contains(f.row, f.column) && b.contains(f.row, f.lastColumn()); });
  return true;
}

bool Canvas::copyBlock(const Block& b, int row, int col, bool move, std::string& why) {
  const int height = b.bottom - b.top, width = b.right - b.left;
  if (row < 1 || col < 1 || row + height > kCanvasRows || col + width > kCanvasColumns) {
    why = "The block does not fit there";
    return false;
  }
  for (const PlacedField& f : fields_) {
    const bool inside = b.contains(f.row, f.column) && b.contains(f.row, f.lastColumn());
    const bool partly = !inside && f.row >= b.top && f.row <= b.bottom && f.column <= b.right && f.lastColumn() >= b.left;
    if (partly) {
      why = "The block cuts the field " + f.shownName() + ": take it whole or leave it out";
      return false;
    }
  }
  const State old{text_, fields_};
  std::vector<std::string> cut;
  std::vector<PlacedField> carried;
  for (int r = b.top; r <= b.bottom; ++r) cut.push_back(text_[r - 1].substr(b.left - 1, width + 1));
  for (const PlacedField& f : fields_)
    if (b.contains(f.row, f.column) && b.contains(f.row, f.lastColumn())) carried.push_back(f);
  if (move) {
    std::erase_if(fields_, [&](const PlacedField& f) { return b.contains(f.row, f.column); });
    for (int r = b.top; r <= b.bottom; ++r) text_[r - 1].replace(b.left - 1, width + 1, width + 1, ' ');
  }
  // The fields the block lands on would be covered: refused, all as it was.
  const Block target{row, col, row + height, col + width};
  for (const PlacedField& f : fields_)
    if (f.row >= target.top && f.row <= target.bottom && f.column <= target.right && f.lastColumn() >= target.left) {
      text_ = old.text;
      fields_ = old.fields;
      why = "The block would cover the field " + f.shownName();
      return false;
    }
  for (int r = 0; r <= height; ++r) text_[row + r - 1].replace(col - 1, width + 1, cut[r]);
  for (PlacedField f : carried) {
    f.row += row - b.top;
    f.column += col - b.left;
    // A copy is a new field with statements of its own; a moved field keeps its own.
    if (!move) f.number = 0;
    fields_.push_back(f);
  }
  std::sort(fields_.begin(), fields_.end(), [](const PlacedField& a, const PlacedField& x) {
    return a.row != x.row ? a.row < x.row : a.column < x.column;
  });
  before_ = old;
  canUndo_ = true;
  changed_ = true;
  return true;
}

std::vector<std::string> Canvas::drawnRows() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= kCanvasRows; ++r) {
    std::string line = text_[r - 1];
    for (const PlacedField& f : fields_)
      if (f.row == r) line.replace(f.column - 1, f.width, f.mark());
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

void Canvas::load(const std::array<std::string, kCanvasRows>& rows, std::vector<PlacedField> fields) {
  for (int r = 0; r < kCanvasRows; ++r) {
    text_[r] = rows[r].substr(0, kCanvasColumns);
    text_[r].resize(kCanvasColumns, ' ');
  }
  fields_ = std::move(fields);
  for (const PlacedField& f : fields_)
    if (f.row >= 1 && f.row <= kCanvasRows && f.column >= 1 && f.column <= kCanvasColumns)
      text_[f.row - 1].replace(f.column - 1, std::min(f.width, kCanvasColumns - f.column + 1),
                               std::min(f.width, kCanvasColumns - f.column + 1), ' ');
  std::sort(fields_.begin(), fields_.end(), [](const PlacedField& a, const PlacedField& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  canUndo_ = false;
  changed_ = false;
}

}  // namespace zelmir::laydes
