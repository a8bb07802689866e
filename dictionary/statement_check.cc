/*
 * Checks one statement and returns the first objection as text, or an empty string when it has
 * none. normalise first hides quoted strings, cuts comments and folds letters to upper case, so
 * that delimiters and brackets inside them are not counted. checkStatement then tests the counts,
 * replaces doubled delimiters and looks up each delimited field name. The lookup comes with the
 * context; systemFieldLookup makes one from a SystemFile.
 */
#include "dictionary/statement_check.h"

#include "dictionary/system_file.h"

namespace zelmir::dictionary {

namespace {

// The placeholder of a hidden string: two bytes outside the letters, the
// brackets and "&", distinct for neighbouring strings.
std::string placeholder(int n) {
  // The second byte runs from 0x80 to 0xFE: string 1 gives 0x81, string 127 gives 0x80 and string
  // 128 gives 0x81 again.
  return std::string{'\x01', static_cast<char>(0x80 + (n % 0x7f))};
}

struct Normalised {
  std::string text;          // upper case, strings hidden, comment cut off
  bool comment = false;      // the whole statement is a comment
  bool unterminated = false; // a string runs to the end and no "&&" precedes it
};

Normalised normalise(std::string_view statement) {
  Normalised n;
  const size_t first = statement.find_first_not_of(' ');
  if (first != std::string_view::npos && statement[first] == '*') {
    n.comment = true;
    return n;
  }
  // One kind of quote serves the whole statement. If a double quote occurs anywhere, apostrophes
  // are plain text, so "it's" is one string.
  const char quote = statement.find('"') != std::string_view::npos ? '"' : '\'';
  bool open = false;
  int strings = 0;
  for (size_t i = 0; i < statement.size(); ++i) {
    if (statement[i] != quote) {
      n.text += statement[i];
      continue;
    }
    const size_t close = statement.find(quote, i + 1);
    n.text += placeholder(++strings);
    if (close == std::string_view::npos) {
      open = true;
      break;
    }
    // The loop's own step then moves past the closing quote, which would otherwise open a new
    // string.
    i = close;
  }
  // Searched after the strings are hidden, so "&&" inside a closed string does not cut the
  // statement.
  const size_t comment = n.text.find("&&");
  if (comment != std::string::npos) n.text.resize(comment);
  // An open quote behind "&&" is part of the comment: X && don't passes.
  n.unterminated = open && comment == std::string::npos;
  for (char& c : n.text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return n;
}

}  // namespace

std::string checkStatement(std::string_view statement, const StatementCheckContext& context) {
  const Normalised n = normalise(statement);
  if (n.comment) return "";
  if (n.unterminated) return "Unmatched quotes \"\"";
  std::string text = n.text;
  // Without a delimiter the check ends here, before the bracket count.
  if (context.delimiter.empty()) return "";
  const char d = context.delimiter[0];
  const std::string dd(2, d);

  size_t count = 0, opening = 0, closing = 0;
  for (char c : text) {
    count += c == d;
    opening += c == '(';
    closing += c == ')';
  }
  if (count % 2 != 0) return std::string("Unmatched field delimiter '") + d + "'";
  if (opening != closing) return "Unmatched brackets ()";

  // A doubled delimiter stands for the edited field. It is replaced before the field scan, which
  // would take it for a field with an empty name, and the bracket is tested while the pair can
  // still be recognised.
  for (size_t at = text.find(dd); at != std::string::npos; at = text.find(dd)) {
    if (at + 2 < text.size() && text[at + 2] == '(')
      return "No array element can be specified after '" + dd + "'";
    text.replace(at, 2, context.editedField);
  }

  // One such call anywhere lifts the demand for an element from every array in the statement.
  const bool summed = text.find("SUM(") != std::string::npos ||
                      text.find(context.commandSign + "S(") != std::string::npos;
  for (size_t open = text.find(d); open != std::string::npos; open = text.find(d, open)) {
    const size_t close = text.find(d, open + 1);
    if (close == std::string::npos) break;  // cannot happen: the count is even
    if (!context.hasSystem) return "No system has been associated with this screen";
    const std::string name = text.substr(open + 1, close - open - 1);
    char array = 'N';
    if (!context.lookup || !context.lookup(name, array))
      return "Field " + name + " not defined in the System";
    // The bracket must follow at once. With # as delimiter, #A#(3) needs A to be an array, while a
    // bare #A# is refused for an array unless summed is set.
    const bool element = close + 1 < text.size() && text[close + 1] == '(';
    if (array == 'N' && element) return "Field " + name + " is not an array";
    if (array == 'Y' && !element && !summed) return "Field " + name + " is defined as an array";
    // Going on behind the closing delimiter keeps the pairs in step: #A#+#B# yields A and B, not
    // the plus sign.
    open = close + 1;
  }
  return "";
}

SystemFieldLookup systemFieldLookup(SystemFile& system) {
  // The function holds a reference, so the SystemFile must outlive it. arrayFlag is set only when
  // the field is found.
  return [&system](const std::string& name, char& arrayFlag) {
    if (name.empty() || name.size() > 10) return false;
    FieldRecord field;
    if (!system.findField(name, field)) return false;
    arrayFlag = field.array;
    return true;
  };
}

}  // namespace zelmir::dictionary
