// The single-field commands: get (category 4), say (5) and blank (6) of one
// screen field, found by name in the screen field table, optionally in a
// named screen (" SCREEN(") and at a given place (" WITH("). The keywords
// that begin with "L" are the list forms: their row is relative to the
// field's stored row. The handlers write their lines themselves.
#include <algorithm>
#include <string>

#include "cforge/line_writer.h"
#include "cforge/text_helpers.h"
#include "cforge/translate/command_text.h"
#include "cforge/translate/translation.h"

namespace zelmir::cforge::translate {
namespace {

struct NamedField {
  std::string name;     // without a leading "M->"
  std::string element;  // array open bracket + expression + close bracket, or empty
};

// Both element forms end alike: with "[" and "]" as the request's brackets, "QTY(2" and "QTY[2]"
// each give the name QTY and the element "[2]". Everything after a round bracket counts as the
// element, so the argument must come without its closing one.
NamedField parseFieldArgument(const std::string& argument, const GenerationRequest& request) {
  const std::string& open = request.arrayOpenBracket;
  const std::string& close = request.arrayCloseBracket;
  NamedField field;
  const size_t paren = argument.find('(');
  // An empty bracket text would be found at position 0 and leave an empty name, so it counts as
  // absent.
  const size_t bracket = open.empty() ? std::string::npos : argument.find(open);
  if (paren != std::string::npos) {
    field.name = argument.substr(0, paren);
    field.element = open + argument.substr(paren + 1) + close;
  } else if (bracket != std::string::npos) {
    field.name = argument.substr(0, bracket);
    const std::string rest = argument.substr(bracket + open.size());
    const size_t end = close.empty() ? std::string::npos : rest.find(close);
    if (end != std::string::npos) field.element = open + rest.substr(0, end) + close;
  } else {
    field.name = argument;
  }
  // Dropped for the table search; run() puts "M->" back in front of a plain field.
  if (field.name.starts_with("M->")) field.name.erase(0, 3);
  return field;
}

// The position in the screen field table (0-based), or -1.
int findScreenField(const GenerationRequest& request, const NamedField& field,
                    const std::string& screen) {
  // An alias before "->" is left out of the comparison only. The first matching entry wins, and an
  // empty screen accepts an entry of any screen.
  const size_t alias = field.name.find("->");
  const std::string name = alias == std::string::npos ? field.name : field.name.substr(alias + 2);
  const std::string element = upperCase(field.element);
  const auto& table = request.screenFieldTable;
  for (size_t k = 0; k < table.size(); ++k) {
    if (table[k].fieldName == name && (screen.empty() || table[k].screenName == screen) &&
        table[k].element == element) {
      return static_cast<int>(k);
    }
  }
  return -1;
}

// A positive number (or "0") small enough for the two digits of the get
// call: "5", "05" and "005" alike. A larger number keeps the expression form.
bool isPlainNumber(const std::string& text) {
  const double value = digitsValue(text);
  // Zero passes only when written as a single "0"; "00" takes the expression form.
  return (value > 0 || trimBlanks(text) == "0") && value < 100;
}

std::string twoDigits(double value) {
  std::string digits = numberText(value);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return digits;
}

// At run time 5 becomes '005' and then '05', while 123 leaves '23'. The text ends in " + ", so the
// caller must add another operand.
std::string digitsExpression(const std::string& text) {
  return "RIGHT('00' + LTRIM(STR(" + text + ", 10, 0)), 2) + ";
}

// The get call's text for a row or column: a plain number as two digits,
// anything else as an expression that gives two digits.
std::string getPart(const std::string& text) {
  if (isPlainNumber(text)) return std::string("'") + twoDigits(digitsValue(text)) + "' + ";
  return digitsExpression(text);
}

// A row or column of the display code: the stored number, or a given text
// to which offsets are added as text ("5 + 0" too: the bottom row of a memo
// of one row reads like the bottom row of any other memo).
struct Coordinate {
  bool given = false;
  std::string text;
  double stored = 0;

  // The place itself.
  std::string at() const { return given ? text : numberText(stored); }
  std::string plus(double offset) const {
    if (!given) return numberText(stored + offset);
    return text + " + " + numberText(offset);
  }
};

class SingleField {
 public:
  SingleField(Translation& t, const KeywordRow& row, size_t p) : t_(t), keyword_(row), p_(p) {}

