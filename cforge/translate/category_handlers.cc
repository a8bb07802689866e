// The handlers of the keyword categories, except the single-field commands:
// file commands (1, 2, 14), screen commands (3), argument commands (7, 8),
// ending words (9, 13), words (10, 11) and the posting command (12).
#include <cctype>
#include <string>

#include "cforge/text_helpers.h"
#include "cforge/translate/command_text.h"
#include "cforge/translate/translation.h"

namespace zelmir::cforge::translate {
namespace {

constexpr std::string_view kIndexKeyPart = " WITH INDEXKEY(";
constexpr std::string_view kRowPart = " WITH ROW(";
constexpr std::string_view kWithPart = " WITH(";

// The keyword without its final "(".
std::string_view bareKeyword(const KeywordRow& row) {
  std::string_view k = row.keyword;
  if (!k.empty() && k.back() == '(') k.remove_suffix(1);
  return k;
}

// " &&" + keyword + " " + the text the command names.
std::string commandComment(const KeywordRow& row, std::string_view named) {
  return " &&" + std::string(bareKeyword(row)) + " " + std::string(named);
}

// Where the command at p ends: after its argument's ")" for a bracketed
// keyword, after the keyword for a word.
size_t commandEnd(const Translation& t, const KeywordRow& row, size_t p) {
  if (!row.keyword.empty() && row.keyword.back() == '(') return bracketEnd(t.statement, p);
  return p + 1 + row.keyword.size();
}

std::string keyFlags(const DeclaredFile* file) {
  std::string flags;
  for (int k = 0; k < kKeysPerFile; ++k) flags += file ? file->keyOpen[k] : "N";
  return flags;
}

// The warning for a file the program does not declare, and the macro that
// stands in for its name in the first slot.
void useMacro(Translation& t, const KeywordRow& row, const std::string& argument, std::string& templ) {
  t.fail("WARNING: FILE " + argument + " NOT FOUND. WILL USE MACRO (&" + argument + ") IN COMMAND " +
         std::string(row.keyword));
  if (t.clipper()) {
    const size_t slot = templ.find("&&&");
    const std::string suffix = slot == std::string::npos ? "" : part(templ, slot + 3, 2);
    t.write("file_proc = " + argument + " + '" + suffix + "'", t.current);
    if (slot != std::string::npos) templ.erase(slot + 3, suffix.size());
    templ = SUBST(templ, "&file_proc");
  } else {
    templ = SUBST(templ, "&" + argument);
  }
}

void replaceCommand(Translation& t, size_t p, size_t end, std::string_view text) {
  t.statement.replace(p, end - p, text);
}

// Category 1: APPEND(, CLOSE(, DELETE(, INITIAL(, REPLACE(, RECALL(, USE(.
void fileCommand(Translation& t, const KeywordRow& row, size_t p) {
  const std::string argument = bracketText(t.statement, p);
  const int number = fileNumber(t.request, argument);
  std::string templ(row.templ);
  const DeclaredFile* file = nullptr;
  if (number > 0) {
    file = &t.request.files[number - 1];
    templ = SUBST(templ, t.clipper() ? argument : "'" + argument + "'");
  } else {
    useMacro(t, row, argument, templ);
  }
  // Only USE( for Clipper has a second slot. An unlisted file opens no index.
  if (templ.find("&&&") != std::string::npos) templ = SUBST(templ, keyFlags(file));
  replaceCommand(t, p, commandEnd(t, row, p), templ);
  t.comment += commandComment(row, argument);
}

// Category 2: the file commands with an index key (SEEK(, NEXT(, ...).
void keyedFileCommand(Translation& t, const KeywordRow& row, size_t p) {
  const std::string argument = bracketText(t.statement, p);
  const int number = fileNumber(t.request, argument);
  const std::string& option = t.request.programOption;
  std::string templ(row.templ);
  if (number == 0 && (option == "N" || (option == "Y" && t.request.masterProgram != 1))) {
    useMacro(t, row, argument, templ);
  } else {
    templ = SUBST(templ, t.clipper() ? argument : "'" + argument + "'");
  }

  size_t end = commandEnd(t, row, p);
  const size_t with = t.statement.find(kIndexKeyPart, p);
  if (with != std::string::npos) {
    const std::string key = bracketText(t.statement, with);
    if (number > 0) {
      const double value = digitsValue(key);
      const std::string tail = " FOR FILE " + argument + " IN COMMAND " + std::string(row.keyword);
      if (value < 1 || value > kKeysPerFile) {
        t.message = "WARNING: POSSIBLE INVALID KEY NO. " + key + tail;
      } else if (t.request.files[number - 1].keyOpen[static_cast<int>(value) - 1] == "N") {
        t.fail("KEY NO. " + key + tail + " IS NOT OPEN");
        return;
      }
    }
    templ = SUBST(templ, key);
    end = bracketEnd(t.statement, with);
  } else {
    templ = SUBST(templ, "0");
  }
  replaceCommand(t, p, end, templ);
  t.comment += commandComment(row, argument);
  // A warning here does not stop the scan; its message stays for the end.
  t.status = StatementStatus::kOk;
}

// The end of the screen and posting commands: an optional part after the
// command (marker + "(" ... ")") fills the template's next slot and names the
// screen in the comment; without it the command's own argument does, and a
// slot the template still has gets 0 (no offset, as the list forms of the
// single-field commands take without " WITH("), so that the call is
// complete: a slot left as "&&&" would start a comment and leave "WITH" or
// a comma with nothing after it.
void finishWithPart(Translation& t, const KeywordRow& row, size_t p, std::string templ,
                    std::string_view marker, std::string named) {
  size_t end = commandEnd(t, row, p);
  const size_t with = t.statement.find(marker, p);
  if (with != std::string::npos) {
    named = bracketText(t.statement, with);
    templ = SUBST(templ, named);
    end = bracketEnd(t.statement, with);
  } else if (templ.find("&&&") != std::string::npos) {
    templ = SUBST(templ, "0");
  }
  replaceCommand(t, p, end, templ);
  t.comment += commandComment(row, named);
}

// Category 3: BLANKALL(, DISPLAY(, LIST(, LREAD(, LSAYALL(, LBLANKALL(,
// READ(, SAYALL(.
void screenCommand(Translation& t, const KeywordRow& row, size_t p) {
  const std::string argument = bracketText(t.statement, p);
  const int screen = screenNumber(t.request, argument);
  if (screen == 0) {
    t.fail("SCREEN " + argument + " NOT FOUND FOR COMMAND " + std::string(row.keyword));
    return;
  }
  finishWithPart(t, row, p, SUBST(row.templ, numberText(screen)), kRowPart, argument);
}

// The variable a statement assigns when it is "name = " and nothing else
// (a name, an alias or an element: "C_SCREEN", "M->X", "A[2]"), else "".
std::string assignedName(std::string_view before) {
  const size_t last = before.find_last_not_of(' ');
  if (last == std::string_view::npos || before[last] != '=') return "";
  std::string_view name = before.substr(0, last);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  name = name.substr(first, name.find_last_not_of(' ') + 1 - first);
  if (!std::isalpha(static_cast<unsigned char>(name.front())) && name.front() != '_') return "";
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("_->[]").find(c) == std::string_view::npos)
      return "";
  }
  return std::string(name);
}

