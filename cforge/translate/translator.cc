// The steps of one translation, in their fixed order: comments and quoted
// literals, indentation, the reference read, the balance checks, field
// references, the library and browse commands, the two-pass command scan and
// the completion of the line.
#include "cforge/translate/translator.h"

#include <unordered_map>

#include "cforge/line_writer.h"
#include "cforge/text_helpers.h"
#include "cforge/translate/command_text.h"
#include "cforge/translate/reference_read.h"
#include "cforge/translate/translation.h"

namespace zelmir::cforge::translate {

// ---- shared state helpers --------------------------------------------------

void Translation::write(std::string_view text, int indentation, bool restore) {
  const int extra = context.library.open ? context.library.extraIndentation : 0;
  if (restore) {
    services.writeLine(context.block, restoreLiterals(std::string(text)), indentation, extra);
  } else {
    services.writeLine(context.block, text, indentation, extra);
  }
}

void Translation::writeReturnToMaster(int indentation) {
  write("IF ret_master", indentation);
  write(clipper() && context.batchLogic ? "BREAK" : "RETURN", indentation + 2);
  write("ENDIF", indentation);
}

void Translation::fail(std::string text) {
  message = std::move(text);
  status = StatementStatus::kError;
}

std::string Translation::restoreLiterals(std::string text) const {
  if (literals.empty()) return text;
  // One pass from the left: every placeholder goes back where it stands,
  // also when a command has put its argument into more than one slot, and
  // the text of a literal put back is not searched again.
  std::unordered_map<std::string, size_t> byPlaceholder;
  for (size_t i = 0; i < literals.size(); ++i) byPlaceholder.emplace(literalPlaceholder(literals[i].ordinal), i);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const auto found = at + 1 < text.size() ? byPlaceholder.find(text.substr(at, 2)) : byPlaceholder.end();
    if (found == byPlaceholder.end()) {
      out += text[at++];
      continue;
    }
    const size_t i = found->second;
    // An unclosed literal (always the last) goes back without the closing
    // quote added to it, wherever the comments after it end.
    std::string_view literal = literals[i].text;
    if (unmatchedQuote && i + 1 == literals.size()) literal.remove_suffix(1);
    out += literal;
    at += 2;
  }
  return out;
}

std::string Translation::complete(std::string text, std::string_view trailing) const {
  text = replaceFirst(text, "zzz", request.programPrefix);
  text = replaceFirst(text, "fff", request.fileProcedurePrefix);
  text = replaceEvery(text, "xxx", request.arrayOpenBracket);
  text = replaceEvery(text, "yyy", request.arrayCloseBracket);
  text += trailing;
  return restoreLiterals(std::move(text));
}