  void run() {
    const NamedField field = parseFieldArgument(bracketText(t_.statement, p_), t_.request);
    std::string screen;
    const size_t named = t_.statement.find(" SCREEN(", p_);
    // A named screen must exist in the request and is searched alone, with no second search over
    // the other screens.
    if (named != std::string::npos) {
      screen = bracketText(t_.statement, named);
      if (screenNumber(t_.request, screen) == 0) {
        t_.fail("SCREEN " + screen + " NOT FOUND FOR COMMAND " + std::string(keyword_.keyword));
        return;
      }
      index_ = findScreenField(t_.request, field, screen);
    } else {
      // Inside a screen statement the current screen's own field goes before one of the same name
      // elsewhere; failing that, the whole table is searched.
      if (t_.context.screenStatement) index_ = findScreenField(t_.request, field, t_.context.currentScreen);
      if (index_ < 0) index_ = findScreenField(t_.request, field, "");
      screen = t_.context.currentScreen;
    }
    if (index_ < 0) {
      t_.fail("FIELD " + field.name + ", SCREEN " + screen + " NOT FOUND FOR COMMAND " +
              std::string(keyword_.keyword));
      return;
    }
    entry_ = &t_.request.screenFieldTable[index_];
    spec_ = entry_->getSpec;
    // NAME becomes "M->NAME", while an array element such as "QTY[2]" stands without the prefix.
    reference_ = field.element.empty() ? "M->" + field.name : field.name + field.element;
    readPosition();

    switch (keyword_.category) {
      case 4: get(); break;
      case 5: say(); break;
      default: blank(); break;
    }
    t_.status = StatementStatus::kWritten;
  }

 private:
  bool listForm() const { return keyword_.keyword.front() == 'L'; }
  // Position 0 of the spec is its opening quote. In '040912000N.NN','' the row is 04, the column
  // 09, the type 1, the length 20 and the decimals 00.
  char type() const { return charAt(spec_, 5); }
  bool memo() const { return type() == '8'; }
  double length() const { return digitsValue(part(spec_, 6, 2)); }
  double decimals() const { return digitsValue(part(spec_, 8, 2)); }
  double storedRow() const { return digitsValue(part(spec_, 1, 2)); }
  double storedColumn() const { return digitsValue(part(spec_, 3, 2)); }

  // " WITH(row, column)": the column is optional. The list forms take only
  // a row, added to the stored row; without " WITH(" they stay on it.
  void readPosition() {
    const size_t with = t_.statement.find(" WITH(", p_);
    std::string rowText, columnText;
    if (with != std::string::npos) {
      const std::string text = bracketText(t_.statement, with);
      const size_t comma = text.find(',');
      // The texts go into the generated code as they were written.
      rowText = text.substr(0, comma);
      // Without a comma the whole text is the row. With ",5" the row text is empty, so the row
      // stays on its stored value.
      if (comma != std::string::npos) columnText = text.substr(comma + 1);
    }
    row_.stored = storedRow();
    column_.stored = storedColumn();
    if (listForm()) {
      if (rowText.empty()) rowText = "0";
      row_.given = true;
      // Stored row 4 and LIST_LINE give "4 + LIST_LINE". column_ stays not given, so a column in
      // the brackets has no effect.
      row_.text = numberText(storedRow()) + " + " + rowText;
      return;
    }
    row_.given = !rowText.empty();
    row_.text = rowText;
    column_.given = !columnText.empty();
    column_.text = columnText;
  }

  std::string column() const { return columnExpression(t_.clipper(), column_.at()); }
  std::string column(double offset) const { return columnExpression(t_.clipper(), column_.plus(offset)); }

  std::string colourVariable() const {
    if (charAt(spec_, 12) == 'Y') return "f_say1";
    if (charAt(spec_, 13) == 'Y') return "f_say2";
    return "f_say";
  }

  void write(const std::string& text) { t_.write(text, at_); }

  void get() {
    std::string position;
    // The list form's row is a sum, so it skips the plain number test and is worked out at run
    // time.
    const std::string rowPart = listForm() ? digitsExpression(row_.text) : getPart(row_.text);
    if (!row_.given && !column_.given) {
      position = spec_;
    } else if (row_.given && !column_.given) {
      // The row digits at positions 1 and 2 give way, and the rest of the spec follows a new
      // opening quote: row 10 gives '10' + '0912000N.NN',''.
      position = rowPart + "'" + part(spec_, 3);
    } else if (row_.given) {
      position = rowPart + getPart(column_.text) + "'" + part(spec_, 5);
    } else {
      // The first three characters are the quote and the stored row, so column 5 gives '04' + '05'
      // + '12000N.NN',''.
      position = part(spec_, 0, 3) + "' + " + getPart(column_.text) + "'" + part(spec_, 5);
    }
    write("DO get_fld WITH '" + reference_ + "', " + position + kCommentMark + "Single Get field");
    t_.writeReturnToMaster(at_);
  }