// A FoxBASE procedure with a result variable (the template ends in ", "):
// "name = command" becomes the call with that name as its last argument;
// anywhere else in a statement the call fills zm_clr<n> on lines of its
// own before the statement, and the command stands as that variable.
void resultProcedure(Translation& t, size_t p, size_t end, const std::string& call) {
  const std::string target = assignedName(std::string_view(t.statement).substr(0, p));
  if (!target.empty() && t.statement.find_first_not_of(' ', end) == std::string::npos) {
    t.statement = std::string(static_cast<size_t>(leadingBlanks(t.statement)), ' ') + call + target;
    return;
  }
  int n = 1;
  for (size_t at = t.statement.find("zm_clr"); at != std::string::npos; at = t.statement.find("zm_clr", at + 1)) ++n;
  const std::string variable = "zm_clr" + std::to_string(n);
  t.write(variable + " = ''", t.current);
  t.write(call + variable, t.current);
  replaceCommand(t, p, end, variable);
}

// Category 7: the argument goes into the template whole.
void argumentCommand(Translation& t, const KeywordRow& row, size_t p) {
  std::string templ = replaceEvery(row.templ, "xxx", t.request.argumentOpenWrapper);
  templ = replaceEvery(templ, "yyy", t.request.argumentCloseWrapper);
  templ = SUBST(templ, bracketText(t.statement, p));
  if (templ.ends_with(", ")) {
    resultProcedure(t, p, commandEnd(t, row, p), templ);
    return;
  }
  replaceCommand(t, p, commandEnd(t, row, p), templ);
}

