/*
 * Keeps the screen cells in memory, with bounds handling for writes and cursor moves and a
 * byte-for-byte save and restore.
 */
#include "console/video_buffer.h"

#include <algorithm>

namespace zelmir::console {

VideoBuffer::VideoBuffer() { fill(' ', 0x07); }

void VideoBuffer::put(int row, int col, uint8_t ch, uint8_t attr) {
  if (!inside(row, col)) return;
  cells_[index(row, col)] = Cell{ch, attr};
}

void VideoBuffer::setCursor(int row, int col) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorCol_ = std::clamp(col, 1, kCols);
}

void VideoBuffer::fill(uint8_t ch, uint8_t attr) { cells_.fill(Cell{ch, attr}); }

ScreenImage VideoBuffer::save() const {
  ScreenImage image;
  // Cell i fills bytes 2i and 2i + 1, so row 1, column 2 (i = 1) lands in bytes 2 and 3; restore
  // relies on the same layout.
  for (size_t i = 0; i < cells_.size(); ++i) {
    image[2 * i] = cells_[i].ch;
    image[2 * i + 1] = cells_[i].attr;
  }
  return image;
}

void VideoBuffer::restore(const ScreenImage& image) {
  for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = Cell{image[2 * i], image[2 * i + 1]};
}

}  // namespace zelmir::console
