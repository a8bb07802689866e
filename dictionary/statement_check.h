// The check of one processing statement as the statement editor runs it on
// every completed statement, usable without a screen (a tool can run every
// stored statement through it). The check works on a normalised copy: the
// statement itself is never changed.
//
// Normalising: a statement whose first non-blank is "*" is a comment and
// passes. Quoted strings are hidden (the double quote is the quote
// character when the statement holds one, else the apostrophe); the text
// from the first "&&" on is a comment; an unterminated string is an error
// unless such a comment follows it; letters a-z become upper case.
//
// Then, on what is left (d is the field delimiter): an even number of d, as
// many "(" as ")", every "dd" (the edited field) not followed by "(", and
// every other name between two delimiters a field of the screen's system
// used as its array flag says. The first fault found is the result.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zelmir::dictionary {

class SystemFile;

// Looks a field up by name in the screen's system. True when it exists,
// with its array flag ("Y" or "N") in arrayFlag; false when not defined.
using SystemFieldLookup = std::function<bool(const std::string& name, char& arrayFlag)>;

struct StatementCheckContext {
  std::string delimiter;    // the field delimiter (its first character counts)
  std::string commandSign;  // the command sign
  std::string editedField;  // display name of the field being edited
  bool hasSystem = false;   // whether the screen belongs to a system
  SystemFieldLookup lookup; // used only when hasSystem
};

// "" when the statement passes, else the message of the first fault.
std::string checkStatement(std::string_view statement, const StatementCheckContext& context);

// A lookup over an open system file: the first key not below "C" + name is
// read, and the field exists when that key is a field record of exactly that
// name. A name longer than 10 characters is never found. Failures of the
// record store other than "not found" go to the ISAM error report.
SystemFieldLookup systemFieldLookup(SystemFile& system);

}  // namespace zelmir::dictionary