int fileNumber(const GenerationRequest& request, std::string_view name) {
  for (size_t i = 0; i < request.files.size(); ++i) {
    if (!request.files[i].name.empty() && request.files[i].name == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

int screenNumber(const GenerationRequest& request, std::string_view name) {
  for (int i = 0; i < kMaxScreens; ++i) {
    if (request.screens[i].name.empty()) break;
    if (request.screens[i].name == name) return i + 1;
  }
  return 0;
}

namespace {

// ---- step 2: comments and literals -----------------------------------------

// Replaces each quoted literal by its placeholder and cuts off the trailing
// comment. False when the statement has an unclosed literal and no "&&".
bool prepareComments(Translation& t) {
  const size_t first = t.statement.find_first_not_of(' ');
  if (first != std::string::npos && t.statement[first] == '*') {
    t.comment = t.statement.substr(first);
    t.statement.resize(first);
    return true;
  }

  t.quote = t.source.find('"') != std::string::npos ? '"' : '\'';
  std::string out;
  int quotes = 0;
  size_t i = 0;
  while (i < t.source.size()) {
    if (t.source[i] != t.quote) {
      out += t.source[i++];
      continue;
    }
    const int k = ++quotes;
    const size_t close = t.source.find(t.quote, i + 1);
    out += literalPlaceholder(k);
    if (close == std::string::npos) {
      t.source += t.quote;
      t.unmatchedQuote = true;
      t.literals.push_back({k, t.source.substr(i)});
      break;
    }
    ++quotes;
    t.literals.push_back({k, t.source.substr(i, close - i + 1)});
    i = close + 1;
  }
  t.statement = std::move(out);

  const size_t comment = t.statement.find("&&");
  if (comment == std::string::npos) {
    if (t.unmatchedQuote) {
      t.fail("UNMATCHED QUOTES \"\"");
      return false;
    }
  } else {
    t.comment = t.statement.substr(comment);
    t.statement.resize(comment);
  }
  t.statement = upperCase(t.statement);
  return true;
}

// ---- steps 5 to 8: balance and field references ----------------------------

bool checkBalance(Translation& t) {
  const char delimiter = t.context.fieldDelimiter;
  size_t delimiters = 0, opens = 0, closes = 0;
  for (char c : t.statement) {
    if (c == delimiter) ++delimiters;
    if (c == '(') ++opens;
    if (c == ')') ++closes;
  }
  if (delimiters % 2 != 0) {
    t.fail(std::string("UNMATCHED FIELD DELIMITER '") + delimiter + "'");
    return false;
  }
  if (opens != closes) {
    t.fail("UNMATCHED BRACKETS '()'");
    return false;
  }
  return true;
}

std::string currentFieldReference(const Translation& t) {
  const CurrentField& field = t.context.currentField;
  const std::string& open = t.request.arrayOpenBracket;
  const std::string& close = t.request.arrayCloseBracket;
  if (t.context.sectionKind == SectionKind::kReport && t.context.reportTotalField) {
    return "REPTOT" + open + "((total_lev - 1) * rep_elm) + " + numberText(field.elementNumber) + close;
  }
  if (!field.array) return "M->" + field.name;
  if (field.elementNumber > 0) return field.name + open + numberText(field.elementNumber) + close;
  return field.name + open + field.elementExpression + close;
}

bool replaceCurrentFieldReferences(Translation& t) {
  const std::string pair(2, t.context.fieldDelimiter);
  size_t from = 0;
  for (size_t at; (at = t.statement.find(pair, from)) != std::string::npos;) {
    if (t.context.sectionKind == SectionKind::kNoCurrentField) {
      t.fail("SYNTAX " + pair + " CANNOT BE USED");
      return false;
    }
    if (charAt(t.statement, at + 2) == '(') {
      t.fail("ILLEGAL USE OF ARRAY '" + pair + "('");
      return false;
    }
    const std::string reference = currentFieldReference(t);
    t.statement.replace(at, 2, reference);
    // Go on after the reference: a name that holds the delimiter is not
    // taken for another pair.
    from = at + reference.size();
  }
  return true;
}

bool replaceFieldNames(Translation& t) {
  if (t.request.systemName.empty()) return true;
  const char delimiter = t.context.fieldDelimiter;
  const std::string& open = t.request.arrayOpenBracket;
  const std::string& close = t.request.arrayCloseBracket;
  const std::string signS = std::string(1, t.sign()) + "S(";
  // Each round removes one pair; bounded so that brackets configured with
  // the delimiter in them cannot keep the loop going.
  size_t rounds = 0;
  for (char c : t.statement) rounds += c == delimiter;
  rounds /= 2;
  for (; rounds > 0; --rounds) {
    const size_t first = t.statement.find(delimiter);
    if (first == std::string::npos) break;
    const size_t second = t.statement.find(delimiter, first + 1);
    if (second == std::string::npos) break;
    const std::string name = t.statement.substr(first + 1, second - first - 1);
    if (name.size() > 10) {
      t.fail("Field " + name + " is longer than the maximum of 10 characters");
      return false;
    }
    const std::optional<DictionaryField> field = t.services.findField(name);
    if (!field) {
      t.fail("FIELD " + name + " NOT DEFINED");
      return false;
    }
    const bool subscripted = charAt(t.statement, second + 1) == '(';
    if (!field->array && subscripted) {
      t.fail("FIELD " + name + " IS NOT AN ARRAY");
      return false;
    }
    if (field->array && !subscripted && t.statement.find("SUM(") == std::string::npos &&
        t.statement.find(signS) == std::string::npos) {
      t.fail("FIELD " + name + " IS AN ARRAY");
      return false;
    }
    if (field->array && subscripted) {
      const size_t closing = t.statement.find(')', second + 2);
      const size_t end = closing == std::string::npos ? t.statement.size() : closing + 1;
      const std::string sub = part(t.statement, second + 2, end - 1 - (second + 2));
      t.statement.replace(first, end - first, name + open + sub + close);
    } else if (!field->array) {
      t.statement.replace(first, second + 1 - first, "M->" + name);
    } else {
      t.statement.replace(first, second + 1 - first, name);
    }
  }
  return true;
}

// ---- steps 10 and 11: library and browse -----------------------------------

bool openLibrary(Translation& t) {
  if (t.context.library.open) return true;
  const size_t at = t.statement.find(std::string(1, t.sign()) + std::string(kLibraryKeyword));
  if (at == std::string::npos) return true;
  const std::string name = bracketText(t.statement, at);
  std::vector<std::string> lines;
  if (!t.services.readLibrary(name, t.context.dialect, lines)) {
    t.fail("LIBRARY " + name + " NOT FOUND");
    return false;
  }
  t.context.library.open = true;
  t.context.library.lines = std::move(lines);
  t.context.library.extraIndentation = leadingBlanks(t.statement);
  return true;
}

// False when the browse command named an unknown screen.
bool translateBrowse(Translation& t) {
  const size_t at = t.statement.find(std::string(1, t.sign()) + "BROWSE(");
  if (at == std::string::npos) return true;
  const std::string name = bracketText(t.statement, at);
  const int screen = screenNumber(t.request, name);
  if (screen == 0) {
    t.fail("SCREEN " + name + " NOT FOUND FOR COMMAND " + "BROWSE(");
    return false;
  }
  const std::string procedure = SUBST("zzzlist_&&&", numberText(screen));
  const bool keySet = t.statement.find(std::string(1, t.sign()) + "FKEY SET") != std::string::npos;
  const size_t end = bracketEnd(t.statement, at);
  t.statement.replace(at, end - at, keySet ? procedure : "browse_fld = '" + procedure + "'");
  t.comment += " &&Browse screen " + name;
  return true;
}

// ---- step 12: the command scan ---------------------------------------------

bool rowMatches(const Translation& t, const KeywordRow& row, size_t p, int pass) {
  if (row.dialect != kBoth && (t.context.dialect.size() != 1 || t.context.dialect[0] != row.dialect)) {
    return false;
  }
  if (t.statement.compare(p + 1, row.keyword.size(), row.keyword) != 0) return false;
  if (pass == 0) {
    if (row.category != 11) return false;
    if (charAt(t.statement, p + 1 + row.keyword.size()) == '(') return false;
  }
  return true;
}

// Far beyond any statement a field or section holds once translated.
constexpr size_t kLongestTranslation = 32 * 1024;

// Runs both passes. True when the translation ended with status written.
bool scanCommands(Translation& t) {
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t p = t.statement.find(t.sign()); p != std::string::npos;
         p = t.statement.find(t.sign(), p + 1)) {
      const char letter = charAt(t.statement, p + 1);
      if (letter < 'A' || letter > 'Z') break;
      for (const KeywordRow& row : keywordBlock(letter)) {
        if (row.keyword.empty()) break;
        if (!rowMatches(t, row, p, pass)) continue;
        if (row.category >= 4 && row.category <= 6) {
          handleSingleField(t, row, p);
        } else {
          handleCategory(t, row, p);
        }
        if (t.status == StatementStatus::kError) return false;
        if (t.status == StatementStatus::kWritten) return true;
        // A command's argument ends at the first ")": one holding another
        // command puts it into every slot of the template, where the scan
        // meets it again with an argument running on into the next copy,
        // and such a statement would grow without end.
        if (t.statement.size() > kLongestTranslation) {
          t.fail("STATEMENT GROWS TOO LONG IN TRANSLATION");
          return false;
        }
        break;
      }
      if (pass == 1 && charAt(t.statement, p) == t.sign()) break;
    }
  }
  return false;
}

}  // namespace

TranslationResult translateStatement(std::string_view statement, int indentation,
                                     TranslatorContext& context, TranslatorServices& services) {
  TranslationResult result;
  if (statement.empty()) return result;

  Translation t(context, services, indentation);
  t.statement = std::string(statement);
  t.source = t.statement;

  // After an early fault the developer's own text is the line written.
  auto early = [&]() {
    result.text = std::string(statement);
    result.status = StatementStatus::kError;
    result.message = t.message;
    return result;
  };

  if (!prepareComments(t)) return early();
  t.current = t.base + leadingBlanks(t.statement);

  const std::string sign(1, context.commandSign);
  const size_t reference = t.statement.find(sign + "SEEK REF(");
  if (reference != std::string::npos) {
    ReferenceRead read;
    read.file = bracketText(t.statement, reference);
    read.fieldName = context.currentField.name;
    read.screenField = false;
    // A statement's code stands in a statement procedure of its own, with no
    // field loop around it: a LOOP there would not compile, so the read only
    // reads and reports.
    read.firstPass = false;
    writeReferenceRead(*context.request, context.clipper(), read, t.current,
                       [&](std::string_view text, int at) { t.write(text, at); },
                       [&](std::string_view text) { services.reportError(text); });
    result.status = StatementStatus::kWritten;
    return result;
  }

  if (!checkBalance(t) || !replaceCurrentFieldReferences(t) || !replaceFieldNames(t)) return early();

  if (t.statement.find(context.commandSign) != std::string::npos) {
    if (!openLibrary(t)) return early();
    if (translateBrowse(t) && scanCommands(t)) {
      result.status = StatementStatus::kWritten;
      result.message = t.message;
      return result;
    }
  }

  if (t.message.empty() && t.statement.find(context.commandSign) != std::string::npos) {
    t.message = "UNKNOWN USE OF THE COMMAND SIGN '" + sign + "' in " + t.source;
  }
  result.text = t.complete(std::move(t.statement), t.comment);
  result.message = t.message;
  result.status = result.message.empty() ? StatementStatus::kOk : StatementStatus::kError;
  return result;
}

}  // namespace zelmir::cforge::translate
