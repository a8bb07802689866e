// What SETUPA checks and writes, apart from the screen: each value of FD01
// as the form takes it, and the whole file as every program reads it back.
#pragma once

#include <string>
#include <vector>

#include "console/configuration.h"

namespace zelmir::setupa {

// FD01's text: its fourteen lines in order with CR LF, the printer set-up
// texts quoted ("text",width), then any lines the file held after them.
std::string configurationText(const console::Configuration& c, const std::vector<std::string>& extraLines = {});

// The lines of a text file after its first fourteen (kept as they were).
std::vector<std::string> linesAfterFourteen(const std::string& text);

// The data directory as FD01 holds it: "" stays "" (the workspace itself),
// anything else ends with "/". `missing` is set when it does not exist
// yet. Returns "" when it can be used, else why not ("data/x is a file,
// not a directory").
std::string checkDataDirectory(std::string& directory, bool& missing);

// A printer set-up text is written between double quotes: one that holds a
// double quote (or a line end) cannot be read back. "" when it can.
std::string checkSetupText(const std::string& text);

// A number of the form within [low, high] and whole; "" when it is, else
// the message ("Between 1 and 9999").
std::string checkWholeNumber(double value, long low, long high);

// A default system is a system's name: 1 to 8 letters and digits, not
// starting with a digit, or empty. "" when it is.
std::string checkSystemName(const std::string& name);

// The dialect letter: "C" (Clipper) or "F" (FoxBASE). "" when it is one.
std::string checkDialect(const std::string& letter);

// The day number of a working date written with "/" between day, month
// and year (month first when dayFirst is false); 0 when it is not a date.
long long workingDateDay(const std::string& text, bool dayFirst);

}  // namespace zelmir::setupa
