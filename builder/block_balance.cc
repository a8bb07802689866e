#include "builder/block_balance.h"

#include <cctype>
#include <sstream>
#include <vector>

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

}  // namespace

std::string checkBlockBalance(const std::string& program) {
  std::vector<Block> open;
  bool inProcedure = false;  // a procedure, or the entry once it has a statement
  bool returned = false;
  int number = 0;
  int at = 0;  // the first line of the statement
  auto fault = [&](const std::string& what) { return "line " + std::to_string(at) + ": " + what; };
  auto expect = [&](Block b, const std::string& word) -> std::string {
    if (open.empty() || open.back() != b) return fault(word + " without " + opener(b));
    return "";
  };
  std::istringstream lines(program);
  std::string statement;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (statement.empty()) at = number;
    std::string code = codeOf(statement + line);
    if (!code.empty() && code.back() == ';' && code[0] != '*') {
      statement = code.substr(0, code.size() - 1) + " ";
      continue;
    }
    statement.clear();
    const std::vector<std::string> w = words(code);
    if (w.empty() || w[0] == "*" || w[0] == "\x1a" || w[0] == "NOTE") continue;
    const std::string& first = w[0];
    const std::string second = w.size() > 1 ? w[1] : "";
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
  at = number;
  if (!open.empty()) return fault(std::string(opener(open.back())) + " not closed at the end");
  if (inProcedure && !returned) return fault("the last procedure ends without RETURN");
  return "";
}

}  // namespace zelmir::builder
