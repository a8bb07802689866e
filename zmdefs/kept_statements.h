// zmdefs beside the programs that edit what it writes: statements typed in
// STMTED (a screen's .VP), the report statements (.RV) and the list and
// loop statements of the program definition file are never lost because a
// description leaves them out.
//
// - A screen described without "statements" keeps those its .VP holds.
//   They follow their field by its identity (its name, and its element or
//   element name), read from the screen's old .FD, so a field moved or
//   renumbered keeps its statements; without an old .FD they stay with
//   their field number. A report described without "statements" keeps its
//   .RV's the same way (by report field, from its old .RD).
// - A list described without "before_list" or "before_record", and report
//   loop statements a description does not give, keep those the program
//   definition file holds.
// - Statements whose field (report field, list) the description no longer
//   has cannot be kept: the run is refused, listing them, and nothing is
//   written. The user names them in the description (which then replaces
//   them) or removes them in STMTED first.
// - A description that names statements replaces the stored ones; when
//   they differ it says so in a note.
#pragma once

#include <string>
#include <vector>

#include "zmdefs/description.h"

namespace zelmir::tools {

// The screens and reports of `d`: fills in what the files of `directory`
// hold for those described without statements and adds notes to
// d.statementNotes. "" when done, else the
// refusal (one line a statement group that would be lost).
std::string keepScreenAndReportStatements(Description& d, const std::string& directory);

// The same for the program definition file `d` writes, once its lists are
// all read. Marks `d` as done (d.storedStatementsKept).
std::string keepProgramDefinitionStatements(Description& d, const std::string& directory);

}  // namespace zelmir::tools
