// The service's contract: orderings, every search kind and the position it
// leaves, "D" files, error codes, bad files.
#include "orla/service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <vector>

#include "console/console.h"
#include "orla/test_dir.h"

namespace zelmir::orla {
namespace {

using testing::TestDir;
using testing::call;
using testing::create;
using testing::open;
using testing::out;

// GoogleTest builds a new fixture for each test, so the directory and the request block start
// fresh. The channels belong to the process and would carry over, which is why TearDown closes
// them; it runs before dir is destroyed.
class ServiceTest : public ::testing::Test {
 protected:
  void TearDown() override { closeAllChannels(); }
  // A "U" file of key length 4 on channel 1 holding keys.
  void fileWith(const std::vector<std::string>& keys, char dup = 'U', int keyLength = 4) {
    ASSERT_EQ(create(r, 1, dir.file("f"), keyLength, dup), 0);
    // Records are numbered in the order of the keys: the first key gets 1, the second 2. Tests
    // rely on this when they check recordOut.
    int16_t n = 1;
    for (const auto& k : keys) ASSERT_EQ(call(r, fn::kAdd, 1, k, n++), 0) << k;
  }
  // Collects keys by calling first once and then step until a call fails. Expecting "not found" at
  // the end makes a read error or a closed channel fail the test and not pass as a short list.
  std::vector<std::string> scan(int16_t first, int16_t step, const std::string& key = "") {
    std::vector<std::string> seen;
    for (int16_t f = first; call(r, f, 1, key) == 0; f = step) seen.push_back(out(r));
    EXPECT_EQ(r.errorCode, err::kNotFound);
    return seen;
  }
  TestDir dir;
  OrlaRequest r;
};

TEST_F(ServiceTest, KeysAreOrderedAsUnsignedBytesOverTheFullLength) {
  // The bytes 0x80 and 0xff are negative as signed characters, and a signed comparison would put
  // those keys ahead of "A". Filling with code 0 makes the shorter "A" sort before "AB".
  fileWith({"B", std::string("A\xff", 2), "AB", std::string("\x01", 1), std::string("A\x80Z", 3),
            "A", "\xff\xff\xff\xff"});
  const std::vector<std::string> ascending = {std::string("\x01", 1), "A", "AB",
                                              std::string("A\x80Z", 3), std::string("A\xff", 2),
                                              "B", "\xff\xff\xff\xff"};
  EXPECT_EQ(scan(fn::kSearch, fn::kNext), ascending);  // SG with all code 0: the first entry
  EXPECT_EQ(scan(fn::kLast, fn::kPrevious),
            std::vector<std::string>(ascending.rbegin(), ascending.rend()));
}

TEST_F(ServiceTest, EverySearchKindFindsItsEntryAndSetsThePosition) {
  // Records are AA 1, AB 2, AC 3, B 4 and C 5.
  fileWith({"AA", "AB", "AC", "B", "C"});
  // One search per row, with what it finds and the neighbours on both sides. An empty next or
  // previous means that the step must give 4. Rows with error 4 leave the three texts empty.
  struct Case {
    int16_t function;
    std::string key;
    int16_t error;
    std::string found, next, previous;
  } cases[] = {
      {fn::kFindKey, "AB", 0, "AB", "AC", "AA"},
      {fn::kFindKey, "A", 4, "", "", ""},
      {fn::kSearch, "A", 0, "AA", "AB", ""},
      {fn::kSearch, "AB", 0, "AB", "AC", "AA"},
      {fn::kSearch, "D", 4, "", "", ""},
      {fn::kFindAfter, "AB", 0, "AC", "B", "AB"},
      {fn::kFindAfter, std::string("A\xff", 2), 0, "B", "C", "AC"},  // past every "A" key
      {fn::kFindAfter, "C", 4, "", "", ""},                          // after the last entry
      {fn::kFindBefore, "B", 0, "AC", "B", "AB"},
      {fn::kFindBefore, "AA", 4, "", "", ""},  // before the first entry
      {fn::kFirst, "", 0, "AA", "AB", ""},
      {fn::kLast, "", 0, "C", "", "B"},
  };
  // For example, "find before B" lands on AC and next gives B; after finding AC again, previous
  // gives AB. The second lookup is needed because a successful next has moved the position.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.function) + " " + c.key);
    ASSERT_EQ(call(r, c.function, 1, c.key), c.error);
    if (c.error) {
      // The request still held the output of the row before, so empty fields here prove that a
      // miss clears them.
      EXPECT_EQ(out(r), "");
      EXPECT_EQ(r.recordOut, 0);
      continue;
    }
    EXPECT_EQ(out(r), c.found);
    EXPECT_GT(r.recordOut, 0);
    EXPECT_EQ(call(r, fn::kNext, 1), c.next.empty() ? 4 : 0);
    EXPECT_EQ(out(r), c.next);
    // Back to the found entry, then one before it.
    ASSERT_EQ(call(r, fn::kFindKey, 1, c.found), 0);
    EXPECT_EQ(call(r, fn::kPrevious, 1), c.previous.empty() ? 4 : 0);
    EXPECT_EQ(out(r), c.previous);
  }
}

// Last stands on B and next gives 4. Previous then gives A, which shows that the position was
// still B: without a position, previous would have answered with the last entry, B.
TEST_F(ServiceTest, RunningOffAnEndOrAFailedAddKeepsThePosition) {
  fileWith({"A", "B"});
  ASSERT_EQ(call(r, fn::kLast, 1), 0);
  EXPECT_EQ(call(r, fn::kNext, 1), 4);
  EXPECT_EQ(call(r, fn::kPrevious, 1), 0);
  EXPECT_EQ(out(r), "A");
  EXPECT_EQ(call(r, fn::kAdd, 1, "B", 9), err::kDuplicateKey);
  // Steps from A, where the previous call left the position; the refused add in between did not
  // move it.
  EXPECT_EQ(call(r, fn::kNext, 1), 0);
  EXPECT_EQ(out(r), "B");
  EXPECT_EQ(r.recordOut, 2);  // the failed add changed nothing
}

// Closing drops the position. The file is closed and opened again between the two steps because
// the first one sets a position, and the second must start without one.
TEST_F(ServiceTest, AFreshChannelStepsFromEitherEnd) {
  fileWith({"A", "B"});
  ASSERT_EQ(call(r, fn::kClose, 1), 0);
  ASSERT_EQ(open(r, 1, dir.file("f")), 0);
  EXPECT_EQ(call(r, fn::kNext, 1), 0);
  EXPECT_EQ(out(r), "A");
  ASSERT_EQ(call(r, fn::kClose, 1), 0);
  ASSERT_EQ(open(r, 1, dir.file("f")), 0);
  EXPECT_EQ(call(r, fn::kPrevious, 1), 0);
  EXPECT_EQ(out(r), "B");
}

// The position is the key "B" and not the entry, so next looks for the first key after "B" and
// finds C although B is gone. The failed second delete leaves the position alone too.
TEST_F(ServiceTest, DeletingThePositionedEntryStepsFromWhereItWas) {
  fileWith({"A", "B", "C"});
  ASSERT_EQ(call(r, fn::kFindKey, 1, "B"), 0);
  ASSERT_EQ(call(r, fn::kDelete, 1, "B"), 0);
  EXPECT_EQ(call(r, fn::kDelete, 1, "B"), err::kDeleteNotFound);
  EXPECT_EQ(call(r, fn::kNext, 1), 0);
  EXPECT_EQ(out(r), "C");
  EXPECT_EQ(call(r, fn::kFindKey, 1, "B"), 4);
}

// Flags are stored in upper case, and a flag of code 0 counts as "U". Length 3 is the smallest
// tried for a "D" file: one byte of key beside the two of the discriminator.
TEST_F(ServiceTest, OpenReturnsWhatCreateWasGiven) {
  struct Case {
    int length;
    char flag, stored;
  } cases[] = {{110, 'U', 'U'}, {1, 'u', 'U'}, {3, 'd', 'D'}, {110, 'D', 'D'}, {7, '\0', 'U'}};
  for (const auto& c : cases) {
    ASSERT_EQ(create(r, 1, dir.file("o"), c.length, c.flag), 0);
    ASSERT_EQ(call(r, fn::kClose, 1), 0);
    // Spoils both fields, so the values checked below can come only from the open.
    r.keyLength = 0;
    r.dupFlag = '?';
    ASSERT_EQ(open(r, 2, dir.file("o")), 0);
    EXPECT_EQ(r.keyLength, c.length);
    EXPECT_EQ(r.dupFlag, c.stored);
    ASSERT_EQ(call(r, fn::kClose, 2), 0);
  }
}

// The second create uses the same path with other settings. No entry is left afterwards, and the
// file keeps length 8 and "D" in place of the earlier 4 and "U".
TEST_F(ServiceTest, CreateOfAnExistingOrlaFileEmptiesIt) {
  fileWith({"A"});
  call(r, fn::kClose, 1);
  ASSERT_EQ(create(r, 1, dir.file("f"), 8, 'D'), 0);
  EXPECT_EQ(call(r, fn::kFirst, 1), 4);
  call(r, fn::kClose, 1);
  ASSERT_EQ(open(r, 1, dir.file("f")), 0);
  EXPECT_EQ(r.keyLength, 8);
  EXPECT_EQ(r.dupFlag, 'D');
}

// The order of the calls matters: in the first half channel 1 stays free, because a failed create
// binds nothing, and in the second half it is bound.
TEST_F(ServiceTest, RequestErrors) {
  EXPECT_EQ(create(r, 1, dir.file("x"), 0), err::kBadKeyLength);
  EXPECT_EQ(create(r, 1, dir.file("x"), 111), err::kBadKeyLength);
  EXPECT_EQ(create(r, 1, dir.file("x"), -5), err::kBadKeyLength);
  EXPECT_EQ(create(r, 1, dir.file("x"), 2, 'D'), err::kBadKeyLength);  // no room beside the discriminator
  EXPECT_EQ(create(r, 1, dir.file("x"), 10, 'X'), err::kBadDupFlag);
  EXPECT_EQ(create(r, 1, dir.file("x"), 10, ' '), err::kBadDupFlag);
  // 0 and 256 lie just outside the channel range of 1 to 255.
  EXPECT_EQ(create(r, 0, dir.file("x"), 10), err::kNoFreeChannel);
  EXPECT_EQ(create(r, 256, dir.file("x"), 10), err::kNoFreeChannel);
  EXPECT_EQ(create(r, 1, "", 10), err::kCreateFailed);
  EXPECT_EQ(create(r, 1, dir.file("no/such/dir"), 10), err::kCreateFailed);
  // None of the refused creates above may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.file("x")));

  // From here on channel 1 is bound, so the later calls can meet "in use".
  ASSERT_EQ(create(r, 1, dir.file("x"), 10), 0);
  EXPECT_EQ(create(r, 1, dir.file("y"), 10), err::kChannelInUse);
  // Key length and flag are checked before the channel.
  EXPECT_EQ(create(r, 1, dir.file("y"), 0), err::kBadKeyLength);
  EXPECT_EQ(create(r, 1, dir.file("y"), 10, 'X'), err::kBadDupFlag);
  EXPECT_FALSE(std::filesystem::exists(dir.file("y")));
  EXPECT_EQ(open(r, 1, dir.file("x")), err::kChannelInUse);
  EXPECT_EQ(open(r, 2, dir.file("absent")), err::kOpenFailed);
  EXPECT_EQ(open(r, 2, dir.path().string()), err::kOpenFailed);  // a directory
  // 0 and 16 are the neighbours of the valid codes 1 to 15. Channel 1 is open, so the error is due
  // to the function code alone.
  for (int16_t f : {0, -1, 16, 99}) EXPECT_EQ(call(r, f, 1), err::kUnknownFunction) << f;
  // Channel 7 is not bound anywhere in this test, and each of these functions needs a bound
  // channel.
  for (int16_t f : {fn::kFindKey, fn::kNext, fn::kAdd, fn::kDelete, fn::kRewrite, fn::kFirst})
    EXPECT_EQ(call(r, f, 7, "A"), err::kChannelNotOpen) << f;
  EXPECT_EQ(call(r, fn::kClose, 7), 0);  // closing a free channel is harmless
}

// Fills channels 1 to 64. Channel 200 is a valid number but would be the 65th open at once, so it
// is refused with 14.
TEST_F(ServiceTest, SixtyFourChannelsAtOnce) {
  for (int16_t ch = 1; ch <= kMaxOpenChannels; ++ch)
    ASSERT_EQ(create(r, ch, dir.file("c" + std::to_string(ch)), 4), 0) << ch;
  EXPECT_EQ(create(r, 200, dir.file("one-too-many"), 4), err::kNoFreeChannel);
  // A bound channel is in use, whether or not another one is free.
  EXPECT_EQ(create(r, 1, dir.file("one-too-many"), 4), err::kChannelInUse);
  EXPECT_EQ(open(r, kMaxOpenChannels, dir.file("c1")), err::kChannelInUse);
  // The record number equals the channel number, so the lookup of K17 on channel 17 must return
  // 17.
  for (int16_t ch = 1; ch <= kMaxOpenChannels; ++ch)
    ASSERT_EQ(call(r, fn::kAdd, ch, "K" + std::to_string(ch), ch), 0);
  ASSERT_EQ(call(r, fn::kFindKey, 17, "K17"), 0);
  EXPECT_EQ(r.recordOut, 17);
  EXPECT_EQ(call(r, fn::kFindKey, 17, "K18"), 4);  // each channel its own file
  console::closeEverything();                      // function 13 through the program's closers
  // Confirms that the closers reached the service: a channel still open would have returned its
  // entry.
  EXPECT_EQ(call(r, fn::kFirst, 1), err::kChannelNotOpen);
}

TEST_F(ServiceTest, FunctionFifteenRewritesTheRecordNumber) {
  fileWith({"A", "B"});
  // B was added as record 2. An absent key gives 4 here, unlike delete, which answers 13.
  EXPECT_EQ(call(r, fn::kRewrite, 1, "B", 77), 0);
  EXPECT_EQ(call(r, fn::kRewrite, 1, "C", 77), err::kNotFound);
  ASSERT_EQ(call(r, fn::kFindKey, 1, "B"), 0);
  EXPECT_EQ(r.recordOut, 77);
}

TEST_F(ServiceTest, RecordNumbersKeepSixteenBits) {
  fileWith({});
  // The two ends of the 16-bit range, and -1 and 0, which must come back as ordinary numbers. Key
  // length 4 cuts the keys to "R-32", "R-1", "R0" and "R327", which still differ.
  for (int16_t n : {int16_t(-32768), int16_t(-1), int16_t(0), int16_t(32767)}) {
    const std::string key = "R" + std::to_string(n);
    ASSERT_EQ(call(r, fn::kAdd, 1, key, n), 0);
    ASSERT_EQ(call(r, fn::kFindKey, 1, key), 0);
    EXPECT_EQ(r.recordOut, n);
  }
}

// "D" files: equal keys kept apart by a 2-byte discriminator in the last two
// positions; new duplicates sort after their equals.
TEST_F(ServiceTest, DuplicateFileKeepsEqualKeysInArrivalOrder) {
  // Arrival order gives the records AB 1, AB 2, AA 3 and AB 4. The scan below sorts AA first and
  // keeps the AB entries in the order 1, 2, 4.
  fileWith({"AB", "AB", "AA", "AB"}, 'D', 5);  // 3 significant bytes
  std::vector<std::pair<std::string, int16_t>> seen;
  // The keys are read at the full length of 5, because the discriminator sits behind code 0
  // characters. For the same reason the expected strings carry an explicit length.
  for (int16_t f = fn::kFirst; call(r, f, 1) == 0; f = fn::kNext)
    seen.emplace_back(keyText(r.keyOut, 5), r.recordOut);
  const std::vector<std::pair<std::string, int16_t>> expected = {
      {std::string("AA\0\0\x01", 5), 3},
      {std::string("AB\0\0\x01", 5), 1},
      {std::string("AB\0\0\x02", 5), 2},
      {std::string("AB\0\0\x03", 5), 4}};
  EXPECT_EQ(seen, expected);

  // "SK" with a zero discriminator finds the first of the equals; with one,
  // exactly that entry.
  ASSERT_EQ(call(r, fn::kFindKey, 1, "AB"), 0);
  EXPECT_EQ(r.recordOut, 1);
  ASSERT_EQ(call(r, fn::kFindKey, 1, std::string("AB\0\0\x03", 5)), 0);
  EXPECT_EQ(r.recordOut, 4);
  EXPECT_EQ(call(r, fn::kFindKey, 1, std::string("AB\0\0\x07", 5)), 4);
  // "FN" past every duplicate needs code 255 in the discriminator.
  ASSERT_EQ(call(r, fn::kFindAfter, 1, std::string("AA\0\xff\xff", 5)), 0);
  EXPECT_EQ(r.recordOut, 1);
  // The discriminator a caller sends with an add is replaced.
  ASSERT_EQ(call(r, fn::kAdd, 1, std::string("AA\0\x09\x09", 5), 5), 0);
  // "AB" with a zero discriminator sorts before all AB entries, so the entry before it is the last
  // AA. Its discriminator is 2, the next one after the existing 1, and not the 9, 9 sent.
  ASSERT_EQ(call(r, fn::kFindBefore, 1, "AB"), 0);
  EXPECT_EQ(keyText(r.keyOut, 5), std::string("AA\0\0\x02", 5));
}

// The deletes take out records 3, 4 and 1 in turn, which leaves record 2 as the single entry. The
// two failing deletes in between must not remove anything.
TEST_F(ServiceTest, DuplicateFileDeleteChoosesByDiscriminatorOrRecord) {
  fileWith({"K", "K", "K", "K"}, 'D', 4);  // records 1..4, discriminators 1..4
  ASSERT_EQ(call(r, fn::kDelete, 1, "K", 3), 0);  // the first equal holding record 3
  ASSERT_EQ(call(r, fn::kDelete, 1, std::string("K\0\0\x04", 4)), 0);  // exactly that one
  EXPECT_EQ(call(r, fn::kDelete, 1, std::string("K\0\0\x04", 4)), err::kDeleteNotFound);
  EXPECT_EQ(call(r, fn::kDelete, 1, "K", 9), err::kDeleteNotFound);
  ASSERT_EQ(call(r, fn::kDelete, 1, "K", 0), 0);  // record 0: the first of the equals
  ASSERT_EQ(call(r, fn::kFirst, 1), 0);
  EXPECT_EQ(r.recordOut, 2);
  EXPECT_EQ(call(r, fn::kNext, 1), 4);
}

TEST_F(ServiceTest, MarkedFileKeepsItsText) {
  // The "?" asks for a marked file and is not part of its name, so the file is opened below as
  // plain "m".
  setFileName(r, "?" + dir.file("m"));
  r.keyLength = 1;
  r.dupFlag = 'U';
  // The mark is longer than the key length of 1. It survives whole because create reads it from
  // all of KeyIn, up to the first code 0, and not at the file's key length.
  ASSERT_EQ(call(r, fn::kCreate, 1, "label"), 0);
  call(r, fn::kClose, 1);
  ASSERT_EQ(open(r, 1, dir.file("m")), 0);
  EXPECT_EQ(out(r), "label");
  EXPECT_EQ(r.keyLength, 1);
}

// Files that are not whole ORLA files answer with codes, never a crash.
class BadFileTest : public ServiceTest {
 protected:
  // The stream is a temporary, so the file is written out and closed by the end of the statement.
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.file(name), std::ios::binary) << bytes;
  }
  // Runs statements on a connection of its own, past the service. sqlite3_open creates a missing
  // file, so this serves both to make foreign databases and to damage existing files. Tests close
  // the ORLA channel before they use it on such a file.
  void sql(const std::string& name, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file(name).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
};

