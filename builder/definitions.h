// What the build reads from the dictionary beside the request: for every
// file the program declares, its fields in the file's order ("D" records
// with their "C" records) and its index keys ("E" records); and the work
// variables the program's screens and report show (fields of "TMPFLD" or of
// no file), which no database file holds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cforge/generation_request.h"
#include "dictionary/system_records.h"

namespace zelmir::builder {

struct FileDefinition {
  std::string name;
  bool defined = false;                        // the system has its "B" record
  std::vector<dictionary::FieldRecord> fields;  // in the file's field order
  // Slot i holds index number i + 1; an empty construction is no index.
  std::array<dictionary::IndexRecord, dictionary::kMaxIndexes> indexes{};
};

struct WorkVariable {
  std::string name;
  std::string type;   // "AN" ... "MO"
  int width = 0;
  int decimals = 0;
  int elements = 0;   // 0: not an array
};

// Elements addressed by a name or an expression have no known bound: a work
// array addressed so gets this many elements.
constexpr int kOpenArrayElements = 99;

struct ProgramDefinitions {
  std::vector<FileDefinition> files;          // one per declared file, in the request's order
  std::vector<WorkVariable> workVariables;    // by name, each once
  std::vector<std::string> elementVariables;  // plain names that address an element
};

// Reads the definitions. "" when the system file could be read (a declared
// file the system lacks is kept with defined false); else a one-line
// reason. Screens or a report whose files are missing add nothing.
std::string readProgramDefinitions(const cforge::GenerationRequest& request,
                                   const std::string& dataDirectory, ProgramDefinitions& out);

// True for a name made of letters, digits and underscores that starts with
// a letter or an underscore, at most 10 characters: what may stand in
// generated code as a variable, an alias or a procedure name.
bool isPlainName(const std::string& name);

}  // namespace zelmir::builder
