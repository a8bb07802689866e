// Row 1 of every program's screens: "Date" at column 3, "Time" at column
// 74 and the banner centred between them in reverse video; and text centred
// in 80 columns that touches only its own cells.
#pragma once

#include <string_view>

namespace zelmir::console {

// Row 1 as above; colours are normal afterwards.
void drawBannerRow();
// Writes text (cut to 80) from column INT((80 - length) / 2) + 1 of row r in
// the current attribute; the rest of the row is left as it is.
void writeCentredOnly(int r, std::string_view text);

}  // namespace zelmir::console
