#include "builder/block_balance.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "cforge/text_helpers.h"

namespace zelmir::builder {

namespace {

enum class Block { kIf, kCase, kLoop, kSequence };

const char* opener(Block b) {
  switch (b) {
    case Block::kIf: return "IF";
    case Block::kCase: return "DO CASE";
    case Block::kLoop: return "DO WHILE";
    default: return "BEGIN SEQUENCE";
  }
}

// The statement's words, upper case, up to a comment.
std::vector<std::string> words(std::string line) {
  if (const size_t comment = line.find("&&"); comment != std::string::npos) line.erase(comment);
  line = cforge::upperCase(line);
  std::vector<std::string> out;
  std::string word;
  for (char ch : line) {
    if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
      word += ch;
      continue;
    }
    if (!word.empty()) out.push_back(word);
    word.clear();
    if (out.empty() && ch != ' ' && ch != '\t' && ch != '\r') out.push_back(std::string(1, ch));
    if (out.size() >= 2) break;
  }
  if (!word.empty() && out.size() < 2) out.push_back(word);
  return out;
}

}  // namespace

std::string checkBlockBalance(const std::string& program) {
  std::vector<Block> open;
  bool inProcedure = true;  // the entry before the first procedure
  bool returned = false;
  int number = 0;
  std::istringstream lines(program);
  auto fault = [&](const std::string& what) { return "line " + std::to_string(number) + ": " + what; };
  auto expect = [&](Block b, const std::string& word) -> std::string {
    if (open.empty() || open.back() != b) return fault(word + " without " + opener(b));
    return "";
  };
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const std::vector<std::string> w = words(line);
    if (w.empty() || w[0] == "*" || w[0] == "\x1a") continue;
    const std::string& first = w[0];
    const std::string second = w.size() > 1 ? w[1] : "";
    if (first == "PROCEDURE" || first == "FUNCTION" || (first == "STATIC" && (second == "PROCEDURE" || second == "FUNCTION"))) {
      if (!open.empty()) return fault(std::string(opener(open.back())) + " still open at a new procedure");
      if (inProcedure && !returned) return fault("the procedure before ends without RETURN");
      inProcedure = true;
      returned = false;
      continue;
    }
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
    } else if ((first == "DO" && second == "WHILE") || first == "FOR") open.push_back(Block::kLoop);
    else if (first == "ENDDO" || first == "NEXT") {
      if (auto e = expect(Block::kLoop, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "BEGIN" && second == "SEQUENCE") open.push_back(Block::kSequence);
    else if (first == "END") {
      if (auto e = expect(Block::kSequence, first); !e.empty()) return e;
      open.pop_back();
    } else if (first == "LOOP" || first == "EXIT") {
      bool inLoop = false;
      for (Block b : open) inLoop = inLoop || b == Block::kLoop;
      if (!inLoop) return fault(first + " outside a loop");
    } else if (first == "RETURN") {
      returned = open.empty();
    }
  }
  if (!open.empty()) return fault(std::string(opener(open.back())) + " not closed at the end");
  if (inProcedure && !returned) return fault("the last procedure ends without RETURN");
  return "";
}

}  // namespace zelmir::builder
