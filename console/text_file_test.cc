#include "console/text_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/configuration.h"
#include "console/runtime_error.h"

namespace zelmir::console {
namespace {

namespace fs = std::filesystem;

// A scratch directory of its own for each test.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep directories apart when several test processes run at
    // once.
    dir_ = fs::temp_directory_path() /
           ("zelmir-text-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string file(const std::string& name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, so the bytes are on file
    // before the path is returned.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path dir_;
};

// 0 means nothing was thrown, so a missing error shows up as a mismatch with the expected number.
// Exceptions of other types pass through and fail the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

TEST(TextFileItems, QuoteAndBlankRules) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"  a  ,   b  \r\nc", {"a", "b", "c"}},            // leading and trailing blanks go
      {"\" , \",x", {" , ", "x"}},                         // quotes keep blanks and commas
      {"\"ab\"cd ,e", {"ab", "e"}},                        // after the quote, dropped to the comma
      {"\"ab\"junk\nnext", {"ab", "next"}},                // ... or to the line end
      {"a,,b", {"a", "", "b"}},                            // an empty item between commas
      {"a,\r\nb", {"a", "", "b"}},                         // a line end ends an empty item
      {"\"open\nb", {"open", "b"}},                        // an unclosed quote ends at the line end
      {"x y,z", {"x y", "z"}},                             // inner blanks stay
  };
  for (const auto& c : cases) {
    auto reader = TextFileReader::fromText(c.text);
    for (const auto& expected : c.items) EXPECT_EQ(reader.readItem(), expected) << c.text;
    // The items must also use up the text, which catches a separator left behind.
    EXPECT_TRUE(reader.atEnd()) << c.text;
  }
}

TEST(TextFileItems, LinesAndItemsMix) {
  // As TABLE.KYS: six items on one line, then whole lines with commas.
  auto reader = TextFileReader::fromText("1,YES,Alt,E,B,3\r\nchars, with, commas\r\nlast");
  // The sixth item, read below, also consumes its CR LF; otherwise the readLine after it would
  // return an empty line.
  for (int i = 0; i < 5; ++i) reader.readItem();
  EXPECT_EQ(reader.readInteger(), 3);
  EXPECT_EQ(reader.readLine(), "chars, with, commas");
  EXPECT_EQ(reader.readLine(), "last");
  EXPECT_TRUE(reader.atEnd());
}

TEST(TextFileLines, LineEndsAndEndOfFileByte) {
  // The text covers both line ends, an empty line between two CR LF pairs, and a last line ended
  // by byte 26 instead of a line end.
  auto reader = TextFileReader::fromText("one\r\ntwo\nthree\r\n\r\nfour\x1Aignored\r\n");
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.push_back(reader.readLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "four"}));
}

TEST(TextFileLines, ReadingPastTheEndIsError62) {
  auto reader = TextFileReader::fromText("only\r\n");
  reader.readLine();
  EXPECT_EQ(errorOf([&] { reader.readLine(); }), rterr::kInputPastEnd);
  auto items = TextFileReader::fromText("a,b");
  items.readItem();
  items.readItem();
  EXPECT_EQ(errorOf([&] { items.readItem(); }), rterr::kInputPastEnd);
  // The literal is split because d and a are hex digits and would otherwise be taken into the \x
  // escape.
  EXPECT_EQ(errorOf([&] { TextFileReader::fromText("\x1A" "data").readLine(); }),
            rterr::kInputPastEnd);
  // Blanks alone are an error here because readItem skips them before its end test, whereas
  // parseDecimal by itself gives 0 for an empty text.
  EXPECT_EQ(errorOf([&] { TextFileReader::fromText("   ").readNumber(); }), rterr::kInputPastEnd);
}

