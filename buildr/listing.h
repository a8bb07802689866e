// The generation listing of a build as BUILDR shows it: what each program's
// build said, the faults its error listing (.GEN) holds, and the summary,
// on the screen a page at a time or on the printer.
#pragma once

#include <string>
#include <vector>

#include "builder/system_build.h"

namespace zelmir::buildr {

// The listing's lines: per program its line, the build's messages and the
// lines of its error listing when it has faults; then the summary.
std::vector<std::string> listingLines(const std::string& system, const builder::SystemBuildReport& report,
                                      const std::string& dataDirectory);

// Asks "Listing on Screen or Printer or Return" and shows the lines there:
// on the screen 20 lines a page under a heading with the page number
// ("Next page or End listing" between pages), on the printer pages of the
// configured length with the heading on each.
void showListing(const std::string& system, const std::vector<std::string>& lines);

}  // namespace zelmir::buildr
