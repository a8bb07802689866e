/*
 * Keeps two screen images for the life of the process and copies them from and to the console's
 * screen.
 */
#include "console/screen_save.h"

#include <array>

#include "console/console.h"

namespace zelmir::console {
namespace {

std::array<ScreenImage, 2>& slots() {
  // Built once, on first use, from a fresh buffer, so restoring an unsaved slot is well defined.
  static std::array<ScreenImage, 2> images = [] {
    std::array<ScreenImage, 2> blank;
    const ScreenImage empty = VideoBuffer().save();
    blank.fill(empty);
    return blank;
  }();
  return images;
}

}  // namespace

bool saveScreen(int slot) {
  if (slot != 1 && slot != 2) return false;
  slots()[slot - 1] = theConsole().screen().save();
  return true;
}

bool restoreScreen(int slot) {
  if (slot != 1 && slot != 2) return false;
  theConsole().screen().restore(slots()[slot - 1]);
  return true;
}

}  // namespace zelmir::console