TEST(TextFileNumbers, DecimalForms) {
  struct Case {
    const char* text;
    double value;
  };
  // "2e" keeps its 2 because the exponent has no digits, and "1e99999" is 0 because the value is
  // not finite.
  const Case cases[] = {{"12", 12},    {" -3.5", -3.5}, {"+7", 7},     {"1.5E2", 150},
                        {"2e", 2},     {"abc", 0},      {"", 0},       {"15 blue", 15},
                        {".25", 0.25}, {"-", 0},        {"1e99999", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseDecimal(c.text), c.value) << c.text;
}

TEST(TextFileNumbers, IntegerOutOfRangeIsOverflow) {
  // The rejected 70000 has already been consumed when the range test throws, so the next call
  // reads 2.6 and rounds it to 3.
  auto reader = TextFileReader::fromText("70000,2.6");
  EXPECT_EQ(errorOf([&] { reader.readInteger(0, 15); }), 6);
  EXPECT_EQ(reader.readInteger(0, 15), 3);
}

TEST_F(TextFileTest, MissingFileIs53AndNamesIgnoreCase) {
  // Runs before any file exists, so neither spelling can match yet.
  EXPECT_EQ(errorOf([&] { TextFileReader((dir_ / "FD01").string()); }), rterr::kFileNotFound);
  file("fd01", "data\r\n");
  TextFileReader reader((dir_ / "FD01").string());
  EXPECT_EQ(reader.readLine(), "data");
}

TEST_F(TextFileTest, DirectoryIsNotATextFile) {
  EXPECT_EQ(errorOf([&] { TextFileReader(dir_.string()); }), 75);
}

// Needs a file system that tells upper and lower case apart, since both files must exist side by
// side.
TEST_F(TextFileTest, ExactNameWinsOverOtherCase) {
  file("Table.kys", "mixed");
  file("TABLE.KYS", "exact");
  EXPECT_EQ(TextFileReader((dir_ / "TABLE.KYS").string()).readLine(), "exact");
  // Neither file has exactly this name; at the second byte 'A' (65) sorts before 'a' (97), so
  // TABLE.KYS is expected.
  EXPECT_EQ(TextFileReader((dir_ / "table.kys").string()).readLine(), "exact");  // byte order
}

TEST_F(TextFileTest, WriterEndsLinesWithCrLfAndAppends) {
  std::string path = (dir_ / "OUT.TXT").string();
  {
    TextFileWriter out(path);
    out.writeLine("ZELMIR3");
    out.close();
  }
  {
    TextFileWriter out((dir_ / "out.txt").string(), TextFileWriter::Mode::kAppend);
    // Without a close call, the destructor at the end of the block flushes this line before slurp
    // reads the file.
    out.writeLine("second");
  }
  EXPECT_EQ(slurp(path), "ZELMIR3\r\nsecond\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "out.txt"));  // the existing file was written, not a new one
}

TEST_F(TextFileTest, WriterInMissingDirectoryThrows) {
  EXPECT_EQ(errorOf([&] { TextFileWriter((dir_ / "no" / "x").string()); }), rterr::kFileNotFound);
}

// A file larger than its format allows is refused before it is read whole:
// a regular file by its size, a device without an end at the bound.
TEST_F(TextFileTest, AFileBeyondItsBoundIsRefused) {
  const std::string path = file("BIG", std::string(100, 'x'));
  EXPECT_EQ(TextFileReader(path, 100).readLine(), std::string(100, 'x'));
  EXPECT_EQ(errorOf([&] { TextFileReader in(path, 99); }), 75);
  EXPECT_EQ(errorOf([] { TextFileReader in("/dev/zero", 1 << 16); }), 75);
  // The workspace files get a bound of their own, and name themselves.
  const std::string fd01 = file("FD01", std::string(TextFileReader::kWorkspaceFileLimit + 1, '\n'));
  try {
    readConfiguration(fd01);
    ADD_FAILURE() << "an FD01 of endless lines was read";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 75);
    EXPECT_EQ(e.file(), fd01);
  }
}

}  // namespace
}  // namespace zelmir::console
