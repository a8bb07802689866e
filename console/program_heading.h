// Row 1 of every program's screens: "Date" at column 3, "Time" at column
// 74 and the banner centred between them in reverse video; and text centred
// in 80 columns that touches only its own cells.
#pragma once

#include <string_view>

namespace zelmir::console {

// Row 1 as above; colours are normal afterwards.
void drawBannerRow();
// A program's first three rows on a cleared screen: row 1 as above, the
// working date on row 2, the subtitle centred on row 3 in the highlight
// colour. A message still young on rows 24 and 25 is waited for first.
void drawProgramHeading(std::string_view subtitle);
// Writes text (cut to 80) from column INT((80 - length) / 2) + 1 of row r in
// the current attribute; the rest of the row is left as it is.
void writeCentredOnly(int r, std::string_view text);

}  // namespace zelmir::console
