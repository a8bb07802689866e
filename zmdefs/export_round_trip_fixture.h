// Test support for the export: a system's files exported, the export read
// back with zmdefs into an empty directory, and every file compared (keyed
// files by their `orla dump`, all others byte for byte).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/orla_tool.h"
#include "zmdefs/description.h"
#include "zmdefs/export.h"
#include "zmdefs/writer.h"

namespace zelmir::tools::testing {

namespace fs = std::filesystem;

inline std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The dump of a keyed file, or its bytes when it is no keyed file.
inline std::string comparable(const fs::path& path) {
  std::ostringstream out, err;
  if (fileBytes(path).rfind("SQLite format 3", 0) == 0 && orla::tool::dump(path.string(), out, err) == 0)
    return out.str();
  return fileBytes(path);
}

// The export of `directory` as text; fails the test on a refusal.
inline std::string exportedText(const std::string& directory, const std::string& system,
                                const std::string& program = "") {
  const ExportResult r = exportSystem({directory, system, program});
  EXPECT_TRUE(r.ok) << r.error;
  return r.ok ? exportText(r.description) : std::string();
}

struct RoundTrip {
  std::string text;                      // the export of `from`
  std::vector<std::string> notes;        // what the export could not carry
  std::vector<std::string> differences;  // files that differ or were not written
  std::string textAgain;                 // the export of the rewritten directory
};

// Exports `from`, writes the export into the empty directory `to` and
// compares: every file written against its original, and, with
// `everyFile`, every definition file of `from` (all but the statement
// library, the library texts and the companions of keyed files) must have
// been written (a directory of one system only).
inline RoundTrip roundTrip(const std::string& from, const std::string& system, const std::string& to,
                           const std::string& program = "", bool everyFile = true) {
  RoundTrip t;
  const ExportResult r = exportSystem({from, system, program});
  if (!r.ok) {
    t.differences.push_back("export refused: " + r.error);
    return t;
  }
  t.text = exportText(r.description);
  t.notes = r.notes;
  Description d;
  std::string why;
  if (!readDescription(nlohmann::json::parse(t.text), d, why)) {
    t.differences.push_back("zmdefs refuses the export: " + why);
    return t;
  }
  fs::remove_all(to);
  std::vector<std::string> written = writeDescription(d, to, "");
  for (const std::string& name : written)
    if (comparable(fs::path(from) / name) != comparable(fs::path(to) / name)) t.differences.push_back(name);
  for (const auto& entry : fs::directory_iterator(from)) {
    if (!everyFile) break;
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    if (ext == ".slb" || ext.rfind(".lt", 0) == 0 || name.find("-wal") != std::string::npos ||
        name.find("-shm") != std::string::npos || name.find("-journal") != std::string::npos)
      continue;
    if (std::find(written.begin(), written.end(), name) == written.end())
      t.differences.push_back(name + " not written");
  }
  t.textAgain = exportedText(to, system, program);
  return t;
}

}  // namespace zelmir::tools::testing
