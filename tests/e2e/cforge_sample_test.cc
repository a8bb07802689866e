// The sample application (sample/shop.json) generated as the build does it,
// in both dialects. The sorted programs must be what an xBase compiler
// accepts: every procedure ends in RETURN, its IF, DO CASE, DO WHILE and
// FOR blocks are closed inside it, and the run lists no fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

struct Procedure {
  std::string name;
  std::vector<std::string> lines;  // trimmed, upper case, without comments
};

// The procedures of a sorted program; what stands before the first one is
// the program's main part.
std::vector<Procedure> procedures(const std::string& text) {
  std::vector<Procedure> out(1, Procedure{"(main)", {}});
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t comment = line.find("&&");
    if (comment != std::string::npos) line.resize(comment);
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '*') continue;
    line = upper(line.substr(first, line.find_last_not_of(' ') - first + 1));
    if (line.rfind("PROCEDURE ", 0) == 0 || line.rfind("FUNCTION ", 0) == 0) {
      out.push_back(Procedure{line, {}});
      continue;
    }
    out.back().lines.push_back(line);
  }
  return out;
}

// Empty when the blocks of `p` are balanced; else what is wrong.
std::string blockFault(const Procedure& p) {
  std::vector<std::string> open;
  const auto starts = [](const std::string& l, const char* w) {
    const std::string word(w);
    return l.rfind(word, 0) == 0 && (l.size() == word.size() || l[word.size()] == ' ' || l[word.size()] == '(');
  };
  for (const std::string& l : p.lines) {
    std::string closes;
    if (starts(l, "IF")) open.push_back("IF");
    else if (starts(l, "DO CASE")) open.push_back("CASE");
    else if (starts(l, "DO WHILE")) open.push_back("WHILE");
    else if (starts(l, "FOR")) open.push_back("FOR");
    else if (starts(l, "ENDIF")) closes = "IF";
    else if (starts(l, "ENDCASE")) closes = "CASE";
    else if (starts(l, "ENDDO")) closes = "WHILE";
    else if (starts(l, "NEXT")) closes = "FOR";
    if (closes.empty()) continue;
    if (open.empty() || open.back() != closes) return p.name + ": " + l + " closes nothing open";
    open.pop_back();
  }
  if (!open.empty()) return p.name + ": " + open.back() + " left open";
  return "";
}

class CforgeSampleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CforgeSampleTest, BothProgramsGenerateWholeAndBalanced) {
  const std::string dialect = GetParam();
  Workspace ws;
  // FD01 line 14 chooses the dialect.
  std::string fd01 = ws.read("FD01");
  const size_t last = fd01.rfind("C\r\n");
  ASSERT_NE(last, std::string::npos);
  fd01.replace(last, 1, dialect);
  ws.write("FD01", fd01);
  const std::string in = "cd '" + ws.dir() + "' && ";
  ASSERT_EQ(std::system((in + "'" + programPath("zmdefs") + "' '" + ZELMIR_SAMPLE + "' data --install . >/dev/null")
                            .c_str()),
            0);
  struct Program {
    std::string name, prefix;
    std::vector<std::string> procedures;  // some that must be there
  };
  const std::vector<Program> programs = {
      {"SHOPMAIN", "sh",
       {"READ_1", "SAY_1", "READ_2", "LRED_2", "SAY_2", "LSAY_2", "LIST_2", "BLS_2", "BLP_2", "FINISH"}},
      {"ORDPRG", "or", {"READ_1", "SAY_1", "FINISH"}},
  };
  for (const Program& p : programs) {
    ASSERT_EQ(std::system((in + "'" + programPath("cforge") + "' data/" + p.name + ".json </dev/null >/dev/null").c_str()),
              0)
        << p.name;
    ASSERT_EQ(std::system((in + "'" + programPath("linesort") + "' " + p.name + ".SRC " + p.name + ".PRG").c_str()), 0);
    EXPECT_FALSE(ws.exists("data/" + p.name + ".GEN")) << ws.read("data/" + p.name + ".GEN");
    const std::string text = ws.read(p.name + ".PRG");
    const std::vector<Procedure> all = procedures(text);
    for (const std::string& name : p.procedures) {
      bool found = false;
      for (const Procedure& q : all) found = found || q.name.rfind("PROCEDURE " + upper(p.prefix) + name, 0) == 0;
      EXPECT_TRUE(found) << p.name << " " << dialect << ": no procedure " << name;
    }
    for (const Procedure& q : all) {
      EXPECT_EQ(blockFault(q), "") << p.name << " " << dialect;
      if (q.name == "(main)") continue;
      bool returns = false;
      for (const std::string& l : q.lines) returns = returns || l == "RETURN" || l.rfind("RETURN ", 0) == 0;
      EXPECT_TRUE(returns) << p.name << " " << dialect << ": " << q.name << " has no RETURN";
    }
  }
  // The order entry program searches both of its keyed files once each.
  const std::string orders = ws.read("ORDPRG.PRG");
  const std::string search = dialect == "C" ? "DO f_ITEM_s WITH 1, 'RG'" : "DO f_seekrec WITH 'ITEM',  1, 'RG'";
  EXPECT_NE(orders.find(search), std::string::npos);
  EXPECT_EQ(orders.find(search), orders.rfind(search));
}

INSTANTIATE_TEST_SUITE_P(Dialects, CforgeSampleTest, ::testing::Values("C", "F"));

}  // namespace
}  // namespace zelmir::e2e
