// Saving a program: its description checked and written by the definition
// writer, as zmdefs writes a described program.
#include "console/file_names.h"
#include "console/screen_keys.h"
#include "moddes/moddes.h"
#include "zmdefs/apply.h"

namespace zelmir::moddes {

bool saveProgram(Session& s) {
  // A new program is never saved over one another session made meanwhile.
  if (!s.program.stored && console::fileExists(s.requestPath())) {
    message("Program " + s.program.name + " was made by another session meanwhile: nothing saved");
    return false;
  }
  const nlohmann::json document = programDocument(s.program, s.directory);
  // The writer refuses a file anybody holds, this session too: the hold is
  // given up for the moment of writing and taken again on the new request.
  s.hold.release();
  const tools::ApplyResult result =
      tools::applyDescription(document, s.directory, "", s.delimiter.empty() ? '~' : s.delimiter[0]);
  const bool held = s.hold.take(console::resolveFileName(s.requestPath()));
  if (result.status != 0) {
    message(result.message.substr(0, 80));
    return false;
  }
  s.program.stored = true;
  message(("Program " + s.program.name + " saved" + (held ? "" : "; it is now in use by another program")).substr(0, 80));
  return true;
}

}  // namespace zelmir::moddes
