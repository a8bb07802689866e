#include "xbase_blocks.h"

#include <cctype>
#include <sstream>

namespace zelmir::xbase {
namespace {

enum class Block { If, Case, While, For };

const char* endOf(Block b) {
  switch (b) {
    case Block::If: return "ENDIF";
    case Block::Case: return "ENDCASE";
    case Block::While: return "ENDDO";
    case Block::For: return "NEXT";
  }
  return "";
}

// The statement without its "&&" comment (quotes respected), in upper case.
std::string codeOf(const std::string& line) {
  std::string out;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '&' && i + 1 < line.size() && line[i + 1] == '&') {
      break;
    }
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  size_t start = out.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : out.substr(start);
}

std::vector<std::string> words(const std::string& code, size_t count) {
  std::vector<std::string> out;
  std::istringstream in(code);
  std::string w;
  while (out.size() < count && in >> w) out.push_back(w);
  return out;
}

}  // namespace

std::vector<std::string> checkBlocks(const std::string& text) {
  std::vector<std::string> faults;
  std::vector<std::pair<Block, int>> open;
  int procLine = 0;  // the open PROCEDURE or FUNCTION, 0 when none
  bool returned = true;
  auto fault = [&](int n, const std::string& what) {
    faults.push_back("line " + std::to_string(n) + ": " + what);
  };
  auto closeProc = [&](int n) {
    for (auto& [b, at] : open) fault(at, std::string("no ") + endOf(b) + " before line " + std::to_string(n));
    open.clear();
    if (procLine && !returned) fault(procLine, "procedure without RETURN");
  };
  auto inLoop = [&] {
    for (auto& [b, at] : open) if (b == Block::While || b == Block::For) return true;
    return false;
  };

  std::istringstream in(text);
  std::string raw, line;
  int n = 0, startLine = 0;
  while (std::getline(in, raw)) {
    ++n;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (line.empty()) startLine = n;
    line += raw;
    std::string code = codeOf(line);
    if (!code.empty() && code.back() == ';') {  // goes on in the next line
      line = code.substr(0, code.size() - 1) + " ";
      continue;
    }
    line.clear();
    if (code.empty() || code[0] == '*') continue;
    auto w = words(code, 2);
    const std::string& a = w[0];
    const std::string b = w.size() > 1 ? w[1] : "";
    int at = startLine;
    if (a == "PROCEDURE" || a == "FUNCTION") {
      closeProc(at);
      procLine = at;
      returned = false;
    } else if (a == "RETURN") {
      if (open.empty()) returned = true;
    } else if (a == "IF") {
      open.push_back({Block::If, at});
    } else if (a == "DO" && b == "CASE") {
      open.push_back({Block::Case, at});
    } else if (a == "DO" && (b == "WHILE" || b.rfind("WHILE", 0) == 0)) {
      open.push_back({Block::While, at});
    } else if (a == "FOR") {
      open.push_back({Block::For, at});
    } else if (a == "ELSE" || a == "ELSEIF") {
      if (open.empty() || open.back().first != Block::If) fault(at, a + " outside IF");
    } else if (a == "CASE" || a == "OTHERWISE") {
      if (open.empty() || open.back().first != Block::Case) fault(at, a + " outside DO CASE");
    } else if (a == "LOOP" || a == "EXIT") {
      if (!inLoop()) fault(at, a + " outside a loop");
    } else if (a == "ENDIF" || a == "ENDCASE" || a == "ENDDO" || a == "NEXT") {
      if (open.empty() || a != endOf(open.back().first)) {
        fault(at, a + (open.empty() ? " without an open block"
                                    : std::string(" where ") + endOf(open.back().first) + " belongs"));
      } else {
        open.pop_back();
      }
    }
  }
  closeProc(n + 1);
  return faults;
}

}  // namespace zelmir::xbase
