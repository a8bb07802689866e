/*
 * Draws the heading and the empty main screen that the rest of DICTMT fills with values. The fixed
 * text comes from one table of labels, laid out downwards from the system name's row, so the table
 * and the row constants must stay in step.
 */
#include "dictmt/main_screen.h"

#include "console/configuration.h"
#include "console/drawbox.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/zmcolor.h"

namespace zelmir::dictmt {

using namespace console;

namespace {

constexpr int kLabelCol = 17;
// One entry for each row from 5 on. A nullptr skips a row that holds a rule: the third entry is
// row 7, the eighth row 12.
constexpr const char* kLabels[] = {
    "System Name      :", "Description      :", nullptr,
    "File name        :", "Description      :", "Type             :", "Record Length    :", nullptr,
    "Field Name       :", "Description      :", "Type             :", "Width            :",
    "No. of Decimals  :", "Right Justified? :", "Fill character   :", "Array?           :",
    "No. of elements  :"};

}  // namespace

void drawHeading(const std::string& subtitle) {
  const Configuration& config = configuration();
  drawBannerRow();
  PRT(2, 1, config.workingDate);
  brightColours();
  writeCentredOnly(3, subtitle);
  normalColours();
}

void drawMainScreen() {
  // A message still young (a failed system deletion) stays its four seconds
  // before the new screen replaces it.
  awaitMessageLines();
  normalColours();
  clearScreen();
  drawHeading("SYSTEM-DATABASE-FIELD DEFINITION");
  DRAWBOX(4, 15, 22, 64);
  DRAWBOX(7, 15, 7, 64);
  DRAWBOX(12, 15, 12, 64);
  int r = row::kSystemName;
  for (const char* label : kLabels) {
    if (label) PRT(r, kLabelCol, label);
    ++r;
  }
}

}  // namespace zelmir::dictmt
