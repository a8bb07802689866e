#include "console/program_heading.h"

#include "console/configuration.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/zmcolor.h"

namespace zelmir::console {

void writeCentredOnly(int r, std::string_view text) {
  // The length test comes first because size() is unsigned and 80 - size would wrap; 5 characters
  // start at 75 / 2 + 1 = 38.
  const int col = text.size() >= 80 ? 1 : static_cast<int>((80 - text.size()) / 2) + 1;
  PRT(r, col, text.substr(0, 80));
}

void drawBannerRow() {
  normalColours();
  PRT(1, 3, "Date");
  PRT(1, 74, "Time");
  reverseColours();
  writeCentredOnly(1, banner(configuration()));
  normalColours();
}

void drawProgramHeading(std::string_view subtitle) {
  awaitMessageLines();
  normalColours();
  clearScreen();
  drawBannerRow();
  PRT(2, 1, configuration().workingDate);
  brightColours();
  writeCentredOnly(3, subtitle);
  normalColours();
}

}  // namespace zelmir::console
