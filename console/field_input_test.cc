/*
 * Drives fieldInput() with scripted keys and checks what it returns, what stays on the screen, how
 * often the bell rang and how much time passed. The fixture supplies the console: script() sets
 * the keys, row() reads cells of the final screen, and a <snap> in the script records the screen
 * in the middle of an edit, to be searched later in the terminal's dump. The tests start from one
 * small text field and change only what they are about.
 */
#include "console/field_input.h"

#include "console/console_fixture.h"
#include "console/day_number.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

class FieldInputTest : public testing::ConsoleFixture {
 protected:
  // A text field of width 10 at row 5, column 11, holding "ABC".
  static FieldInput textField(const std::string& start = "ABC") {
    FieldInput f;
    f.row = 5;
    f.column = 11;
    f.width = 10;
    f.start = start;
    return f;
  }
  // The script has to be in place before the call, because fieldInput() reads keys until one of
  // them ends the input. A script therefore needs a key that does so.
  FieldResult typeInto(const FieldInput& f, const std::string& keys) {
    script(keys);
    return fieldInput(f);
  }
  // Reads from column 11, where textField() puts the field. A date needs width 10 here, as its
  // final form is wider than its editing form.
  std::string field(int width = 10) { return row(5, 11, 10 + width); }
};

// One row of the key table: the keys, the starting value and the text expected on return.
struct EditCase {
  const char* keys;
  const char* start;
  const char* result;
};

TEST_F(FieldInputTest, EditingKeys) {
  const EditCase cases[] = {
      {"\"x\" <Enter>", "ABC", "x"},              // the first key replaces the value
      {"\"xy\" <Enter>", "ABC", "xy"},
      {"<Right> \"x\" <Enter>", "ABC", "AxC"},    // after a movement it overwrites
      {"<Right> <Ins> \"x\" <Enter>", "ABC", "AxBC"},
      {"<Ins> \"x\" <Enter>", "ABC", "x"},        // Ins is no movement
      {"<Ctrl-K> \"x\" <Enter>", "ABC", "xBC"},   // keep key: edit instead of replace
      {"<F4> <Ins> \"x\" <Enter>", "ABC", "xABC"},
      {"<End> \"DE\" <Enter>", "ABC", "ABCDE"},
      {"<End> <BS> <Enter>", "ABC", "AB"},
      {"<Right> <BS> <Enter>", "ABC", "BC"},
      {"<BS> <Enter>", "ABC", "ABC"},             // nothing before the cursor
      {"<Del> <Enter>", "ABC", "BC"},
      {"<End> <Del> <Enter>", "ABC", "AB"},       // behind the text: moves back first
      {"<Right> <Ctrl-Y> <Enter>", "ABC", "A"},   // delete to the end
      {"<Right> <Right> <Home> \"x\" <Enter>", "ABC", "xBC"},
      {"<Right> <Right> <Right> <Right> <Right> \"x\" <Enter>", "ABC", "ABCx"},  // right stops behind
      {"<Right> <Left> <Left> \"x\" <Enter>", "ABC", "xBC"},
      {"<Right> \"zz\" <Ctrl-R> \"q\" <Enter>", "ABC", "q"},  // restart: the value again, replaced
      {"<Alt-B> \"x\" <Enter>", "ABC", "xBC"},    // 10 right beyond the text: back to 1
      {"<Alt-B> \"x\" <Enter>", "ABCDEFGHIJ", "ABCDEFGHIJ"},  // to 11: behind the last position
      {"\"x\" <Down>", "ABC", "x"},               // Down accepts like Return
      {"<End> \"DEFGHIJKL\" <Enter>", "ABC", "ABCDEFGHIJ"},  // full: more keys only ring
      {"<End> \"DEFGHIJ\" <BS> <Enter>", "ABC", "ABCDEFGHI"},
      {"<Right> <Ins> \"xyzuvwxyz\" <Enter>", "A", "Axyzuvwxyz"},
  };
  // Each row runs in a fresh editor, so insert mode and cursor position do not carry over from the
  // row before.
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.keys);
    const FieldResult r = typeInto(textField(c.start), c.keys);
    EXPECT_EQ(r.text, c.result);
    EXPECT_FALSE(r.escape);
  }
}

