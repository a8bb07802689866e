// The reference read: the generated code that reads the record of a
// reference file for the field in hand (the read by the file's own key,
// then the error message when the record is missing). The screen phase
// writes one for a field whose file is a reference file; the translator
// writes one for the command sign followed by "SEEK REF(" in a statement.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cforge/generation_request.h"

namespace zelmir::cforge::translate {

struct ReferenceRead {
  std::string file;       // the declared file to read
  std::string fieldName;  // the field whose process asks for it (messages)
  bool screenField = false;  // for a screen field: wrapped in "IF auto_ref"
  bool firstPass = false;    // the first pass of a screen field is under way
  // In the first pass, the say call that shows the screen again when the
  // record is not found (its fields of the file blanked, no reference read
  // made): "DO crsay_1"; empty for none.
  std::string redisplay;
};

// Writes the reference read through `write(text, indentation)`, starting at
// `indentation`, and reports faults through `report(message)`:
// - a file that is not declared: "REFERENCE FILE <F> NOT FOUND FOR PROCESS
//   OF FIELD <field>", and nothing is written;
// - access code 2 or 4, or a type other than "S" and "R": reported, and the
//   read is written all the same.
// A record not found blanks the fields of the file outside its key
// (zm_unref), so that nothing of the record before stands on the screen.
// Lines that carry a comment hold the line writer's comment mark.
void writeReferenceRead(const GenerationRequest& request, bool clipper, const ReferenceRead& read,
                        int indentation,
                        const std::function<void(std::string_view text, int indentation)>& write,
                        const std::function<void(std::string_view message)>& report);

}  // namespace zelmir::cforge::translate
