// The installation files CFORGE reads at start, from the current directory:
// the key table TABLE.KYS (loaded for the console, CFORGE uses none of its
// keys), SCREEN.KYS (command sign and field delimiter) and the configuration
// FD01 (data directory, colours, dialect letter). A missing file or one that
// ends too early is a run-time error (53, 62).
#pragma once

#include <string>

#include "cforge/generation_context.h"

namespace zelmir::cforge {

// SCREEN.KYS: two text items, on two lines or on one line with a comma.
// The first character of each is taken; an empty item or one that starts
// with a control character is a run-time error (5) naming the file.
void readScreenKeys(const std::string& path, StartupSettings& settings);

// FD01 through the console's configuration reader (which keeps all of it);
// the data directory, the colours and the dialect letter ("C" or "F").
void readConfiguration(const std::string& path, StartupSettings& settings);

// TABLE.KYS, SCREEN.KYS and FD01 from `directory` (empty: the current one).
StartupSettings readStartupFiles(const std::string& directory = "");

}  // namespace zelmir::cforge
