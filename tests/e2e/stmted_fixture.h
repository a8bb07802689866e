// The fixture of STMTED's whole-program tests: a workspace whose data
// directory holds a small system and screens written by the definition
// writer, runs of stmted with a key script, and the statement keys of a
// screen's .VP file read back through the orla tool's dump.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "dictionary/statement_keys.h"
#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {

class StmtedTest : public ::testing::Test {
 protected:
  // Writes the description's files into data/ (a system "SHOP" with the
  // files CUST and ITEM, unless the description brings its own).
  void define(nlohmann::json description);
  // A screen of the SHOP system with these fields (name, file) and
  // statements; its field numbers are 1, 2, ... in order.
  static nlohmann::json screen(const std::string& name, const std::vector<std::string>& fields,
                               nlohmann::json statements = nlohmann::json::array());
  // The system every test starts from: CUST (CODE, NAME, CITY, QTY an array
  // of 3).
  static nlohmann::json shopSystem();

  RunResult run(const std::string& keys,
                const std::map<std::string, std::string>& env = {}) const;
  // The keys of data/<screen>.VP, decoded; empty when there are none.
  std::vector<dictionary::StatementKey> statements(const std::string& screen) const;
  // The texts of one field and process in key order.
  std::vector<std::string> lines(const std::string& screen, int field, int process = 0) const;
  // The system exported (zmdefs --export), read back into an empty
  // directory, and every file compared with the one in data/.
  void expectExportRoundTrip(const std::string& system = "SHOP") const;

  Workspace ws_;
};

// Key-script pieces. The screen chosen and opened: ends at its EDIT list.
std::string openScreen(const std::string& name);
// Lines typed into the editor from its current line on, each with Right
// and Return.
std::string typeLines(const std::vector<std::string>& lines);

const Screen& lastOf(const RunResult& r);
bool shows(const RunResult& r, const std::string& text);

}  // namespace zelmir::e2e
