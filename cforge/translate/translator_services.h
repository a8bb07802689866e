// What the statement translator needs from the generator around it: a way to
// write generated lines, the error report, the field dictionary of the
// system file and the statement library texts. The driver implements this
// over its line writer, numbering blocks, error report and system file
// (ORLA channel 2); tests implement it with a recording fake.
//
// The translator never keeps a reference to a services object beyond one
// call; it calls the members in the order the lines are to appear.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cforge/numbering_blocks.h"

namespace zelmir::cforge::translate {

// What the translator needs of a field's definition ("C" record).
struct DictionaryField {
  std::string name;
  bool array = false;  // array flag "Y"
};

class TranslatorServices {
 public:
  virtual ~TranslatorServices() = default;

  // Writes one generated line (write line of the line writer) into the
  // numbering block `block`, which is always the block the caller is
  // writing when it calls the translator. `indentation` is the number of
  // blanks in front of the text; `libraryIndentation` the extra blanks while
  // a library text is being copied (0 otherwise). The text may hold the
  // comment mark (code 254) between code and comment; an empty text is an
  // empty line.
  virtual void writeLine(Block block, std::string_view text, int indentation,
                         int libraryIndentation) = 0;

  // Hands a generation fault to the error report (screen and .GEN listing).
  // Generation goes on.
  virtual void reportError(std::string_view message) = 0;

  // The field's definition in the system file, found only when a stored
  // field name equals `name` exactly (the first file that has it). nullopt
  // when there is none. An ORLA fault other than "not found" is the
  // driver's to handle; it never comes back here.
  virtual std::optional<DictionaryField> findField(std::string_view name) = 0;

  // The statement library text <data directory><name>.lt<dialect>, its
  // lines in order (names resolve without regard to case). Returns false,
  // leaving `lines` empty, when no such file exists.
  virtual bool readLibrary(std::string_view name, std::string_view dialect,
                           std::vector<std::string>& lines) = 0;
};

}  // namespace zelmir::cforge::translate
