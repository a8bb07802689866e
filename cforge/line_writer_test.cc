#include "cforge/line_writer.h"

#include <gtest/gtest.h>

#include "cforge/test_support.h"

namespace zelmir::cforge {
namespace {

using testing::WriterFixture;

const std::string kMark(1, kCommentMark);

struct WriteCase {
  const char* name;
  WriterSettings settings;
  std::string text;
  int indentation;
  double lineNumber;
  std::vector<std::string> expected;  // physical lines
  double sizeCount;
  double nextLineNumber;
};

// The blanks and counts follow from the comment column. For "x = 1" at indentation 2, 2 + 5
// characters and 33 blanks fill positions 1 to 40, and the size grows by 5 only. An inserted
// prefix does count: "PROCEDURE " with "ab" and "read_1" gives 10 + 2 + 6 = 18.
TEST(LineWriterTest, WritesEachCaseAsSpecified) {
  WriterSettings prefixed;
  prefixed.programPrefix = "ab";
  const std::vector<WriteCase> cases = {
      {"indented text", {}, "DO CASE", 4, 40012, {"40012    DO CASE"}, 7, 40013},
      {"prefix after PROCEDURE", prefixed, "PROCEDURE read_1", 0, 16000,
       {"16000PROCEDURE abread_1"}, 18, 16001},
      {"prefix only after the first PROCEDURE", prefixed, "PROCEDURE x PROCEDURE y", 0, 1,
       {"00001PROCEDURE abx PROCEDURE y"}, 25, 2},
      {"PROCEDURE without its blank", prefixed, "PROCEDUREx", 0, 1, {"00001PROCEDUREx"}, 10, 2},
      {"comment moved to position 41", {}, "x = 1" + kMark + "Set x", 2, 70001,
       {"70001  x = 1" + std::string(33, ' ') + "&&Set x"}, 5, 70002},
      {"mark at 41 or later splits the line", {}, std::string(45, 'c') + kMark + "note", 0,
       500,
       {"00500" + std::string(45, 'c'), "00501" + std::string(40, ' ') + "&&note"}, 45, 502},
      {"mark exactly at 41", {}, std::string(40, 'c') + kMark + "n", 0, 7,
       {"00007" + std::string(40, 'c'), "00008" + std::string(40, ' ') + "&&n"}, 40, 9},
      {"mark at 40 gets one blank", {}, std::string(39, 'c') + kMark + "n", 0, 7,
       {"00007" + std::string(39, 'c') + " &&n"}, 39, 8},
      {"empty text indented", {}, "", 2, 12, {"00012  "}, 0, 13},
      {"empty text at indentation 0 is one blank", {}, "", 0, 12, {"00012 "}, 0, 13},
      {"separator counts nothing", {}, std::string(79, '*'), 0, 3,
       {"00003" + std::string(79, '*')}, 0, 4},
      {"asterisks after indentation count", {}, "***", 2, 3, {"00003  ***"}, 3, 4},
      {"FoxBASE brackets", testing::foxbase(), "x[3] = y[i]" + kMark + "a[1]", 0, 1,
       {"00001x(3) = y(i)" + std::string(29, ' ') + "&&a(1)"}, 11, 2},
      {"FoxBASE takes the first character of the bracket", testing::foxbase("<<", ">>"),
       "x[3]", 0, 1, {"00001x<3>"}, 4, 2},
      {"Clipper keeps brackets", {}, "x[3]", 0, 1, {"00001x[3]"}, 4, 2},
      {"six digits give the last five", {}, "A", 0, 100000, {"00000A"}, 1, 100001},
      {"negative indentation becomes 0", {}, "A", -4, 1, {"00001A"}, 1, 2},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new writer for each case keeps size and line number from carrying over, so sizeCount is
    // the growth from 0.
    WriterFixture f(c.settings);
    f.writer.setIndentation(c.indentation);
    f.writer.setLineNumber(c.lineNumber);
    f.writer.write(c.text);
    EXPECT_EQ(f.lines(), c.expected);
    EXPECT_EQ(f.writer.sizeCounter(), c.sizeCount);
    EXPECT_EQ(f.writer.lineNumber(), c.nextLineNumber);
    EXPECT_TRUE(f.writer.text().empty());
  }
}

// The same text is written twice, so the only differences can come from the switch and the line
// number.
TEST(LineWriterTest, NoPrefixSwitchKeepsUserProcedures) {
  WriterSettings s;
  s.programPrefix = "ab";
  WriterFixture f(s);
  f.writer.setNoPrefix(true);
  f.writer.write("PROCEDURE read_1");
  f.writer.setNoPrefix(false);
  f.writer.write("PROCEDURE read_1");
  EXPECT_EQ(f.lines(), (std::vector<std::string>{"00000PROCEDURE read_1", "00001PROCEDURE abread_1"}));
}

// Both indentations add up to 5 blanks; with the 5 characters of code, 30 more blanks reach
// position 40. The size is 5 for the first line and 1 for the second.
TEST(LineWriterTest, LibraryIndentationGoesFirstAndIsNotCounted) {
  WriterFixture f;
  f.writer.setIndentation(2);
  f.writer.startLibraryCopy(3);
  f.writer.write("x = 1" + kMark + "c");
  f.writer.endLibraryCopy();
  f.writer.write("y");
  ASSERT_EQ(f.lines().size(), 2u);
  EXPECT_EQ(f.lines()[0], "00000     x = 1" + std::string(30, ' ') + "&&c");
  EXPECT_EQ(f.lines()[1], "00001  y");
  EXPECT_EQ(f.writer.sizeCounter(), 6);
}

// The first write makes 12445 and shows 12, since nothing was shown before. The next five stay
// below 13000, the seventh reaches 13045 and shows 13, and the eighth adds no further text.
TEST(LineWriterTest, ShowsThousandsWhenTheyGrow) {
  WriterFixture f;
  f.writer.setSizeCounter(12345);
  const std::string chunk(100, 'x');
  for (int i = 0; i < 8; ++i) f.writer.write(chunk);  // 800 characters
  ASSERT_EQ(f.screen.shown.size(), 2u);
  EXPECT_EQ(f.screen.shown[0].row, 19);
  EXPECT_EQ(f.screen.shown[0].col, 24);
  EXPECT_EQ(f.screen.shown[0].text, "12      ");
  EXPECT_EQ(f.screen.shown[1].text, "13      ");
  EXPECT_EQ(f.writer.sizeCounter(), 13145);
}

// The second write makes two physical lines but polls once, after both, so Tab cannot cut a split
// line in half. Later writes return before the poll, which is why the count stays at 2.
TEST(LineWriterTest, TabFinishesTheLineInHandAndStopsWriting) {
  WriterFixture f;
  f.screen.tabAtPoll = 2;
  f.writer.write("one");
  f.writer.write(std::string(45, 'c') + kMark + "two");
  EXPECT_TRUE(f.writer.aborted());
  f.writer.write("three");
  f.writer.write("four");
  const auto lines = f.lines();
  ASSERT_EQ(lines.size(), 3u);  // the split line is complete
  EXPECT_EQ(lines[2], "00002" + std::string(40, ' ') + "&&two");
  EXPECT_EQ(f.screen.polls, 2);
}

TEST(LineWriterTest, BlockHelpers) {
  WriterFixture clipper;
  clipper.writer.setIndentation(2);
  clipper.writer.writeReturnToMaster(true);
  clipper.writer.writeReturnToMaster(false);
  clipper.writer.write("DO CASE");
  clipper.writer.openBlock();
  // Indentation is 4 here; writeElse() drops to 2 for its line and opens again, and writeEndcase()
  // returns to 2, level with DO CASE.
  clipper.writer.writeElse();
  clipper.writer.writeEndcase();
  EXPECT_EQ(clipper.lines(), (std::vector<std::string>{
                                 "00000  IF ret_master", "00001    BREAK", "00002  ENDIF",
                                 "00003  IF ret_master", "00004    RETURN", "00005  ENDIF",
                                 "00006  DO CASE", "00007  ELSE", "00008  ENDCASE"}));
  WriterFixture fox(testing::foxbase());
  // The batch logic flag is set, yet FoxBASE still gets RETURN: BREAK needs both the flag and
  // Clipper.
  fox.writer.writeReturnToMaster(true);
  EXPECT_EQ(fox.lines()[1], "00001  RETURN");
}

TEST(LineWriterTest, SeparatorIsWrittenAtIndentationZero) {
  WriterFixture f;
  f.writer.setIndentation(4);
  f.writer.writeSeparator();
  EXPECT_EQ(f.lines(), std::vector<std::string>{"00000" + separatorLine()});
  EXPECT_EQ(f.writer.indentation(), 4);
  EXPECT_EQ(separatorLine(), std::string(79, '*'));
}

// A control byte never reaches the source, whatever wrote it into the
// text: the line goes out without it, and the handler hears of it once.
TEST(LineWriterTest, ControlBytesAreLeftOutOfTheLineAndReported) {
  WriterFixture f(WriterSettings{});
  std::vector<std::string> faults;
  f.writer.setFaultHandler([&](std::string_view m) { faults.emplace_back(m); });
  f.writer.setLineNumber(40000);
  f.writer.write(std::string("x = 1\x1a y\r\n = 2") + kMark + std::string("note\0", 5));
  f.writer.write("clean");
  EXPECT_EQ(f.lines(), (std::vector<std::string>{"40000x = 1 y = 2" + std::string(29, ' ') + "&&note",
                                                 "40001clean"}));
  EXPECT_EQ(faults, std::vector<std::string>{
                        "CONTROL CHARACTER (CODE 26 AT CHARACTER 6) IN GENERATED LINE 40000 - LEFT OUT"});
}

}  // namespace
}  // namespace zelmir::cforge