TEST_F(FieldInputTest, InsertIntoAFullFieldDropsTheLastCharacterWithBell) {
  const FieldResult r = typeInto(textField("ABCDEFGHIJ"), "<Right> <Ins> \"x\" <Enter>");
  // The "x" goes in at position 2 and the "J" is lost, so the length stays at 10.
  EXPECT_EQ(r.text, "AxBCDEFGHI");
  EXPECT_EQ(terminal().bells(), 1);
}

TEST_F(FieldInputTest, ShowsBracketsFillAndCursorWhileEditing) {
  FieldInput f = textField();
  f.brackets = true;
  // The first snap shows overwrite mode after a movement, with the starting text still in place; a
  // character typed without the movement would have replaced it.
  typeInto(f, "<Right> <snap> <Ins> <snap> <Enter>");
  const std::string& dump = terminal().dumpText();
  // ► A B C · · ·   ◄  as UTF-8 in the dump
  EXPECT_NE(dump.find("\u25BAABC\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u00B7\u25C4"), std::string::npos);
  // Accepted: blanks for the brackets, the text padded with blanks.
  EXPECT_EQ(row(5, 10, 21), " ABC        ");
}

TEST_F(FieldInputTest, CursorAndShape) {
  // Two steps right put the cursor on position 3, which is column 11 + 3 - 1 = 13. Ins changes its
  // shape but not its place.
  typeInto(textField(), "<Right> <Right> <snap> <Ins> <snap> <Enter>");
  const std::string& dump = terminal().dumpText();
  EXPECT_NE(dump.find("cursor 5,13 underline"), std::string::npos);
  EXPECT_NE(dump.find("cursor 5,13 block"), std::string::npos);
}

TEST_F(FieldInputTest, EscAndUpReturnTheStartingValue) {
  // Typing first replaces "ABC" on the screen, so the check of the field below proves that leaving
  // draws the starting value again.
  for (const char* keys : {"\"xyz\" <Esc>", "\"xyz\" <Up>"}) {
    const FieldResult r = typeInto(textField(), keys);
    EXPECT_TRUE(r.escape) << keys;
    EXPECT_EQ(r.text, "ABC") << keys;
    EXPECT_EQ(field(), "ABC       ") << keys;
  }
}

TEST_F(FieldInputTest, EnabledKeysEndTheInput) {
  FieldInput f = textField();
  // The three keys are off by default and have to be enabled for each request.
  f.acceptUnchangedKey = f.pickListKey = f.extraExitKey = true;
  FieldResult r = typeInto(f, "\"xy\" <F10>");
  EXPECT_TRUE(r.acceptUnchanged);
  EXPECT_EQ(r.text, "ABC");
  r = typeInto(f, "\"xy\" <F3>");
  EXPECT_TRUE(r.pickList);
  // Only the pick-list key returns the edited text; the other two give back the starting value
  // although "xy" had been typed.
  EXPECT_EQ(r.text, "xy");  // the text so far
  r = typeInto(f, "\"xy\" <F2>");
  EXPECT_TRUE(r.extraExit);
  EXPECT_EQ(r.text, "ABC");
}

TEST_F(FieldInputTest, DisabledKeysOnlyRing) {
  const FieldResult r = typeInto(textField(), "<F10> <F3> <F2> <Enter>");
  EXPECT_FALSE(r.acceptUnchanged || r.pickList || r.extraExit);
  EXPECT_EQ(r.text, "ABC");
  // One ring for each key that is not enabled, and none for Enter.
  EXPECT_EQ(terminal().bells(), 3);
}

