#include "cforge/translate/reference_read.h"

#include "cforge/line_writer.h"
#include "cforge/text_helpers.h"
#include "cforge/translate/translation.h"

namespace zelmir::cforge::translate {

void writeReferenceRead(const GenerationRequest& request, bool clipper, const ReferenceRead& read,
                        int indentation,
                        const std::function<void(std::string_view, int)>& write,
                        const std::function<void(std::string_view)>& report) {
  const std::string& f = read.file;
  const int number = fileNumber(request, f);
  if (number == 0) {
    report("REFERENCE FILE " + f + " NOT FOUND FOR PROCESS OF FIELD " + read.fieldName);
    return;
  }
  const DeclaredFile& file = request.files[number - 1];
  if (file.accessCode == 2 || file.accessCode == 4) {
    report("REFERENCE FILE " + f + " FOR PROCESS OF FIELD " + read.fieldName +
           " IS AN ILLEGAL TYPE OF FILE");
  }
  if (file.type != "S" && file.type != "R") {
    report("REFERENCE READ FILE " + f + " FOR PROCESS OF FIELD " + read.fieldName +
           " IS NOT DECLARED AS A REFERENCE OR SPECIAL FILE");
  }

  int at = indentation;
  if (read.firstPass) {
    write("IF exit_req", at);
    write("temp_num = temp_num - 1", at + 2);
    write("LOOP", at + 2);
    write("ENDIF", at);
  }
  if (read.screenField) {
    write("IF auto_ref", at);
    at += 2;
  }

  const std::string key = numberWithBlank(file.keyNumber);
  std::string line = clipper ? "DO " + request.fileProcedurePrefix + f + "_s" + " WITH" + key + ", 'RG'"
                             : "DO " + request.fileProcedurePrefix + "seekrec WITH '" + f + "', " + key +
                                   ", 'RG'";
  line += kCommentMark;
  line += " Seek Ref. " + f + " " + file.description;
  write(line, at);

  write("IF seek_stat > 0 .AND. seek_stat < 5", at);
  write("msg_line2 = std_text" + request.arrayOpenBracket + "3" + request.arrayCloseBracket, at + 2);
  write("DO zm_unref WITH '" + f + "'", at + 2);
  // The screen without the record's fields, before the message stays.
  if (read.firstPass && !read.redisplay.empty()) {
    write("auto_ref = .f.", at + 2);
    write(read.redisplay, at + 2);
    write("auto_ref = .t.", at + 2);
  }
  write("DO prt_err", at + 2);
  if (read.firstPass) {
    if (request.searchOption == "Y") {
      write("ENDIF", at);
      write("IF seek_stat > 0", at);
    }
    write("LOOP", at + 2);
  }
  write("ENDIF", at);
  if (read.screenField) write("ENDIF", at - 2);
}

}  // namespace zelmir::cforge::translate
