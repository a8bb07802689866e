#include "builder/block_balance.h"

#include <cctype>
#include <set>
#include <sstream>
#include <vector>

#include "cforge/translate/keyword_table.h"

namespace zelmir::builder {

namespace {

enum class Block { kIf, kCase, kWhile, kFor, kSequence };

const char* opener(Block b) {
  switch (b) {
    case Block::kIf: return "IF";
    case Block::kCase: return "DO CASE";
    case Block::kWhile: return "DO WHILE";
    case Block::kFor: return "FOR";
    default: return "BEGIN SEQUENCE";
  }
}

// The statement without its "&&" comment (a "&&" inside quotes is text),
// upper case, without blanks around it.
std::string codeOf(const std::string& line) {
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') {
      break;
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const size_t first = out.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const size_t last = out.find_last_not_of(" \t\r");
  return out.substr(first, last - first + 1);
}

// The statement's first two words; a leading sign ("*", "@", "?") is a
// word of its own.
std::vector<std::string> words(const std::string& code) {
  std::vector<std::string> out;
  std::string word;
  for (char ch : code) {
    if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
      word += ch;
      continue;
    }
    if (!word.empty()) out.push_back(word);
    word.clear();
    if (out.empty() && ch != ' ' && ch != '\t') out.push_back(std::string(1, ch));
    if (out.size() >= 2) return out;
  }
  if (!word.empty() && out.size() < 2) out.push_back(word);
  return out;
}

// The code with every quoted text blanked, so that a name inside a text is
// not taken for a call.
std::string withoutTexts(const std::string& code) {
  std::string out = code;
  char quote = 0;
  for (char& c : out) {
    if (quote) {
      if (c == quote) quote = 0;
      c = ' ';
    } else if (c == '"' || c == '\'') {
      quote = c;
      c = ' ';
    }
  }
  return out;
}

// The first name of `procedures` that the code calls as a function (the
// name followed by "("), or "".
std::string procedureCalled(const std::string& code, const std::set<std::string>& procedures) {
  const std::string text = withoutTexts(code);
  auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t i = 0; i < text.size();) {
    if (!nameChar(text[i]) || (i > 0 && (nameChar(text[i - 1]) || text[i - 1] == '>'))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && nameChar(text[end])) ++end;
    size_t open = end;
    while (open < text.size() && text[open] == ' ') ++open;
    const std::string name = text.substr(i, end - i);
    if (open < text.size() && text[open] == '(' && procedures.count(name)) return name;
    i = end;
  }
  return "";
}

// The statement words the keyword table writes as another word for
// FoxBASE (FUNCTION as PROCEDURE), with the word it writes.
std::vector<std::pair<std::string, std::string>> foxbaseRewrittenWords() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const cforge::translate::KeywordRow& row : cforge::translate::keywordTable()) {
    if (row.category == 10 && row.dialect == 'F' && row.keyword != row.templ) {
      out.emplace_back(std::string(row.keyword), std::string(row.templ));
    }
  }
  return out;
}

struct Statement {
  int line;          // the first line of the statement
  std::string code;  // without comment, upper case, continuation lines joined
};

std::vector<Statement> statementsOf(const std::string& program) {
  std::vector<Statement> out;
  std::istringstream lines(program);
  std::string statement;
  int number = 0;
  int at = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (statement.empty()) at = number;
    std::string code = codeOf(statement + line);
    if (!code.empty() && code.back() == ';' && code[0] != '*') {
      statement = code.substr(0, code.size() - 1) + " ";
      continue;
    }
    statement.clear();
    out.push_back({at, std::move(code)});
  }
  out.push_back({number, ""});  // where the text ends
  return out;
}

}  // namespace

