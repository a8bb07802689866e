// The indexes a program opens on a declared file: for every key whose
// key-open flag is "Y", its construction (the "E" record, else the
// request's key expression) turned into the index expression over the
// record's fields and the seek expression over the memory variables, and
// the index file name the dictionary gives it.
#pragma once

#include <string>
#include <vector>

#include "builder/definitions.h"
#include "cforge/generation_request.h"

namespace zelmir::builder {

struct IndexUse {
  int number = 0;           // the key number 1..14
  int order = 0;            // its place in the file's index list, from 1
  std::string fileName;     // "CUST1.NTX"
  std::string indexExpression;  // over the fields: "STR(CUSTNO,6)"
  std::string seekExpression;   // over the memory variables: "STR(M->CUSTNO,6)"
  // The memory variables the key is made of, in the construction's order:
  // "M->ORDNO", "CODE[2]". None for a construction of literal text.
  std::vector<std::string> keyVariables;
};

// The field delimiters of a construction become field names: ~NAME~ is
// NAME in the index and M->NAME in the seek; ~NAME~(n), an element of an
// array field, is the field NAMEn and the variable NAME[n]. Everything else
// stands as written. `variables`, when given, gets the variable of every
// field named, each once.
void keyExpressions(const std::string& construction, char delimiter, std::string& indexExpression,
                    std::string& seekExpression, std::vector<std::string>* variables = nullptr);

// The test that the key made of `variables` is empty: every one of them
// empty for its type (a number 0, blank text, an empty date, .f.), as
// "EMPTY(M->ORDNO) .AND. EMPTY(M->LINENO)". Empty text for no variables.
std::string emptyKeyTest(const std::vector<std::string>& variables);

// The construction of key `number` (1..14) of a declared file: its "E"
// record, else the request's key expression; empty when there is none.
std::string keyConstruction(const cforge::DeclaredFile& declared, const FileDefinition& definition, int number);

// The index file name of key `number` of `file`: the file name and the
// number, cut to 8 characters, with ".NTX" (Clipper) or ".IDX".
std::string indexFileName(const std::string& file, int number, bool clipper);

// The indexes of `declared` the program opens, in key order. A key that is
// opened but has no construction anywhere goes to `faults`.
std::vector<IndexUse> indexesOpened(const cforge::DeclaredFile& declared, const FileDefinition& definition,
                                    char delimiter, bool clipper, std::vector<std::string>& faults);

}  // namespace zelmir::builder