TEST_F(FieldInputTest, CharacterSetsAndUpperCase) {
  FieldInput f = textField("");
  f.type = field::kName;
  // The hyphen and the blank are not in the character set of names and are skipped without ending
  // the input, while the letters are raised to upper case.
  EXPECT_EQ(typeInto(f, "\"ab-c d_1\" <Enter>").text, "ABCD_1");
  f.type = field::kCode;
  // Type 7 also raises letters but accepts the blank, as it uses the character set of type 1.
  EXPECT_EQ(typeInto(f, "\"y n\" <Enter>").text, "Y N");
  f.type = field::kText2;
  EXPECT_EQ(typeInto(f, "\"a1b2\" <Enter>").text, "12");
}

TEST_F(FieldInputTest, RightJustification) {
  FieldInput f = textField("");
  f.width = 6;
  f.type = field::kText2;
  // The first character switches justification on and the second is the fill, here a zero: four of
  // them go before "42" to reach width 6.
  f.justification = "10";
  EXPECT_EQ(typeInto(f, "\"42\" <Enter>").text, "000042");
  f.justification = "1 ";
  f.type = field::kText;
  EXPECT_EQ(typeInto(f, "\"ab\" <Enter>").text, "    ab");
  EXPECT_EQ(row(5, 11, 16), "    ab");
}

TEST_F(FieldInputTest, SidewaysScrollWithinTheMaximumLength) {
  FieldInput f = textField("ABCDEFGHIJKLMNO");  // 15 characters
  f.width = 5;
  f.maxLength = 20;
  // After End the scroll is 10 and the cursor is on the "O", in column 11 + 15 - 1 - 10 = 15. The
  // "x" overwrites that "O", "y" and "z" are appended, and Home scrolls back to the start.
  typeInto(f, "<End> <snap> \"xyz\" <Home> <snap> <Enter>");
  const std::string& dump = terminal().dumpText();
  // End: the last character in the last column, the cursor on it.
  const size_t first = dump.find("--- snap 1");
  // Has to hold before the dump is cut, since substr() throws when it starts at npos.
  ASSERT_NE(first, std::string::npos);
  // Limits the search to the first snap, so that text from a later screen cannot satisfy the
  // checks.
  const std::string snap1 = dump.substr(first, dump.find("--- snap 2") - first);
  EXPECT_NE(snap1.find("KLMNO"), std::string::npos);
  EXPECT_NE(snap1.find("cursor 5,15"), std::string::npos);
  const std::string snap2 = dump.substr(dump.find("--- snap 2"));
  EXPECT_NE(snap2.find("ABCDE"), std::string::npos);
  EXPECT_EQ(field(5), "ABCDE");
}

TEST_F(FieldInputTest, ScrolledTextStopsAtTheMaximumLength) {
  FieldInput f = textField("");
  f.width = 5;
  f.maxLength = 8;
  // Eight letters fit although only five are visible. The "i" and "j" come behind the last
  // position, where each of them just rings.
  EXPECT_EQ(typeInto(f, "\"abcdefghij\" <Enter>").text, "abcdefgh");
  EXPECT_EQ(terminal().bells(), 2);
}

TEST_F(FieldInputTest, PromptsAndTheFourSecondRule) {
  showMessages("Saved", "");
  FieldInput f = textField();
  f.prompt = "Enter the name";
  f.help = "ESC to leave";
  typeInto(f, "<snap> <Enter>");
  // The field waits for the message shown before it instead of writing its prompts over it at
  // once.
  EXPECT_EQ(elapsed(), 4);  // the message stayed its four seconds
  const std::string& dump = terminal().dumpText();
  const std::string snap = dump.substr(dump.find("--- snap"));
  EXPECT_NE(snap.find("Enter the name"), std::string::npos);
  EXPECT_NE(snap.find("ESC to leave"), std::string::npos);
  EXPECT_EQ(trimmed(row(24)), "");  // accepting clears both rows
  EXPECT_EQ(trimmed(row(25)), "");
}

