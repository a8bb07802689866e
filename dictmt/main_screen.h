// The screens of DICTMT: the heading every screen carries (rows 1 to 3)
// and the main screen with its box, its two rules and the labels of the
// system, the database file and the field.
#pragma once

#include <string>

namespace zelmir::dictmt {

// Rows of the main screen's values.
namespace row {
constexpr int kSystemName = 5, kSystemDescription = 6;
constexpr int kFileName = 8, kFileDescription = 9, kFileType = 10, kRecordLength = 11;
constexpr int kFieldName = 13, kFieldDescription = 14, kFieldType = 15, kWidth = 16,
              kDecimals = 17, kRightJustify = 18, kFill = 19, kArray = 20, kElements = 21;
}  // namespace row
constexpr int kValueCol = 37;
constexpr int kFlagCol = 38;  // right justified, fill character, array

// Rows 1 to 3: "Date" and "Time", the program title in the heading colour,
// the date text of the configuration, and the subtitle centred on row 3 in
// the highlight colour.
void drawHeading(const std::string& subtitle);
// The whole main screen, on a cleared screen.
void drawMainScreen();

}  // namespace zelmir::dictmt
