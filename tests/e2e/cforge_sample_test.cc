// The sample application (sample/shop.json) generated as the build does it,
// in both dialects. The sorted programs must be what an xBase compiler
// accepts: every procedure ends in RETURN, its IF, DO CASE, DO WHILE and
// FOR blocks are closed inside it (each closing line under its opening
// one, nothing between a DO CASE and its first CASE, no LOOP or EXIT
// outside a loop), its own procedures
// are called with the arguments they take, and the run lists no fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "builder/harbour_toolchain.h"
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
  std::vector<size_t> indents;     // the leading blanks of each line
};

// The procedures of a sorted program; what stands before the first one is
// the program's main part.
std::vector<Procedure> procedures(const std::string& text) {
  std::vector<Procedure> out(1, Procedure{"(main)", {}, {}});
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t comment = line.find("&&");
    if (comment != std::string::npos) line.resize(comment);
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == '*') continue;
    line = upper(line.substr(first, line.find_last_not_of(' ') - first + 1));
    if (line.rfind("PROCEDURE ", 0) == 0 || line.rfind("FUNCTION ", 0) == 0) {
      out.push_back(Procedure{line, {}, {}});
      continue;
    }
    out.back().lines.push_back(line);
    out.back().indents.push_back(first);
  }
  return out;
}

bool startsWithWord(const std::string& l, const char* w) {
  const std::string word(w);
  return l.rfind(word, 0) == 0 && (l.size() == word.size() || l[word.size()] == ' ' || l[word.size()] == '(');
}

// Empty when the blocks of `p` are balanced, nothing stands between a DO
// CASE and its first CASE, and every block's closing line stands under its
// opening line (the report procedures too); else what is wrong.

std::string blockFault(const Procedure& p) {
  struct Open {
    std::string kind;
    size_t indent;
    bool caseSeen;
  };
  std::vector<Open> open;
  for (size_t i = 0; i < p.lines.size(); ++i) {
    const std::string& l = p.lines[i];
    const size_t indent = p.indents[i];
    if (!open.empty() && open.back().kind == "CASE" && !open.back().caseSeen) {
      if (startsWithWord(l, "CASE") || startsWithWord(l, "OTHERWISE")) {
        open.back().caseSeen = true;
      } else if (!startsWithWord(l, "ENDCASE")) {
        return p.name + ": " + l + " stands between DO CASE and its first CASE";
      }
    }
    if (startsWithWord(l, "LOOP") || startsWithWord(l, "EXIT")) {
      const bool inLoop = std::any_of(open.begin(), open.end(),
                                      [](const Open& o) { return o.kind == "WHILE" || o.kind == "FOR"; });
      if (!inLoop) return p.name + ": " + l + " stands in no loop";
    }
    std::string closes;
    if (startsWithWord(l, "IF")) open.push_back({"IF", indent, false});
    else if (startsWithWord(l, "DO CASE")) open.push_back({"CASE", indent, false});
    else if (startsWithWord(l, "DO WHILE")) open.push_back({"WHILE", indent, false});
    else if (startsWithWord(l, "FOR")) open.push_back({"FOR", indent, false});
    else if (startsWithWord(l, "ENDIF")) closes = "IF";
    else if (startsWithWord(l, "ENDCASE")) closes = "CASE";
    else if (startsWithWord(l, "ENDDO")) closes = "WHILE";
    else if (startsWithWord(l, "NEXT")) closes = "FOR";
    if (closes.empty()) continue;
    if (open.empty() || open.back().kind != closes) return p.name + ": " + l + " closes nothing open";
    if (open.back().indent != indent)
      return p.name + ": " + l + " at column " + std::to_string(indent + 1) + " closes a block opened at column " +
             std::to_string(open.back().indent + 1);
    open.pop_back();
  }
  if (!open.empty()) return p.name + ": " + open.back().kind + " left open";
  return "";
}

// The arguments of a "DO name WITH ..." line, counted at the outer level
// (commas inside brackets and quotes do not count); -1 for other lines.
int argumentCount(const std::string& l, std::string& name) {
  if (l.rfind("DO ", 0) != 0) return -1;
  const size_t with = l.find(" WITH ");
  if (with == std::string::npos) return -1;
  name = l.substr(3, with - 3);
  int count = 1;
  int depth = 0;
  char quote = 0;
  for (size_t i = with + 6; i < l.size(); ++i) {
    const char c = l[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      --depth;
    } else if (c == ',' && depth == 0) {
      ++count;
    }
  }
  return count;
}

