// Whether a program shows its dates with four-digit years: it does when
// every date field of its screens has room for DD/MM/YYYY, the two columns
// after the eight of DD/MM/YY blank (or the field's own marks) and no
// other field starting there. A program with a date field pressed against
// what follows it keeps DD/MM/YY, read in the window 1950 to 2049.
#pragma once

#include <string>

#include "builder/build_context.h"

namespace zelmir::builder {

// True when the program's dates have room for their four-digit years;
// otherwise `cramped` names the first date field without it
// ("ODATE of screen ORDSCR").
bool datesHaveRoom(const BuildContext& c, std::string& cramped);

}  // namespace zelmir::builder
