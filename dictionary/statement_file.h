// The statement file of a program section, <program>.P<n>: plain text, one
// statement per line in the order they are generated. Lines are taken whole
// (commas and quotes belong to the statement); an empty line is an empty
// statement.
#pragma once

#include <string>
#include <vector>

namespace zelmir::dictionary {

// The name of section n's file: stem + ".P" + n without sign.
std::string statementFileName(const std::string& stem, int section);

// Reads every line. False when the file does not exist (a missing section).
// Other faults are run-time errors.
bool readStatementFile(const std::string& path, std::vector<std::string>& lines);
void writeStatementFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace zelmir::dictionary