// Empty when every call of one of the program's own procedures passes as
// many arguments as the procedure's PARAMETERS line takes.
std::string callFault(const std::vector<Procedure>& all) {
  std::vector<std::pair<std::string, int>> takes;  // procedure name, parameters
  for (const Procedure& q : all) {
    if (q.name.rfind("PROCEDURE ", 0) != 0) continue;
    int parameters = 0;
    if (!q.lines.empty() && startsWithWord(q.lines[0], "PARAMETERS")) {
      parameters = 1;
      for (char c : q.lines[0]) parameters += c == ',';
    }
    takes.emplace_back(q.name.substr(10, q.name.find(' ', 10) - 10), parameters);
  }
  for (const Procedure& q : all) {
    for (const std::string& l : q.lines) {
      std::string name;
      const int passed = argumentCount(l, name);
      if (passed < 0) continue;
      for (const auto& [procedure, parameters] : takes) {
        if (procedure == name && parameters != passed)
          return q.name + ": " + l + " passes " + std::to_string(passed) + " of the " + std::to_string(parameters) +
                 " parameters of " + procedure;
      }
    }
  }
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
    EXPECT_EQ(callFault(all), "") << p.name << " " << dialect;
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

// Six display-only fields read in turn from reference files, each with
// DISPLAY statements, in program type 2 with search option "Y": the get
// procedure takes more than its 30 numbers a field, and the say procedure
// follows its end. Generates the program in `dialect` in `ws` and sorts it
// into REFPRG.PRG; returns whether every step ran.
bool generateSixReferenceFields(Workspace& ws, const std::string& dialect) {
  std::string fd01 = ws.read("FD01");
  fd01.replace(fd01.rfind("C\r\n"), 1, dialect);
  ws.write("FD01", fd01);
  const std::string in = "cd '" + ws.dir() + "' && ";
  return std::system((in + "'" + programPath("zmdefs") + "' '" + ZELMIR_TEST_SOURCE_DIR +
                      "/tests/e2e/six_reference_fields.json' data --install . >/dev/null")
                         .c_str()) == 0 &&
         std::system((in + "'" + programPath("cforge") + "' data/REFPRG.json </dev/null >/dev/null").c_str()) == 0 &&
         std::system((in + "'" + programPath("linesort") + "' REFPRG.SRC REFPRG.PRG").c_str()) == 0;
}

// The sorted program keeps every procedure whole and balanced.
TEST_P(CforgeSampleTest, AScreenThatOutgrowsItsGetNumbersGivesAWholeProgram) {
  const std::string dialect = GetParam();
  Workspace ws;
  ASSERT_TRUE(generateSixReferenceFields(ws, dialect)) << dialect;
  EXPECT_FALSE(ws.exists("data/REFPRG.GEN")) << ws.read("data/REFPRG.GEN");
  const std::vector<Procedure> all = procedures(ws.read("REFPRG.PRG"));
  int screenProcedures = 0;
  for (const Procedure& q : all) {
    EXPECT_EQ(blockFault(q), "") << dialect;
    if (q.name.rfind("PROCEDURE RFREAD_1", 0) == 0 || q.name.rfind("PROCEDURE RFSAY_1", 0) == 0) {
      ++screenProcedures;
      EXPECT_EQ(std::count_if(q.lines.begin(), q.lines.end(),
                              [](const std::string& l) { return l.find(" SAY LEFT(M->NAME") != std::string::npos; }),
                6)
          << dialect << " " << q.name;
      EXPECT_EQ(q.lines.back(), "RETURN") << dialect << " " << q.name;
    }
  }
  EXPECT_EQ(screenProcedures, 2) << dialect;
}

// A Clipper-compatible compiler takes the Clipper program.
TEST(CforgeHarbourTest, AScreenThatOutgrowsItsGetNumbersPassesTheSyntaxCheck) {
  const builder::HarbourToolchain toolchain = builder::findHarbourToolchain();
  if (toolchain.harbour.empty()) GTEST_SKIP() << "skipped: no Harbour toolchain (ZELMIR_HARBOUR, or hbmk2 on PATH)";
  Workspace ws;
  ASSERT_TRUE(generateSixReferenceFields(ws, "C"));
  EXPECT_EQ(builder::checkSyntax(toolchain, ws.path("REFPRG.PRG")), "");
}

INSTANTIATE_TEST_SUITE_P(Dialects, CforgeSampleTest, ::testing::Values("C", "F"));

}  // namespace
}  // namespace zelmir::e2e
