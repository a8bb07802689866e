#include "stmted/block_files.h"

#include "console/field_input.h"
#include "console/key_table.h"
#include "console/list_db.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "dictionary/clean_text.h"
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

std::string blockPath(const std::string& directory, const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  return directory + name + ".$$$";
}

void writeBlock(const std::string& path, const StatementBuffer& buffer, int first, int last) {
  if (path.empty()) {
    timedMessage("Block Copy Failed");
    return;
  }
  try {
    TextFileWriter out(path);
    for (const std::string& line : buffer.block(first, last)) out.writeLine(line);
    out.close();
  } catch (const RuntimeError&) {
    timedMessage("Block Copy Failed");
  }
}

void readBlock(const std::string& path, StatementBuffer& buffer, int c) {
  if (path.empty()) {
    timedMessage("Block Read Failed");
    return;
  }
  std::vector<std::string> lines;
  try {
    TextFileReader in(path);
    // No more lines than the buffer holds are of any use.
    for (int number = 1; !in.atEnd() && lines.size() < static_cast<size_t>(kBufferLines); ++number) {
      std::string line = in.readLine();
      if (line.empty()) continue;
      if (dictionary::firstControlByte(line) != std::string::npos) {
        timedMessage("Block Read Failed: line " + std::to_string(number) + " holds a control character");
        return;
      }
      lines.push_back(std::move(line));
    }
  } catch (const RuntimeError&) {
    timedMessage("Block Read Failed");
    return;
  }
  const int read = buffer.readBlock(c, lines);
  int cut = 0;
  for (int i = 0; i < read; ++i) cut += lines[i].size() > static_cast<size_t>(kLineLength);
  if (cut > 0)
    timedMessage(std::to_string(cut) + (cut == 1 ? " line" : " lines") + " cut at " + std::to_string(kLineLength) +
                 " characters");
}

}  // namespace zelmir::stmted