TEST_F(BadFileTest, ForeignFilesAreNotOrlaFiles) {
  write("empty", "");
  write("text", "just some text that is not a database at all\n");
  // SQLite's file header begins with these 15 characters and a code 0, so this file stops just
  // short of a full signature.
  write("short", "SQLite format 3");
  sql("other.db", "CREATE TABLE t(x)");
  sql("idonly", "PRAGMA application_id=1330793537");  // the mark without any tables
  for (const char* name : {"empty", "text", "short", "other.db"})
    EXPECT_EQ(open(r, 1, dir.file(name)), err::kNotOrlaFile) << name;
  // With the mark present the file counts as an ORLA file with a bad header, and the code is 2 and
  // not 5.
  EXPECT_EQ(open(r, 1, dir.file("idonly")), err::kCorruptHeader);
  // Create refuses to overwrite what is not an ORLA file.
  EXPECT_EQ(create(r, 1, dir.file("text"), 10), err::kCreateFailed);
  EXPECT_EQ(create(r, 1, dir.file("other.db"), 10), err::kCreateFailed);
  // Reading the text back shows that the refused create did not touch the file.
  std::ifstream in(dir.file("text"));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "just some text that is not a database at all");
}

TEST_F(BadFileTest, DamagedHeaderOrEntries) {
  // In order: no header row, two header rows, a key length above 110, an unknown flag and a
  // missing entry table.
  const char* damage[] = {
      "DELETE FROM orla_header",
      "INSERT INTO orla_header VALUES(10, 'U', x'')",
      "UPDATE orla_header SET key_length = 111",
      "UPDATE orla_header SET dup_flag = 'X'",
      "DROP TABLE orla_entries",
  };
  for (const char* statement : damage) {
    // Creates "f" anew over the file damaged in the round before, so create must still accept it.
    // Channel 1 is free again because the failed open bound nothing.
    fileWith({"A"});
    call(r, fn::kClose, 1);
    sql("f", statement);
    EXPECT_EQ(open(r, 1, dir.file("f")), err::kCorruptHeader) << statement;
  }
  // An entry that is not a key of the file's length is a read error.
  fileWith({"A", "C"});
  call(r, fn::kClose, 1);
  // Adds the two-byte key "BB" to a file of key length 4, which the service itself would have
  // filled to four. It sorts between A and C.
  sql("f", "INSERT INTO orla_entries VALUES(x'4242', 1)");
  ASSERT_EQ(open(r, 1, dir.file("f")), 0);
  // The first entry after A is the bad one, so this search meets it. The exact lookup of C below
  // does not, and still succeeds.
  EXPECT_EQ(call(r, fn::kFindAfter, 1, "A"), err::kReadError);
  EXPECT_EQ(call(r, fn::kFindKey, 1, "C"), 0);
}

