// The orla tool: the key escape form, dump and load round trips, and the
// request runner's lines.
#include "tools/orla_tool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::orla::tool {
namespace {

// Code 0 is left out of the counted bytes and added as five trailing ones, so the text must end in
// \xff and read back as the first 255 bytes.
TEST(OrlaToolTest, EscapeFormRoundTripsEveryByte) {
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  all += std::string(5, '\0');
  const std::string text = escapeKey(all);
  EXPECT_EQ(text.substr(0, 8), "\\x01\\x02");
  EXPECT_NE(text.find("\\x20!\"#"), std::string::npos);
  EXPECT_NE(text.find("[\\x5c]"), std::string::npos);
  EXPECT_NE(text.find("~\\x7f\\x80"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\\xff");  // trailing code 0 dropped
  std::string back;
  ASSERT_TRUE(unescapeKey(text, back));
  EXPECT_EQ(back, all.substr(0, 255));
  EXPECT_EQ(escapeKey(std::string(3, '\0')), "\\x00");
  // The explicit length is needed, as a plain literal would stop at the code 0. Inside a key that
  // byte is kept and escaped.
  EXPECT_EQ(escapeKey(std::string("A\0B", 3)), "A\\x00B");
  // In turn: a bare blank, one hex digit too few, a letter other than x, a digit that is not hex,
  // a lone backslash, and an escape cut off after its x.
  for (const char* bad : {"a b", "\\x4", "\\y41", "\\xg0", "\\", "A\\x"})
    EXPECT_FALSE(unescapeKey(bad, back)) << bad;
  // Hex digits are read in either case, though escapeKey writes small letters.
  ASSERT_TRUE(unescapeKey("\\x4a\\x4A", back));
  EXPECT_EQ(back, "JJ");
}

TEST(OrlaToolTest, DumpOfALoadGivesTheDumpInKeyOrder) {
  testing::TestDir dir;
  const std::string file = dir.file("t");
  // The entries are out of order on purpose, with the all-zero key third, a code 0 inside a key
  // and a negative record number.
  std::istringstream in("keylength=6 dup=U\nB 2\nA\\xff 3\n\\x00 1\n\\x01\\x00Z -7\n");
  std::ostringstream err, out;
  ASSERT_EQ(load(file, in, err), 0) << err.str();
  ASSERT_EQ(dump(file, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "keylength=6 dup=U\n\\x00 1\n\\x01\\x00Z -7\nA\\xff 3\nB 2\n");
  std::istringstream again("keylength=6 dup=U\n");
  EXPECT_EQ(load(file, again, err), 1);  // an existing file is refused
}

// Were the second load let through, it would replace keys A and B with C; the final dump shows
// both still there.
TEST(OrlaToolTest, LoadTakesCrLfLinesAndKeepsAFileNamedInAnotherCase) {
  testing::TestDir dir;
  std::istringstream in("keylength=4 dup=U\r\nA 1\r\nB 2\r\n");
  std::ostringstream err, out;
  ASSERT_EQ(load(dir.file("SYS"), in, err), 0) << err.str();
  // "sys" names the same file: the load is refused and the file keeps its keys.
  std::istringstream again("keylength=4 dup=U\nC 3\n");
  EXPECT_EQ(load(dir.file("sys"), again, err), 1);
  ASSERT_EQ(dump(dir.file("SYS"), out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "keylength=4 dup=U\nA 1\nB 2\n");
}

// The dumps fail at different stages. Header and entry faults stop load before a file exists,
// while the key given twice is found during adding, when the new file has to be removed again.
TEST(OrlaToolTest, LoadRejectsBadDumpsAndLeavesNoFile) {
  testing::TestDir dir;
  const char* bad[] = {
      "",
      "keylength=6\n",
      "keylength=6 dup=X\n",
      "keylength=200 dup=U\n",
      "keylength=6 dup=U\nA 1\nA 2\n",  // a key twice in a "U" file
      "keylength=6 dup=U\nA one\n",
      "keylength=6 dup=U\nA 70000\n",
      "keylength=6 dup=U\nA 1 2\n",
      "keylength=3 dup=U\nABCD 1\n",  // longer than the key length: never cut
  };
  for (const char* text : bad) {
    std::istringstream in(text);
    std::ostringstream err;
    EXPECT_EQ(load(dir.file("b"), in, err), 1) << text;
    EXPECT_FALSE(err.str().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("b"))) << text;
  }
}

TEST(OrlaToolTest, RunPrintsOneLinePerRequest) {
  testing::TestDir dir;
  const std::string f = dir.file("r"), d = dir.file("d");
  // Opens two files side by side: channel 1 with unique keys, channel 2 with duplicates allowed.
  // The second SN on channel 1 runs off the end and gives 4, yet the SP after it returns A, so the
  // position had stayed on B.
  std::istringstream in("OC 1 " + f + " 4 U\n" +
                        "SA 1 B 2\nSA 1 A 1\nSA 1 A 5\nSG 1 \\x00\nSN 1\nSN 1\nSP 1\n"
                        "FN 1 A\\xff\n14 1 A\nSK 1 Q\nSD 1 Q 0\n15 1 A 9\nSF 1\nSL 1\n"
                        "CL 1\nOO 1 " + f + "\nOO 1 " + f + "\n"
                        "OC 2 " + d + " 5 D\nSA 2 K 1\nSA 2 K 2\nSG 2 K\nSN 2\n"
                        "XX 1\nSA 1 A\n13\nSF 1\n");
  std::ostringstream out;
  ASSERT_EQ(run(in, out), 0);
  EXPECT_EQ(out.str(),
            "0\n0\n0\n9\n0 A 1\n0 B 2\n4\n0 A 1\n0 B 2\n4\n4\n13\n0\n0 A 9\n0 B 2\n"
            "0\n0 U 4\n3\n"
            "0\n0\n0\n0 K\\x00\\x00\\x00\\x01 1\n0 K\\x00\\x00\\x00\\x02 2\n"
            "? bad request: XX 1\n? bad request: SA 1 A\n0\n10\n");
  // run does not close channels by itself, so the service is cleared here before the directory
  // goes out of scope.
  closeAllChannels();
}

TEST(OrlaToolTest, UsageAndMissingFiles) {
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(main({}, in, out, err), 2);
  EXPECT_EQ(main({"dump"}, in, out, err), 2);
  std::ostringstream missing;
  EXPECT_EQ(main({"dump", "/nonexistent/file"}, in, out, missing), 1);
  // Pins the whole message: file as given, the step that failed, and the code's name and number.
  EXPECT_EQ(missing.str(), "orla: /nonexistent/file: open failed: file not found (24)\n");
}

TEST(OrlaToolTest, LoadNamesTheLineAndTheFault) {
  testing::TestDir dir;
  const struct {
    const char* text;
    std::string message;
  } cases[] = {
      {"keylength=3 dup=U\nAB 1\nABCD 2\n", "orla: line 3: key longer than the key length 3\n"},
      {"keylength=3 dup=U\nAB 1\nAB 2\n", "orla: line 3: add failed: key already on file (9)\n"},
      {"keylength=0 dup=U\n", "orla: " + dir.file("b") + ": create failed: bad key length (6)\n"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::ostringstream err;
    EXPECT_EQ(load(dir.file("b"), in, err), 1) << c.text;
    EXPECT_EQ(err.str(), c.message);
    EXPECT_FALSE(std::filesystem::exists(dir.file("b"))) << c.text;
  }
  // A key of exactly the key length, and code 0 filling past it, are taken.
  std::istringstream in("keylength=3 dup=U\nABC 1\nA\\x00\\x00\\x00\\x00 2\n");
  std::ostringstream err, out;
  ASSERT_EQ(load(dir.file("ok"), in, err), 0) << err.str();
  ASSERT_EQ(dump(dir.file("ok"), out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "keylength=3 dup=U\nA 2\nABC 1\n");
}

TEST(OrlaToolTest, LoadOfADuplicatesDumpNumbersEqualKeysInOrder) {
  testing::TestDir dir;
  // The dump's own discriminators are replaced, as every add replaces them.
  std::istringstream in("keylength=4 dup=D\nK\\x00\\x00\\x07 1\nK 2\nJ 3\n");
  std::ostringstream err, out;
  ASSERT_EQ(load(dir.file("d"), in, err), 0) << err.str();
  ASSERT_EQ(dump(dir.file("d"), out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "keylength=4 dup=D\nJ\\x00\\x00\\x01 3\nK\\x00\\x00\\x01 1\nK\\x00\\x00\\x02 2\n");
}

}  // namespace
}  // namespace zelmir::orla::tool
