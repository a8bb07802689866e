#include "zmdefs/drawn_screen.h"

namespace zelmir::tools {

namespace {

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::string place(size_t row, size_t column) {
  return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) + ": ";
}

// The mark's content: a name, optionally "(" element ")", then blanks only.
bool readMark(const std::string& inside, DrawnField& field, std::string& why) {
  size_t p = 0;
  while (p < inside.size() && nameCharacter(inside[p])) ++p;
  field.name = inside.substr(0, p);
  if (field.name.empty()) {
    why = "a field mark must start with the field's name";
    return false;
  }
  if (p < inside.size() && inside[p] == '(') {
    const size_t close = inside.find(')', p);
    if (close == std::string::npos || close == p + 1) {
      why = "the element of " + field.name + " must stand between ( and )";
      return false;
    }
    field.element = inside.substr(p + 1, close - p - 1);
    p = close + 1;
  }
  for (; p < inside.size(); ++p)
    if (inside[p] != ' ') {
      why = "the mark of " + field.name + " holds more than the name: pad it with blanks only";
      return false;
    }
  return true;
}

}  // namespace

bool readDrawnLayout(const std::vector<std::string>& rows, char fieldDelimiter,
                     std::vector<std::string>& rowText, std::vector<DrawnField>& fields,
                     std::string& message) {
  rowText.clear();
  fields.clear();
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::string& drawn = rows[r];
    std::string text = drawn;
    std::vector<DrawnField> onRow;
    for (size_t c = 0; c < drawn.size(); ++c) {
      const char open = drawn[c];
      if (open != '[' && open != '{') continue;
      const char close = open == '[' ? ']' : '}';
      const size_t end = drawn.find(close, c + 1);
      if (end == std::string::npos) {
        message = place(r, c) + "the field mark has no closing " + std::string(1, close);
        return false;
      }
      DrawnField field;
      std::string why;
      if (!readMark(drawn.substr(c + 1, end - c - 1), field, why)) {
        message = place(r, c) + why;
        return false;
      }
      field.row = static_cast<int>(r + 1);
      field.column = static_cast<int>(c + 1);
      field.width = static_cast<int>(end - c + 1);
      field.shownOnly = open == '{';
      onRow.push_back(field);
      c = end;
    }
    // A list row (the delimiter outside the marks) keeps its fields' places
    // as runs of the delimiter, as the screen designer's layouts do.
    std::string outside = drawn;
    for (const DrawnField& f : onRow) outside.replace(f.column - 1, f.width, f.width, ' ');
    const bool listRow = outside.find(fieldDelimiter) != std::string::npos;
    for (const DrawnField& f : onRow)
      text.replace(f.column - 1, f.width, f.width, listRow ? fieldDelimiter : ' ');
    text.erase(text.find_last_not_of(' ') + 1);
    rowText.push_back(text);
    fields.insert(fields.end(), onRow.begin(), onRow.end());
  }
  return true;
}

}  // namespace zelmir::tools