  // The field number is the 1-based position in the whole table, not within the screen. Clipper
  // has a procedure for each screen and field; otherwise one procedure gets the number. The moment
  // is 1 before the display and 2 after it.
  std::string processingCall(int moment) const {
    const std::string field = numberText(index_ + 1);
    const std::string& prefix = t_.request.programPrefix;
    if (t_.clipper()) {
      return "DO " + prefix + "ss_" + numberText(screenNumber(t_.request, entry_->screenName)) + "_" +
             field + " WITH " + numberText(moment) + ", ignore_fld";
    }
    return "DO " + prefix + "get_say WITH " + field + ", .f., " + numberText(moment) + ", ignore_fld";
  }

  std::string defaultPicture() const {
    switch (type()) {
      case '5': return "date_pic";
      case '7': return "logic_pic";
      case '4': {
        const int len = static_cast<int>(length());
        const int dec = static_cast<int>(decimals());
        std::string digits;
        if (dec > 0) {
          // The point takes one place of the length: 8 with 2 decimals gives 99999.99. The floor
          // of 0 keeps a negative count from becoming a huge size_t.
          digits.assign(static_cast<size_t>(std::max(0, len - dec - 1)), '9');
          digits += '.';
          digits.append(static_cast<size_t>(dec), '9');
        } else {
          digits.assign(static_cast<size_t>(std::max(0, len)), '9');
        }
        return "num_pic + '" + digits + "'";
      }
      default: return "char_pic + REPLICATE('X', " + numberText(length()) + ")";
    }
  }

  // MEMOEDIT's and zmscroll's four corners.
  std::string memoCorners() const {
    return row_.at() + ", " + column() + ", " + row_.plus(decimals() - 1) + ", " + column(length() - 1);
  }

  void say() {
    const bool statements = (entry_->flags & 1) != 0;
    if (statements) {
      write("ignore_fld = .f.");
      write(processingCall(1));
      t_.writeReturnToMaster(at_);
      write("IF .NOT. ignore_fld");
      at_ += 2;
    }
    write("SET COLOR TO &" + colourVariable());
    if (!memo()) {
      write("user_pic = " + t_.request.conditionalFunctionName + " (LEN(user_pic) > 0, user_pic, " +
            defaultPicture() + ")");
    }
    std::string display;
    if (memo()) {
      display = "MEMOEDIT(" + reference_ + ", " + memoCorners() + ", .f., memo_func2)";
    } else {
      const char ty = type();
      const std::string len = numberText(length());
      const std::string value = ty == '4' || ty == '5' || ty == '7'
                                    ? reference_
                                    : "LEFT(" + reference_ + " + SPACE(" + len + "), " + len + ")";
      display = "@ " + row_.at() + ", " + column() + " SAY " + value + " PICTURE user_pic";
    }
    write(display + kCommentMark + "Single Say field");
    if (memo()) write("CLEAR TYPEAHEAD");
    write("user_pic = ''");
    write("SET COLOR TO &c_screen");
    if (statements) {
      write(processingCall(2));
      t_.writeReturnToMaster(at_);
      at_ -= 2;
      write("ENDIF");
    }
    write("");
  }

  void blank() {
    std::string empty = "''";
    switch (type()) {
      case '5': empty = "CTOD(SPACE(8))"; break;
      case '4': empty = "0"; break;
      case '7': empty = ".N."; break;
      default: break;
    }
    write(reference_ + " = " + empty + kCommentMark + "Blank Field");
    if (!memo()) {
      write("SET COLOR TO &" + colourVariable());
      write("@ " + row_.at() + ", " + column() + " SAY SPACE(" + numberText(length()) + ")");
      write("SET COLOR TO &c_screen");
    } else {
      write("DO zmscroll WITH " + memoCorners() + ", 0, " + t_.request.argumentOpenWrapper +
            colourVariable() + t_.request.argumentCloseWrapper);
    }
    write("");
  }

  Translation& t_;
  const KeywordRow& keyword_;
  size_t p_;
  int index_ = -1;
  // Points into the request's table, so the table must not change while the statement is handled.
  const ScreenFieldEntry* entry_ = nullptr;
  std::string spec_;
  std::string reference_;
  Coordinate row_;
  Coordinate column_;
  // Members are initialised in the order they are declared, so t_ must stay above this one.
  int at_ = t_.current;
};

}  // namespace

void handleSingleField(Translation& t, const KeywordRow& row, size_t p) { SingleField(t, row, p).run(); }

}  // namespace zelmir::cforge::translate