TEST_F(FieldInputTest, APromptReplacesTheHelpLineOfAnEarlierField) {
  FieldInput first = textField();
  first.prompt = "Enter a field name";
  first.help = "Press F2 to define index constructions";
  first.pickListKey = true;
  // Leaves by a key that does not clear the lines, which sets up the old help text the second
  // field has to remove.
  typeInto(first, "<F3>");  // the pick-list key leaves both lines standing
  EXPECT_EQ(trimmed(row(25)), "Press F2 to define index constructions");
  FieldInput second = textField();
  second.prompt = "Enter a file name";
  typeInto(second, "<snap> <Enter>");
  const std::string& dump = terminal().dumpText();
  const std::string snap = dump.substr(dump.find("--- snap"));
  EXPECT_NE(snap.find("Enter a file name"), std::string::npos);
  // The first field took no snap, so this part of the dump starts with the second field on the
  // screen.
  EXPECT_EQ(snap.find("Press F2"), std::string::npos);
  // ESC takes the prompt texts away, as accepting does: the input it goes
  // back to may show none of its own.
  typeInto(first, "<Esc>");
  EXPECT_EQ(trimmed(row(24)), "");
  EXPECT_EQ(trimmed(row(25)), "");
  // Without prompt texts the lines are the caller's (a question stands there).
  clearMessageLines();
  PRT(24, 1, "Proceed (Y/N) :");
  PRT(25, 1, "the caller's line");
  // This field has neither prompt nor help, so it does not write to the two lines and must not
  // clear them when it is left by ESC.
  typeInto(textField(), "<Esc>");
  EXPECT_EQ(trimmed(row(24)), "Proceed (Y/N) :");
  EXPECT_EQ(trimmed(row(25)), "the caller's line");
}

TEST_F(FieldInputTest, NumberFieldErrorsAndRetry) {
  keyTable().messageDelay = 2;
  FieldInput f = textField("");
  f.type = field::kNumber;
  f.width = 6;
  f.decimals = 2;
  // Width 6 with two decimals leaves two digits before the point, once the point and a sign have
  // their cells. "123" has one digit too many there and "1.234" one decimal too many; "-12.3"
  // passes.
  const FieldResult r = typeInto(f, "\"123\" <Enter> \"1.234\" <Enter> \"-12.3\" <Enter>");
  EXPECT_DOUBLE_EQ(r.number, -12.3);
  EXPECT_EQ(field(6), "-12.30");
  const std::string& dump = terminal().dumpText();
  EXPECT_NE(dump.find("123 : Numeric input error- Too many significant digits"), std::string::npos);
  EXPECT_NE(dump.find("1.234 : Numeric input error- Too many decimals"), std::string::npos);
  EXPECT_NE(dump.find("Input should be (-)99.99"), std::string::npos);
  // Both errors are waited out before the next round begins, which gives 2 + 2 seconds.
  EXPECT_EQ(elapsed(), 4);  // two timed messages of 2 seconds
  EXPECT_EQ(terminal().bells(), 2);
}

TEST_F(FieldInputTest, NumberStartDropsALeadingBlankAndSignStyleAfter) {
  keyTable().signStyle = std::string("A");
  FieldInput f = textField(" 12.5");
  f.type = field::kNumber;
  f.width = 6;
  f.decimals = 2;
  // The leading blank is dropped, so the editor holds "12.5" and End puts the cursor behind it.
  // The minus sign typed there makes "12.5-", and a sign at the end is read like one in front.
  FieldResult r = typeInto(f, "<End> \"-\" <Enter>");
  EXPECT_DOUBLE_EQ(r.number, -12.5);
  EXPECT_EQ(field(6), "12.50-");
  f.mode = field::kDisplay;
  r = fieldInput(f);
  EXPECT_DOUBLE_EQ(r.number, 12.5);
  // The request still holds " 12.5", so the value is positive again. With the sign placed after
  // the digits, a positive number ends in a blank where the minus would stand.
  EXPECT_EQ(field(6), "12.50 ");
}