// Category 8: FKEY SET( splits its argument at the first comma; the others
// put the whole argument into every slot.
void multiSlotCommand(Translation& t, const KeywordRow& row, size_t p) {
  const std::string argument = bracketText(t.statement, p);
  std::string templ;
  if (row.keyword == "FKEY SET(") {
    const size_t comma = argument.find(',');
    templ = SUBST(row.templ, argument.substr(0, comma));
    templ = SUBST(templ, comma == std::string::npos ? "" : argument.substr(comma + 1));
  } else {
    templ = substEvery(row.templ, argument);
  }
  replaceCommand(t, p, commandEnd(t, row, p), templ);
}

// Categories 9 and 13: the line is written here, completed as the returned
// line would be.
void endingWord(Translation& t, const KeywordRow& row, size_t p) {
  const std::string before = t.statement.substr(0, p);
  const std::string after = part(t.statement, p + 1 + row.keyword.size());
  if (row.category == 9) {
    const std::string templ = replaceFirst(row.templ, "zzz", t.request.programPrefix);
    t.write(t.complete(before + templ + after, t.comment), t.base, false);
    t.write("RETURN", t.base);
  } else {
    t.write(t.complete(before + std::string(row.templ) + after, t.comment), t.base, false);
    t.comment.clear();
    t.write(t.complete(before + "io_flag  = .t.", ""), t.current, false);
  }
  t.status = StatementStatus::kWritten;
}

// Category 12: POST(.
void postingCommand(Translation& t, const KeywordRow& row, size_t p) {
  const std::string argument = bracketText(t.statement, p);
  const int screen = screenNumber(t.request, argument);
  if (screen == 0 || t.context.listPostingArguments[screen - 1].empty()) {
    t.fail("SCREEN " + argument + " NOT FOUND FOR COMMAND " + std::string(row.keyword));
    return;
  }
  finishWithPart(t, row, p, SUBST(row.templ, t.context.listPostingArguments[screen - 1]),
                 kWithPart, argument);
}

// Category 14: ISDELETED(, LOCK OFF(, LOCK ON(, NO UPDATE(, RECNO(, SELECT(.
void fileWord(Translation& t, const KeywordRow& row, size_t p) {
  const std::string argument = bracketText(t.statement, p);
  std::string templ(row.templ);
  if (fileNumber(t.request, argument) > 0) {
    templ = SUBST(templ, argument);
  } else {
    useMacro(t, row, argument, templ);
  }
  replaceCommand(t, p, commandEnd(t, row, p), templ);
  t.comment += commandComment(row, argument);
}

}  // namespace

void handleCategory(Translation& t, const KeywordRow& row, size_t p) {
  switch (row.category) {
    case 1: fileCommand(t, row, p); break;
    case 2: keyedFileCommand(t, row, p); break;
    case 3: screenCommand(t, row, p); break;
    case 7: argumentCommand(t, row, p); break;
    case 8: multiSlotCommand(t, row, p); break;
    case 9:
    case 13: endingWord(t, row, p); break;
    case 10:
    case 11: replaceCommand(t, p, p + 1 + row.keyword.size(), row.templ); break;
    case 12: postingCommand(t, row, p); break;
    case 14: fileWord(t, row, p); break;
    default: break;
  }
}

}  // namespace zelmir::cforge::translate
