#include "tests/e2e/stmted_fixture.h"

#include <sstream>

#include "zmdefs/export_round_trip_fixture.h"
#include "tools/orla_tool.h"
#include "zmdefs/description.h"
#include "zmdefs/writer.h"

namespace zelmir::e2e {

nlohmann::json StmtedTest::shopSystem() {
  return {{"name", "SHOP"},
          {"description", "Shop"},
          {"files",
           {{{"name", "CUST"},
             {"description", "Customers"},
             {"fields",
              {{{"name", "CODE"}, {"description", "Code"}, {"type", "AN"}, {"width", 6}},
               {{"name", "NAME"}, {"description", "Name"}, {"type", "AN"}, {"width", 20}},
               {{"name", "CITY"}, {"description", "City"}, {"type", "AN"}, {"width", 20}},
               {{"name", "QTY"},
                {"description", "Quantities"},
                {"type", "NU"},
                {"width", 4},
                {"array", "Y"},
                {"elements", 3}}}}}}}};
}

nlohmann::json StmtedTest::screen(const std::string& name, const std::vector<std::string>& fields,
                                  nlohmann::json statements) {
  nlohmann::json list = nlohmann::json::array();
  int row = 2;
  // Rows start at 3 and wrap after 23: the first field gets 2 % 23 + 1 = 3, the 22nd gets 23 % 23
  // + 1 = 1, and from the 24th on rows repeat.
  for (const std::string& f : fields)
    list.push_back({{"name", f}, {"file", "CUST"}, {"row", row++ % 23 + 1}, {"column", 20}});
  return {{"name", name}, {"description", name + " screen"}, {"rows", {"", " SCREEN"}},
          {"fields", list}, {"statements", statements}};
}

void StmtedTest::define(nlohmann::json description) {
  if (!description.contains("system")) description["system"] = shopSystem();
  tools::Description d;
  std::string message;
  // A failure here returns from define() alone, before the writer runs; the calling test carries
  // on.
  ASSERT_TRUE(tools::readDescription(description, d, message)) << message;
  tools::writeDescription(d, ws_.path("data"), ws_.dir());
}

void StmtedTest::expectExportRoundTrip(const std::string& system) const {
  const tools::testing::RoundTrip t = tools::testing::roundTrip(ws_.path("data"), system, ws_.path("exported"));
  EXPECT_TRUE(t.differences.empty()) << ::testing::PrintToString(t.differences);
  EXPECT_TRUE(t.notes.empty()) << ::testing::PrintToString(t.notes);
  EXPECT_EQ(t.text, t.textAgain);
}

RunResult StmtedTest::run(const std::string& keys,
                          const std::map<std::string, std::string>& env) const {
  return ws_.run(programPath("stmted"), keys, env);
}

std::vector<dictionary::StatementKey> StmtedTest::statements(const std::string& screen) const {
  std::ostringstream out, err;
  std::vector<dictionary::StatementKey> result;
  // A failed dump gives the same empty result as a file without keys.
  if (orla::tool::dump(ws_.path("data/" + screen + ".VP"), out, err) != 0) return result;
  std::istringstream dumped(out.str());
  std::string line;
  std::getline(dumped, line);  // the header line
  while (std::getline(dumped, line)) {
    std::string key;
    // Cutting at the last blank keeps any blanks inside the key; lines that do not unescape are
    // left out.
    if (orla::tool::unescapeKey(line.substr(0, line.rfind(' ')), key))
      result.push_back(dictionary::decodeStatementKey(key));
  }
  return result;
}

std::vector<std::string> StmtedTest::lines(const std::string& screen, int field,
                                           int process) const {
  std::vector<std::string> out;
  for (const auto& k : statements(screen))
    if (k.number == field && k.process == process) out.push_back(k.text);
  return out;
}

std::string openScreen(const std::string& name) { return "\"" + name + "\" <Enter> <Enter> "; }

std::string typeLines(const std::vector<std::string>& lines) {
  std::string keys;
  for (const std::string& line : lines) {
    std::string quoted;
    for (char c : line) {
      // A backslash goes before each quote or backslash, so that a quote in the line does not end
      // the quoted text early.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += c;
    }
    keys += "<Right> \"" + quoted + "\" <Enter> ";
  }
  return keys;
}

const Screen& lastOf(const RunResult& r) {
  // Static, so the reference outlives the call when nothing was captured. Otherwise it points into
  // r, which must then outlive it.
  static const Screen empty{"", 0, std::vector<std::string>(25, std::string(80, ' ')), "",
                            std::vector<std::string>(25, std::string(80, ' '))};
  return r.screens.empty() ? empty : r.screens.back();
}

bool shows(const RunResult& r, const std::string& text) {
  for (const Screen& s : r.screens)
    if (s.contains(text)) return true;
  return false;
}

}  // namespace zelmir::e2e