TEST_F(FieldInputTest, DateFieldValidation) {
  keyTable().messageDelay = 1;
  FieldInput f = textField("");
  f.type = field::kDate;
  f.width = 8;
  // After each error the field is empty again, so the digits of one attempt never mix with those
  // of the next.
  FieldResult r = typeInto(f, "\"290287\" <Enter> \"3104\" <Enter> \"290288\" <Enter>");
  EXPECT_EQ(r.dayNumber, dayNumber(1988, 2, 29));
  EXPECT_EQ(r.text, "29/02/1988");
  EXPECT_EQ(field(10), "29/02/1988");
  const std::string& dump = terminal().dumpText();
  EXPECT_NE(dump.find("29/02/1987 : Invalid date"), std::string::npos);
  EXPECT_NE(dump.find("Date must be 6 or 8 characters ie. ddmmyy or ddmmyyyy"), std::string::npos);

  r = typeInto(f, "\"01012800\" <Enter>");
  EXPECT_EQ(r.text, "25/09/2737");
  EXPECT_EQ(r.dayNumber, 999999);
  // The ring comes from the clamping: the date is accepted, but as the limit and not as typed.
  EXPECT_EQ(terminal().bells(), 1);
}

TEST_F(FieldInputTest, DateStartsAsDigitsInTheDateOrder) {
  keyTable().dateOrder = std::string("A");
  FieldInput f = textField("");
  f.type = field::kDate;
  f.width = 8;
  f.startDay = dayNumber(1990, 4, 30);
  // The snap shows the date as plain digits with the month first; the slashes appear only in the
  // final form after Enter.
  FieldResult r = typeInto(f, "<snap> <Enter>");
  EXPECT_NE(terminal().dumpText().find("04301990"), std::string::npos);
  EXPECT_EQ(r.text, "04/30/1990");
  EXPECT_EQ(r.dayNumber, f.startDay);
  // The edit starts from the same day again. At position 1, deleting to the end empties the text,
  // which counts as the empty date and not as a wrong length.
  r = typeInto(f, "<Ctrl-Y> <Enter>");  // emptied: the empty date
  EXPECT_EQ(r.dayNumber, 0);
  EXPECT_EQ(r.text, "");
}

TEST_F(FieldInputTest, DisplayAndClear) {
  FieldInput f = textField("ABC");
  f.mode = field::kDisplay;
  f.brackets = true;
  // Covers columns 10 to 21, the field and both bracket cells, so that any cell left undrawn would
  // show up as "#".
  PRT(5, 10, "############");
  EXPECT_EQ(fieldInput(f).text, "ABC");
  EXPECT_EQ(row(5, 10, 21), " ABC        ");
  f.mode = field::kClear;
  EXPECT_EQ(fieldInput(f).text, "");
  EXPECT_EQ(row(5, 10, 21), std::string(12, ' '));
  f.type = field::kDate;
  f.width = 8;
  f.mode = field::kDisplay;
  f.startDay = 0;
  PRT(5, 10, "############");
  fieldInput(f);
  // The width is 8, but all ten cells of the final form have to be blank.
  EXPECT_EQ(row(5, 11, 20), std::string(10, ' '));  // an empty date: 10 blanks
}

TEST_F(FieldInputTest, InvalidModeEndsTheProgram) {
  FieldInput f = textField();
  f.mode = 4;
  // The statement runs in a child process, because ending the program would otherwise end the test
  // run. The "x" does not end it; the "e" does, with exit code 1.
  EXPECT_EXIT(
      {
        script("\"x\" <Enter> \"e\" <Enter>");
        fieldInput(f);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace zelmir::console
