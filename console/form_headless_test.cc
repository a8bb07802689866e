// A small form of field inputs driven end to end: a key script typed by the
// headless terminal, the screens read back from its dump file.
#include <fstream>
#include <sstream>
#include <vector>

#include "console/console_fixture.h"
#include "console/drawbox.h"
#include "console/field_input.h"
#include "console/field_number.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

// One dumped screen. Rows are indexed from 0, so lines[4] is screen row 5 and map[23] is row 24.
struct Screen {
  std::string header;
  std::vector<std::string> lines;  // 25 rows, UTF-8
  std::string cursor;
  std::vector<std::string> map;  // 25 rows of map characters
};

// Cuts the dump into screens of a header, kRows text rows, a cursor line and kRows map rows. The
// parts are found by counting alone, so one row more or less in the dump would shift every screen
// after it; a dump cut short leaves the last screen with fewer rows.
std::vector<Screen> readDump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Screen> screens;
  std::string line;
  while (std::getline(in, line)) {
    Screen s;
    s.header = line;
    for (int r = 0; r < kRows && std::getline(in, line); ++r) s.lines.push_back(line);
    std::getline(in, s.cursor);
    for (int r = 0; r < kRows && std::getline(in, line); ++r) s.map.push_back(line);
    screens.push_back(s);
  }
  return screens;
}

