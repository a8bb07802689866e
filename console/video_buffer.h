// The 25 x 80 text screen every program draws on: cells of (character byte,
// attribute byte) in code page 437, plus the cursor. Drawing writes cells here
// and nothing else; a terminal backend presents the buffer. Rows and columns
// are counted from 1, as everywhere in the suite.
#pragma once

#include <array>
#include <cstdint>

namespace zelmir::console {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kScreenBytes = kRows * kCols * 2;  // 4000, as a saved screen

enum class CursorShape : uint8_t { Hidden, Underline, Block };

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A saved screen: the cells as character, attribute pairs, row by row.
using ScreenImage = std::array<uint8_t, kScreenBytes>;

class VideoBuffer {
 public:
  VideoBuffer();

  // REQUIRES: 1 <= row <= kRows, 1 <= col <= kCols.
  Cell& at(int row, int col) { return cells_[index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }

  // Writes one cell; a position outside the screen is ignored.
  void put(int row, int col, uint8_t ch, uint8_t attr);
  static bool inside(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }

  // Cursor position (1-based) and shape; positions are clamped to the screen.
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  CursorShape cursorShape() const { return cursorShape_; }
  void setCursor(int row, int col);
  void setCursorShape(CursorShape shape) { cursorShape_ = shape; }

  void fill(uint8_t ch, uint8_t attr);
  ScreenImage save() const;
  void restore(const ScreenImage& image);

 private:
  static int index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  std::array<Cell, kRows * kCols> cells_;
  int cursorRow_ = 1;
  int cursorCol_ = 1;
  CursorShape cursorShape_ = CursorShape::Underline;
};

}  // namespace zelmir::console