std::string checkBlockBalance(const std::string& program, TextDialect dialect) {
  const bool foxbase = dialect == TextDialect::kFoxbase;
  const std::vector<Statement> statements = statementsOf(program);
  std::set<std::string> procedures;
  if (foxbase) {
    for (const Statement& s : statements) {
      const std::vector<std::string> w = words(s.code);
      if (w.size() == 2 && w[0] == "PROCEDURE") procedures.insert(w[1]);
    }
  }
  static const std::vector<std::pair<std::string, std::string>> rewritten = foxbaseRewrittenWords();
  std::vector<Block> open;
  bool inProcedure = false;  // a procedure, or the entry once it has a statement
  bool returned = false;
  int at = 0;  // the first line of the statement
  auto fault = [&](const std::string& what) { return "line " + std::to_string(at) + ": " + what; };
  auto expect = [&](Block b, const std::string& word) -> std::string {
    if (open.empty() || open.back() != b) return fault(word + " without " + opener(b));
    return "";
  };
  for (size_t i = 0; i + 1 < statements.size(); ++i) {
    at = statements[i].line;
    const std::string& code = statements[i].code;
    const std::vector<std::string> w = words(code);
    if (w.empty() || w[0] == "*" || w[0] == "\x1a" || w[0] == "NOTE") continue;
    const std::string& first = w[0];
    const std::string second = w.size() > 1 ? w[1] : "";
    if (foxbase) {
      for (const auto& [word, written] : rewritten) {
        if (first == word || (first == "STATIC" && second == word)) {
          return fault(word + " in FoxBASE text, which has procedures only (FoxBASE writes it " + written + ")");
        }
      }
      if (first != "PROCEDURE") {
        if (const std::string called = procedureCalled(code, procedures); !called.empty()) {
          return fault(called + "( calls the procedure " + called + " as a function in FoxBASE text");
        }
      }
      if (first == "RETURN" && code != "RETURN" && code != "RETURN TO MASTER") {
        return fault("RETURN with a value in FoxBASE text: a procedure gives its result in a parameter");
      }
    }
    if (first == "PROCEDURE" || first == "FUNCTION" ||
        (first == "STATIC" && (second == "PROCEDURE" || second == "FUNCTION"))) {
      if (!open.empty()) return fault(std::string(opener(open.back())) + " still open at a new procedure");
      if (inProcedure && !returned) return fault("the procedure before ends without RETURN");
      inProcedure = true;
      returned = false;
      continue;
    }
    inProcedure = true;
    returned = false;
    if (first == "IF") open.push_back(Block::kIf);
    else if (first == "ELSE" || first == "ELSEIF") {
      if (auto e = expect(Block::kIf, first); !e.empty()) return e;
    } else if (first == "ENDIF") {
      if (auto e = expect(Block::kIf, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "DO" && second == "CASE") open.push_back(Block::kCase);
    else if (first == "CASE" || first == "OTHERWISE") {
      if (auto e = expect(Block::kCase, first); !e.empty()) return e;
    } else if (first == "ENDCASE") {
      if (auto e = expect(Block::kCase, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "DO" && second == "WHILE") open.push_back(Block::kWhile);
    else if (first == "FOR") open.push_back(Block::kFor);
    else if (first == "ENDDO") {
      if (auto e = expect(Block::kWhile, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "NEXT") {
      if (auto e = expect(Block::kFor, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "BEGIN" && second == "SEQUENCE") open.push_back(Block::kSequence);
    else if (first == "END") {
      if (auto e = expect(Block::kSequence, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "LOOP" || first == "EXIT") {
      bool inLoop = false;
      for (Block b : open) inLoop = inLoop || b == Block::kWhile || b == Block::kFor;
      if (!inLoop) return fault(first + " outside a loop");
    } else if (first == "RETURN") {
      returned = open.empty();
    }
  }
  at = statements.back().line;
  if (!open.empty()) return fault(std::string(opener(open.back())) + " not closed at the end");
  if (inProcedure && !returned) return fault("the last procedure ends without RETURN");
  return "";
}

}  // namespace zelmir::builder