TEST_F(BadFileTest, TruncatedFilesNeverCrash) {
  fileWith({}, 'U', 20);
  // 7919 shares no factor with 100000, so the 3000 numbers are all different and no add meets a
  // duplicate. The keys also arrive out of order: K0, K7919, K15838.
  for (int i = 0; i < 3000; ++i)
    ASSERT_EQ(call(r, fn::kAdd, 1, "K" + std::to_string(i * 7919 % 100000), 1), 0);
  call(r, fn::kClose, 1);
  const auto size = std::filesystem::file_size(dir.file("f"));
  // Cuts range from a single missing byte down to the first 100 bytes, the length of SQLite's file
  // header.
  for (auto cut : {size / 2, size / 3, size - 1, size - 4096, uintmax_t{4096}, uintmax_t{100}}) {
    // Starts from the whole file each time, so the cuts do not add up.
    std::filesystem::copy_file(dir.file("f"), dir.file("t"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(dir.file("t"), cut);
    // Damage may show at once or later. An open that fails must give one of three codes; one that
    // succeeds is followed by a full scan and an add.
    const int16_t e = open(r, 1, dir.file("t"));
    if (e != 0) {
      EXPECT_TRUE(e == err::kNotOrlaFile || e == err::kCorruptHeader || e == err::kOpenReadError)
          << cut << " " << e;
      continue;
    }
    int16_t s = 0;
    // The loop needs no body: it steps through the entries until a call fails, and s keeps that
    // last code for the check below.
    for (int16_t f = fn::kFirst; (s = call(r, f, 1)) == 0; f = fn::kNext) {
    }
    EXPECT_TRUE(s == err::kNotFound || s == err::kReadError) << cut << " " << s;
    // No stored key begins with Z, so a duplicate is ruled out, and the add must either succeed or
    // report a write error.
    const int16_t a = call(r, fn::kAdd, 1, "ZZZZ", 1);
    EXPECT_TRUE(a == 0 || a == err::kWriteError) << cut << " " << a;
    // Frees channel 1, or the next open would answer "in use".
    call(r, fn::kClose, 1);
  }
}

TEST_F(ServiceTest, AFileLockedByAnotherWriterGivesTwentySeven) {
  fileWith({"A"});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file("f").c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything, and holds it
  // until the COMMIT.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(call(r, fn::kAdd, 1, "B", 1), err::kLocked);
  EXPECT_EQ(call(r, fn::kDelete, 1, "A"), err::kLocked);
  EXPECT_EQ(call(r, fn::kFindKey, 1, "A"), 0);  // readers are not held up
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The same add that was refused now succeeds, so a lock error leaves the channel usable and the
  // caller can simply try again.
  EXPECT_EQ(call(r, fn::kAdd, 1, "B", 1), 0);
}

}  // namespace
}  // namespace zelmir::orla