// A row of the box from column 5 to 60: its inside padded to 54 columns.
std::string boxRow(const std::string& inside, size_t insideWidth) {
  // The caller gives the width because the text is UTF-8: ► and · take several bytes but one
  // column, so size() would pad too little. It must not exceed 54, as the subtraction is unsigned.
  return "    ║" + inside + std::string(54 - insideWidth, ' ') + "║";
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class FormHeadlessTest : public testing::ConsoleFixture {
 protected:
  // Name, amount and date on a double-line box; Up or ESC goes back one field.
  void runForm() {
    setDoubleLineBox();
    DRAWBOX(3, 5, 9, 60);
    PRT(5, 8, "Name   :");
    PRT(6, 8, "Amount :");
    PRT(7, 8, "Date   :");
    std::vector<FieldInput> fields(3);
    for (int i = 0; i < 3; ++i) {
      fields[i].row = 5 + i;
      fields[i].column = 18;
      fields[i].brackets = true;
    }
    fields[0].type = field::kName;
    fields[0].width = 10;
    fields[0].prompt = "Name of the customer";
    fields[1].type = field::kNumber;
    fields[1].width = 6;
    fields[1].decimals = 2;
    fields[1].prompt = "Amount owed";
    fields[2].type = field::kDate;
    fields[2].width = 8;
    fields[2].prompt = "Date of the invoice";
    fields[2].help = "ddmmyy or ddmmyyyy";
    // Every field is drawn once before the first one waits for keys, which is why the first snap
    // already has the amount as 0.00.
    for (FieldInput& f : fields) {
      f.mode = field::kDisplay;
      fieldInput(f);
      f.mode = field::kInput;
    }
    int i = 0;
    while (i < 3) {
      const FieldResult r = fieldInput(fields[i]);
      // An escaped entry is not stored, so the field later starts again from its last accepted
      // text. Escape on the first field just asks for it again.
      if (r.escape) {
        if (i > 0) --i;
        continue;
      }
      fields[i].start = r.text;
      fields[i].startDay = r.dayNumber;
      ++i;
    }
    number_ = numberValue(fields[1].start);
    day_ = fields[2].startDay;
  }
  double number_ = 0;
  int64_t day_ = 0;
};

// Plays the script through runForm, then checks the dump screen by screen. The wrong entries, 123
// and 31 April, each bring a timed message, and going back from the amount lets SMITH grow into
// SMITHS.
TEST_F(FormHeadlessTest, FillInTheFormWithErrorsAndGoingBack) {
  const std::string dump = ::testing::TempDir() + "form_headless_dump.txt";
  KeyScript items;
  std::string error;
  ASSERT_TRUE(parseKeyScript(R"(
      "smith" <snap> <Enter>      # 1: name typed, upper case
      "123" <Enter>                # too many significant digits: timed message
      <Up> <snap> <End> "s" <Enter> # 3: back to the name, which keeps its value
      "12.5" <Enter>
      "310490" <Enter>             # 31 April: invalid
      "010590" <snap> <Enter>      # 5: the date typed
      )", items, error)) << error;
  // Fixes the length of the timed messages, on which the clock times and the "wait 3" checked
  // below depend.
  keyTable().messageDelay = 3;
  theConsole().setTerminal(std::make_unique<HeadlessTerminal>(
      items, theConsole().screen(), HeadlessTerminal::Options{dump}));
  runForm();
  theConsole().setTerminal(nullptr);  // closes the dump

  EXPECT_DOUBLE_EQ(number_, 12.5);
  const std::vector<Screen> screens = readDump(dump);
  // Snaps and waits share one numbering, so screens[n] carries number n + 1. The assert stops the
  // test before the indexing below if a screen is missing.
  ASSERT_EQ(screens.size(), 5u);  // three snaps, two timed messages

  const Screen& typed = screens[0];
  EXPECT_EQ(typed.header, "--- snap 1 ---");
  std::string top = "    \u2554";
  for (int i = 0; i < 54; ++i) top += "\u2550";
  EXPECT_EQ(rtrim(typed.lines[2]), top + "\u2557");
  EXPECT_EQ(rtrim(typed.lines[4]), boxRow("  Name   : ►SMITH·····◄", 23));
  EXPECT_EQ(rtrim(typed.lines[5]), boxRow("  Amount :    0.00", 18));
  EXPECT_EQ(rtrim(typed.lines[6]), boxRow("  Date   :", 10));
  EXPECT_EQ(rtrim(typed.lines[23]), "                              Name of the customer");
  // The field starts at column 18, so five typed letters put the cursor at 23.
  EXPECT_EQ(typed.cursor, "cursor 5,23 underline time 12:00:00");

  const Screen& numberError = screens[1];
  EXPECT_EQ(numberError.header, "--- wait 2 ---");
  EXPECT_NE(numberError.lines[23].find("123 : Numeric input error- Too many significant digits"),
            std::string::npos);
  // Width 6 with 2 decimals leaves room for a sign, two digits, the point and two decimals, so 123
  // has one digit too many.
  EXPECT_NE(numberError.lines[24].find("Input should be (-)99.99"), std::string::npos);
  EXPECT_EQ(numberError.map[23], std::string(80, 'R'));  // messages in reverse video
  EXPECT_NE(numberError.cursor.find("wait 3"), std::string::npos);

  const Screen& back = screens[2];
  EXPECT_EQ(rtrim(back.lines[4]), boxRow("  Name   : ►SMITH·····◄", 23));
  EXPECT_EQ(rtrim(back.lines[5]), boxRow("  Amount :    0.00", 18));

  const Screen& dateError = screens[3];
  EXPECT_NE(dateError.lines[23].find("31/04/1990 : Invalid date"), std::string::npos);
  EXPECT_EQ(rtrim(dateError.lines[24]), "                               ddmmyy or ddmmyyyy");

  const Screen& date = screens[4];
  EXPECT_EQ(rtrim(date.lines[4]), boxRow("  Name   :  SMITHS", 18));
  EXPECT_EQ(rtrim(date.lines[5]), boxRow("  Amount :   12.50", 18));
  EXPECT_EQ(rtrim(date.lines[6]), boxRow("  Date   : ►010590··◄", 21));
  EXPECT_EQ(rtrim(date.lines[24]), "                               ddmmyy or ddmmyyyy");
  // Column 24 is 18 plus the six digits typed; the six seconds are the two messages of 3 seconds
  // each.
  EXPECT_EQ(date.cursor, "cursor 7,24 underline time 12:00:06");

  // The accepted date in its final form.
  EXPECT_EQ(row(7, 17, 28), " 01/05/1990 ");
}

}  // namespace
}  // namespace zelmir::console
