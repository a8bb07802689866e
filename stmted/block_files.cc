/*
 * Moves statement lines between the editor's buffer and text files. askBlockName settles on a name
 * or on nothing; writeBlock and readBlock take a finished path, so joining directory, name and
 * extension is left to the caller. A RuntimeError from the file ends here as a timed message and
 * does not reach the caller.
 */
#include "stmted/block_files.h"

#include "console/field_input.h"
#include "console/key_table.h"
#include "console/list_db.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "stmted/stmted.h"

namespace zelmir::stmted {

using namespace console;

std::optional<std::string> askBlockName(const std::string& directory, const std::string& question) {
  std::string typed = "BLOCK";
  std::optional<std::string> chosen;
  for (bool asking = true; asking;) {
    awaitMessageLines();
    clearMessageLines();
    PRT(kPromptRow, 1, question);
    FieldInput f = fieldAt(kPromptRow, 37, field::kCode, 8, typed);
    f.pickListKey = true;
    const FieldResult r = fieldInput(f);
    if (r.escape) break;
    std::string name = r.text.substr(0, r.text.find(' '));
    if (r.pickList || name.empty()) {
      std::string picked;
      LISTDB(11, 62, 23, 75, directory, "*.$$$", picked, keyTable());
      // Leaving the pick list without a choice asks again, with the name typed so far back in the
      // field.
      typed = name;
      if (picked.empty()) continue;
      name = picked;
      display(kPromptRow, 37, field::kCode, 8, name);
    }
    chosen = name;
    asking = false;
  }
  clearMessageLines();
  return chosen;
}

void writeBlock(const std::string& path, const StatementBuffer& buffer, int first, int last) {
  try {
    TextFileWriter out(path);
    for (const std::string& line : buffer.block(first, last)) out.writeLine(line);
    // Closed inside the try, so that an error raised on closing is reported too.
    out.close();
  } catch (const RuntimeError&) {
    timedMessage("Block Copy Failed");
  }
}

void readBlock(const std::string& path, StatementBuffer& buffer, int c) {
  std::vector<std::string> lines;
  try {
    TextFileReader in(path);
    while (!in.atEnd()) lines.push_back(in.readLine());
  } catch (const RuntimeError&) {
    timedMessage("Block Read Failed");
    return;
  }
  buffer.readBlock(c, lines);
}

}  // namespace zelmir::stmted
