// The fixture of DICTMT's whole-program tests: a workspace with the
// reserved-word file, runs of dictmt with a key script, key-script pieces
// for the common ways through the screens, and the records of a system file
// read back through the orla tool's dump.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/system_records.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {

class DictmtTest : public ::testing::Test {
 protected:
  DictmtTest();

  RunResult run(const std::string& keys) const;
  // The keys of a system file (data/<name>.ZM) in key order; empty when it
  // cannot be read.
  std::vector<std::string> keys(const std::string& system = "DEMO") const;
  // Writes data/<name>.ZM with exactly these keys (record number 1).
  void writeSystem(const std::string& name, const std::vector<std::string>& keys) const;

  // Records of a kind read back.
  bool field(const std::string& name, const std::string& file, dictionary::FieldRecord& out,
             const std::string& system = "DEMO") const;
  bool file(const std::string& name, dictionary::FileRecord& out,
            const std::string& system = "DEMO") const;
  int count(char kind, const std::string& file = "", const std::string& system = "DEMO") const;
  // The system exported (zmdefs --export), read back into an empty
  // directory, and every file compared with the one DICTMT wrote. With
  // `onlySystem` no other file may stand in the data directory.
  void expectExportRoundTrip(const std::string& system = "DEMO", bool onlySystem = true) const;

  Workspace ws_;
};

// Key-script pieces.
// A new system: name, Return to create, the description; ends at the
// action prompt.
std::string newSystem(const std::string& name, const std::string& description);
// An existing system opened and continued to the file name prompt.
std::string openSystem(const std::string& name);
// A new file from the file name prompt; ends at the field name prompt.
std::string newFile(const std::string& name, const std::string& description);
// A field from the field name prompt with the answers of its inputs, then
// Return at the confirmation.
std::string newField(const std::string& name, const std::string& description,
                     const std::string& answers);

// The last screen of a run, or an empty one.
const Screen& lastScreen(const RunResult& r);
// The screens taken by <snap> (not those taken as a wait began).
std::vector<Screen> snaps(const RunResult& r);
// Whether any screen of the run shows the text.
bool anyScreenShows(const RunResult& r, const std::string& text);

}  // namespace zelmir::e2e
