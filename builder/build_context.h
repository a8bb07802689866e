// The state one build passes from step to step: the request as CFORGE left
// it, the start-up settings of the workspace, the definitions read from the
// dictionary, the numbered source file the steps and CFORGE append to, and
// the faults found on the way. A step writes its lines through a
// StepWriter at the numbers the numbering map gives it (build_numbers.h).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/definitions.h"
#include "cforge/generation_context.h"
#include "cforge/generation_request.h"
#include "cforge/generator_screen.h"
#include "cforge/line_writer.h"
#include "cforge/source_sink.h"

namespace zelmir::builder {

// Records of file `referring` refer to the records of `referred` through
// its key fields (see references.h).
struct FileReference {
  std::string referred;
  std::string referring;
  std::string description;          // the referring file's
  std::vector<std::string> fields;  // the referred file's key fields, which the referring file has too
};

struct BuildContext {
  cforge::GenerationRequest request;  // after CFORGE: its section flags and counter
  cforge::StartupSettings settings;   // data directory, dialect, command sign, delimiter
  ProgramDefinitions definitions;
  std::string sourcePath;             // the numbered lines of the whole build
  // Upper-case names of the procedures and functions CFORGE wrote.
  std::set<std::string> procedures;
  std::vector<std::string> faults;    // the build's own faults, one line each
  std::vector<FileReference> references;  // to the declared files, from the system's programs

  bool clipper() const { return settings.dialect == "C"; }
  // The program prefix in front of a generated procedure name.
  std::string prefixed(const std::string& name) const { return request.programPrefix + name; }
  // True when CFORGE wrote a procedure of that (prefixed) name.
  bool hasProcedure(const std::string& name) const;
  // True when section n received its header (its procedure exists).
  bool sectionWritten(int n) const { return n >= 1 && n <= cforge::kSections && request.sectionFlags[n - 1] == 1; }
  // The file procedure of `file` with its suffix: "f_CUST_s".
  std::string fileProcedure(const std::string& file, const std::string& suffix) const {
    return request.fileProcedurePrefix + file + suffix;
  }
};

// Appends numbered lines to the build's source file from a given number,
// through CFORGE's line writer (indentation, comments at column 41, the
// dialect's brackets). Procedure names are written whole: no prefix is put
// in. A fault of the file is a run-time error.
class StepWriter {
 public:
  StepWriter(BuildContext& context, int firstNumber);
  cforge::LineWriter& operator*() { return *writer_; }
  cforge::LineWriter* operator->() { return writer_.get(); }
  // "IF ret_master" + BREAK (Clipper batch logic) or RETURN + ENDIF.
  void returnToMaster(bool inBatchLogic) { writer_->writeReturnToMaster(inBatchLogic); }
  // An empty line, the separator, the header, the parameters when given,
  // an empty line; the body at indentation 2.
  void procedureHeader(const std::string& header, const std::string& parameters = "");
  // "RETURN" and the separator at indentation 0.
  void procedureEnd();

 private:
  cforge::SourceFile file_;
  cforge::NullGeneratorScreen screen_;
  std::unique_ptr<cforge::LineWriter> writer_;
  const BuildContext& context_;
};

// Reads the names of the procedures and functions in the numbered source.
std::set<std::string> procedureNames(const std::string& sourcePath);

}  // namespace zelmir::builder

namespace zelmir::builder {

// The number after the highest line number in [from, to) of the numbered
// source; `from` when there is none.
int nextFreeNumber(const std::string& sourcePath, int from, int to);

}  // namespace zelmir::builder
