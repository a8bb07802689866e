/*
 * Edits, shows or blanks one field on the console screen, as the mode of the request asks. For
 * editing, fieldInput() builds a FieldEditor whose run() repeats whole rounds of edit() until one
 * ends with a result; within a round each key read changes the text and the cursor, and show()
 * redraws the field before the next key. A wrong number or date makes accept() return false, which
 * starts a new round from the starting value. display() serves both mode 2 and the keys that give
 * up an edit, so both leave the same picture.
 */
#include "console/field_input.h"

#include <algorithm>

#include "console/ask.h"
#include "console/console.h"
#include "console/field_date.h"
#include "console/field_number.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/startup.h"
#include "console/zmcolor.h"

namespace zelmir::console {
namespace {

constexpr int kDateWidth = 10;  // dd/mm/yyyy

// Dates share the digit set of type 2, and type 7 falls to the default, so it takes the characters
// of type 1.
int charSetEntry(int type) {
  switch (type) {
    case field::kText2: case field::kDate: return kt::kCharsDigits;
    case field::kText3: return kt::kCharsType3;
    case field::kNumber: return kt::kCharsNumber;
    case field::kName: return kt::kCharsName;
    default: return kt::kCharsText;
  }
}

bool upperCaseType(int type) { return type == field::kName || type == field::kCode; }

// Numbers are left out because numberPicture() pads them itself, and dates because their final
// text has its own layout. Type 7 is never justified either.
bool justifiedType(int type) {
  return type == field::kText || type == field::kText2 || type == field::kText3 ||
         type == field::kName;
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void bell() {
  if (theConsole().hasTerminal()) theConsole().terminal().bell();
}

// Writes n cells of text from (row, col), cutting or filling with `fill`.
void writeCells(int row, int col, std::string_view text, int n, uint8_t fill) {
  VideoBuffer& screen = theConsole().screen();
  const uint8_t attr = currentAttribute();
  for (int i = 0; i < n; ++i) {
    const uint8_t ch = i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : fill;
    screen.put(row, col + i, ch, attr);
  }
}

// The brackets lie outside the width: a field of width 10 at column 11 has them in columns 10 and
// 21, so both neighbouring cells must be free for them.
void writeBrackets(const FieldInput& f, uint8_t left, uint8_t right) {
  if (!f.brackets) return;
  VideoBuffer& screen = theConsole().screen();
  screen.put(f.row, f.column - 1, left, currentAttribute());
  screen.put(f.row, f.column + f.width, right, currentAttribute());
}

// Takes off one blank only. In the editor a leading blank would otherwise count as a character of
// the text and use up a position.
std::string numberStart(const FieldInput& f) {
  std::string start = f.start;
  if (!start.empty() && start.front() == ' ') start.erase(0, 1);
  return start;
}

// Fills on the left with the last character of the justification: "10" turns "42" in a field of
// width 6 into "000042". A text that already fills the width stays as it is.
std::string rightJustified(const FieldInput& f, std::string text) {
  if (justifiedType(f.type) && !f.justification.empty() && f.justification[0] == '1' &&
      static_cast<int>(text.size()) < f.width)
    text.insert(0, f.width - text.size(), f.justification.back());
  return text;
}

// The final form of a value: blanks for the brackets, then the text.
void showFinal(const FieldInput& f, std::string_view text) {
  // The brackets must be blanked before the text is written. A date edited in 8 cells is shown in
  // 10, so its ninth character falls on the cell of the right bracket and would be wiped out in
  // the other order.
  writeBrackets(f, ' ', ' ');
  const int width = f.type == field::kDate ? kDateWidth : f.width;
  writeCells(f.row, f.column, text, width, ' ');
}

// Mode 2: the starting value in its final form, as the result.
FieldResult display(const FieldInput& f) {
  const KeyTable& table = keyTable();
  FieldResult result;
  // For text and number fields the caller gets the starting text back as given; padding and number
  // layout go to the screen only.
  result.text = f.start;
  if (f.type == field::kNumber) {
    result.number = numberValue(numberStart(f));
    showFinal(f, numberPicture(result.number, f.width, f.decimals, table.signBefore()));
  } else if (f.type == field::kDate) {
    result.dayNumber = f.startDay;
    result.text = dateText(f.startDay, table.dayFirst());
    showFinal(f, result.text);
  } else {
    showFinal(f, rightJustified(f, f.start));
  }
  return result;
}

[[noreturn]] void invalidRequest() {
  showMessages("INVALID INPUT/OUTPUT REQUEST", "SERIOUS ERROR");
  for (;;) {
    const AskResult answer = ask("Press E to end program", "EE", false);
    if (answer.answer == 'E') endProgram(1);
  }
}

// The editing of mode 1.
class FieldEditor {
 public:
  // Keeps a reference to the request, not a copy, so the request has to outlive the editor.
  explicit FieldEditor(const FieldInput& f)
      : f_(f), table_(keyTable()), maxLength_(f.maxLength > 0 ? f.maxLength : f.width) {}

  FieldResult run() {
    for (;;) {
      // Comes before the prompts are written, so that a timed message, such as the error of the
      // previous round, stays readable for its time.
      awaitMessageLines();
      // A field with a prompt owns both lines: an empty help line blanks
      // row 25, so that no help of an earlier field (left by ESC, the
      // pick-list or an exit key) offers keys this field does not take.
      if (!f_.prompt.empty()) {
        writeCentred(kPromptRow, f_.prompt);
        writeCentred(kMessageRow, f_.help);
      } else if (!f_.help.empty()) {
        writeCentred(kMessageRow, f_.help);
      }
      FieldResult result;
      if (edit(result)) return result;
      // A number or a date was wrong: the input starts again.
    }
  }

 private:
  // Step 2: the starting state.
  void begin() {
    insert_ = false;
    moved_ = false;
    theConsole().screen().setCursorShape(CursorShape::Underline);
    if (f_.type == field::kDate)
      text_ = dateDigits(f_.startDay, table_.dayFirst());
    else if (f_.type == field::kNumber)
      text_ = numberStart(f_);
    else
      text_ = f_.start;
    // Cuts a starting value that is too long, since the cursor rules below assume a text within
    // maxLength_. The lower bound of 0 keeps a negative length from turning into a huge size.
    if (static_cast<int>(text_.size()) > maxLength_) text_.resize(std::max(maxLength_, 0));
    pos_ = 1;
    scroll_ = 0;
  }

  int length() const { return static_cast<int>(text_.size()); }

  // Keeps the cursor inside the visible part; behind the last allowed
  // position it may stand just right of the field.
  void keepVisible() {
    const int maxScroll = std::max(maxLength_ - f_.width, 0);
    // The cursor has gone past the right edge. With width 5 and maxLength_ 8, position 9 asks for
    // a scroll of 4 but gets 3, the largest allowed, so the cursor stands one cell right of the
    // field.
    if (pos_ - scroll_ > f_.width) scroll_ = std::min(pos_ - f_.width, maxScroll);
    if (pos_ <= scroll_) scroll_ = pos_ - 1;
    scroll_ = std::clamp(scroll_, 0, maxScroll);
  }

  void show() {
    keepVisible();
    writeBrackets(f_, table_.firstChar(kt::kLeftBracket), table_.firstChar(kt::kRightBracket));
    const std::string_view visible =
        scroll_ < length() ? std::string_view(text_).substr(scroll_) : std::string_view();
    writeCells(f_.row, f_.column, visible, f_.width, table_.firstChar(kt::kFill));
    // An earlier final form of the date may still cover two cells beyond the editing width. They
    // are blanked here, starting behind the right bracket when there is one.
    if (f_.type == field::kDate)
      writeCells(f_.row, f_.column + f_.width + (f_.brackets ? 1 : 0), "", 2, ' ');
    theConsole().screen().setCursor(f_.row, f_.column + pos_ - 1 - scroll_);
  }

  bool printable(const Key& key) const {
    return !key.isExtended() && key.code >= 32 && key.code != 127;
  }

  void type(uint8_t ch) {
    if (insert_) {
      // Inserting into a full text pushes out its last character. The caller has made sure that
      // the cursor is not behind the last allowed position, so the insertion point still exists
      // after pop_back().
      if (length() >= maxLength_) {
        text_.pop_back();
        bell();
      }
      text_.insert(pos_ - 1, 1, static_cast<char>(ch));
    } else if (pos_ <= length()) {
      text_[pos_ - 1] = static_cast<char>(ch);
    } else {
      text_.push_back(static_cast<char>(ch));
    }
    // Runs after the character is stored: typing "x" over "ABC" gives "xBC", which is then cut to
    // "x". In insert mode "xABC" is cut in the same way.
    if (pos_ == 1 && !moved_) text_.resize(1);  // typing over a field replaces it
    moved_ = true;
    ++pos_;
  }

  // The starting value returned as it was, shown in its final form.
  FieldResult unchanged() { return display(f_); }

  // Step 7. Returns false when a number or a date was wrong.
  bool accept(FieldResult& result) {
    if (f_.type == field::kNumber) {
      const NumberCheck check = checkNumber(text_, f_.width, f_.decimals);
      if (!check.ok) {
        showMessages(check.message, check.hint, MessageOptions{false, true});
        return false;
      }
      // The text stays as typed while the screen gets the full picture: with two decimals "-12.3"
      // is returned and "-12.30" is shown.
      result.text = text_;
      result.number = check.value;
      showFinal(f_, numberPicture(check.value, f_.width, f_.decimals, table_.signBefore()));
    } else if (f_.type == field::kDate) {
      const DateCheck check = checkDate(text_, table_.dayFirst());
      if (!check.ok) {
        showMessages(check.message, "", MessageOptions{false, true});
        return false;
      }
      // A date beyond the limit is no error. The bell is the only sign that the limit has replaced
      // what was typed.
      if (check.clamped) bell();
      result.dayNumber = check.dayNumber;
      result.text = dateText(check.dayNumber, table_.dayFirst());
      showFinal(f_, result.text);
    } else {
      // Typed letters are already in upper case by now, but those of the starting value may not
      // be.
      result.text = rightJustified(f_, upperCaseType(f_.type) ? upper(text_) : text_);
      showFinal(f_, result.text);
    }
    clearMessageLines();
    return true;
  }

  // Steps 2 to 7. Returns false when the input has to start again.
  bool edit(FieldResult& result) {
    begin();
    const int charSet = charSetEntry(f_.type);
    for (;;) {
      show();
      const Key key = KBREAD(f_.clockRow, f_.clockColumn);
      if (printable(key) && pos_ <= maxLength_) {
        uint8_t ch = key.code;
        if (upperCaseType(f_.type) && ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
        // A character outside the set is not dropped at once: it goes on to the key tests below
        // and rings if none of them takes it.
        if (table_.allows(ch, charSet)) {
          type(ch);
          continue;
        }
      }
      // Behind the last allowed position only the keys of one table entry work. Those that delete
      // the last character are dealt with here, and the others go on to the usual tests.
      if (pos_ > maxLength_) {
        if (!table_.holds(key, kt::kKeysBehindEnd)) {
          bell();
          continue;
        }
        if (table_.holds(key, kt::kKeysDeleteLast)) {
          if (!text_.empty()) text_.pop_back();
          pos_ = length() + 1;
          moved_ = true;
          continue;
        }
      }
      const KeyTable& t = table_;
      if (t.matches(key, kt::kReturn) || t.matches(key, kt::kDown)) {
        return accept(result);
      } else if (f_.acceptUnchangedKey && t.matches(key, kt::kAcceptUnchanged, kt::kAcceptUnchanged2)) {
        result = unchanged();
        result.acceptUnchanged = true;
        return true;
      } else if (t.matches(key, kt::kEnd, kt::kEnd2)) {
        // A text longer than the field gets the cursor on its last character, in the last column:
        // 15 characters in width 5 give scroll 10 and position 15. A shorter text gets it behind
        // the end.
        if (length() > f_.width) {
          scroll_ = length() - f_.width;
          pos_ = length();
        } else {
          pos_ = length() + 1;
        }
        moved_ = true;
      } else if (t.matches(key, kt::kDel, kt::kDel2)) {
        // Behind the text there is nothing to delete, so the cursor first steps back onto the last
        // character. In an empty text it stays at 1 and nothing is erased.
        if (pos_ > length() && pos_ > 1) --pos_;
        if (pos_ <= length()) text_.erase(pos_ - 1, 1);
        moved_ = true;
      } else if (t.matches(key, kt::kBackspace, kt::kBackspace2)) {
        if (pos_ > 1) {
          text_.erase(pos_ - 2, 1);
          --pos_;
        }
        moved_ = true;
      } else if (t.matches(key, kt::kRight, kt::kRight2)) {
        if (pos_ <= length()) ++pos_;
        moved_ = true;
      } else if (t.matches(key, kt::kLeft, kt::kLeft2)) {
        if (pos_ > 1) --pos_;
        moved_ = true;
      } else if (t.matches(key, kt::kKeep, kt::kKeep2)) {
        // Changes no text and moves no cursor; it only makes the next typed character overwrite
        // one position instead of replacing the value.
        if (pos_ == 1) moved_ = true;
      } else if (t.matches(key, kt::kIns, kt::kIns2)) {
        // Leaves moved_ alone, so a character typed right after this key at position 1 still
        // replaces the value.
        insert_ = !insert_;
        theConsole().screen().setCursorShape(insert_ ? CursorShape::Block : CursorShape::Underline);
      } else if (t.matches(key, kt::kDeleteToEnd, kt::kDeleteToEnd2)) {
        text_.resize(std::min(pos_ - 1, length()));
        moved_ = true;
      } else if (t.matches(key, kt::kHome, kt::kHome2)) {
        pos_ = 1;
        scroll_ = 0;
        moved_ = true;
      } else if (t.matches(key, kt::kBlockMark, kt::kBlockRead)) {
        // Jumps ten positions, or back to the start if that passes the cell behind the text: from
        // 1 in "ABC" the target 11 exceeds 4, while in a text of ten characters 11 is reached.
        pos_ += 10;
        if (pos_ > length() + 1) {
          pos_ = 1;
          scroll_ = 0;
        }
        moved_ = true;
      } else if (t.matches(key, kt::kRestart, kt::kRestart2)) {
        begin();
      } else if (t.matches(key, kt::kEsc) || t.matches(key, kt::kUp)) {
        // Assigns the whole result, so the flag has to be set afterwards. The same holds for the
        // other keys that return the starting value.
        result = unchanged();
        result.escape = true;
        // The prompt texts go with the field, as on accepting: the input
        // ESC returns to may have none of its own.
        if (!f_.prompt.empty() || !f_.help.empty()) clearMessageLines();
        return true;
      } else if (f_.pickListKey && t.matches(key, kt::kPickList, kt::kPickList2)) {
        // Hands over the raw text, with no check or justification, and leaves the field in its
        // editing form with the prompt lines standing.
        result.text = text_;
        result.pickList = true;
        return true;
      } else if (f_.extraExitKey && t.matches(key, kt::kExtraExit, kt::kExtraExit2)) {
        result = unchanged();
        result.extraExit = true;
        return true;
      } else {
        bell();
      }
    }
  }

  const FieldInput& f_;
  const KeyTable& table_;
  const int maxLength_;
  std::string text_;
  // It also stays within length() + 1, so a character typed behind the text always joins on
  // without a gap.
  int pos_ = 1;     // cursor, 1-based, at most maxLength_ + 1
  int scroll_ = 0;  // characters scrolled off on the left
  bool insert_ = false;
  bool moved_ = false;  // a key has moved in: typing no longer replaces
};

}  // namespace

FieldResult fieldInput(const FieldInput& f) {
  switch (f.mode) {
    case field::kInput:
      return FieldEditor(f).run();
    case field::kDisplay:
      return display(f);
    case field::kClear: {
      FieldInput empty = f;
      empty.start.clear();
      empty.startDay = 0;
      // Works on the copy because its type still counts: a date is cleared over 10 cells whatever
      // its width.
      showFinal(empty, "");
      FieldResult result;
      return result;
    }
    default:
      invalidRequest();
  }
}

}  // namespace zelmir::console
