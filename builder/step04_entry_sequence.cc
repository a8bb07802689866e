// The entry after the declarations: the statements before files opened,
// every declared file opened with the indexes the program uses, the
// statements after files opened, and (Clipper) the BEGIN SEQUENCE that the
// end of the batch logic closes, so that a BREAK from any depth comes back
// here and the program returns to its caller.
#include "builder/build_numbers.h"
#include "builder/date_room.h"
#include "builder/steps.h"
#include "cforge/line_writer.h"

namespace zelmir::builder {

bool writeEntrySequence(BuildContext& c) {
  const int first = static_cast<int>(c.request.declarationsCounter);
  if (first + kEntryLines > kBatchLogicFirst) {
    c.faults.push_back("the declarations reach line " + std::to_string(first) +
                       ": no room for the program's entry before the batch logic (1500)");
    return false;
  }
  StepWriter w(c, first);
  w->setIndentation(0);
  w->write("");
  if (c.clipper()) {
    w->write(cforge::commented("SET SCOREBOARD OFF", "the message lines are the program's"));
  } else {
    w->write("SET TALK OFF");
  }
  // Dates are typed and shown day first, as the working date is; a
  // two-digit year below 50 is one of this century.
  w->write(cforge::commented("SET DATE BRITISH", "DD/MM/YY"));
  if (c.clipper()) w->write(cforge::commented("SET EPOCH TO 1950", "YY from 1950 to 2049"));
  // Four-digit years where every date of the screens has room for them, so
  // that a date of any century is shown and typed whole.
  std::string cramped;
  if (datesHaveRoom(c, cramped)) w->write(cforge::commented("SET CENTURY ON", "DD/MM/YYYY"));
  // A record deleted is gone for the program's searches and lists.
  w->write(cforge::commented("SET DELETED ON", "deleted records are not found"));
  if (c.sectionWritten(1)) {
    w->write(cforge::commented("DO " + c.prefixed("bfo_stmt"), "Statements before files opened"));
    w.returnToMaster(false);
  }
  int area = 0;
  for (const cforge::DeclaredFile& file : c.request.files) {
    ++area;
    if (file.name.empty()) continue;
    std::string flags;
    for (const std::string& k : file.keyOpen) flags += k == "Y" ? "Y" : "N";
    const std::string line = c.clipper() ? "DO " + c.fileProcedure(file.name, "_u") + " WITH .f., '" + flags + "'"
                                         : "DO " + c.request.fileProcedurePrefix + "usefle WITH '" + file.name + "'";
    w->write(cforge::commented(line, "Open file " + file.name + " " + file.description));
    // A file that cannot be used as the dictionary gives it has had its
    // message: the program ends.
    w->write("IF ret_master");
    w->openBlock();
    w->write("CLOSE ALL");
    w->write("RETURN");
    w->writeEndif();
  }
  if (c.sectionWritten(2)) {
    w->write(cforge::commented("DO " + c.prefixed("afo_stmt"), "Statements after files opened"));
    w.returnToMaster(false);
  }
  if (c.clipper()) w->write(cforge::commented("BEGIN SEQUENCE", "BREAK comes back to the end of the batch logic"));
  w->write("");
  return true;
}

}  // namespace zelmir::builder
