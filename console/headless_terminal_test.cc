#include "console/headless_terminal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/key_script.h"
#include "console/terminate_signal.h"

namespace zelmir::console {
namespace {

// A headless terminal over a script, with its own screen and in-memory dump.
struct ScriptRun {
  explicit ScriptRun(const std::string& script) {
    KeyScript items;
    std::string error;
    EXPECT_TRUE(parseKeyScript(script, items, error)) << error;
    terminal = std::make_unique<HeadlessTerminal>(items, screen, HeadlessTerminal::Options{});
  }
  void write(int row, const std::string& text, uint8_t attr = 0x07) {
    for (size_t i = 0; i < text.size(); ++i)
      screen.put(row, static_cast<int>(i) + 1, static_cast<uint8_t>(text[i]), attr);
  }
  ReadStatus read(Key& key, int timeout = -1) { return terminal->readKey(key, timeout); }
  size_t count(const std::string& what) const {
    size_t n = 0;
    for (size_t at = dump().find(what); at != std::string::npos; at = dump().find(what, at + 1)) ++n;
    return n;
  }
  const std::string& dump() const { return terminal->dumpText(); }

  VideoBuffer screen;
  std::unique_ptr<HeadlessTerminal> terminal;
};

TEST(HeadlessTerminal, KeysInOrderThenScriptEndWithLastSnap) {
  ScriptRun run("\"ab\" <Enter> <F1>");
  Key key;
  std::vector<Key> keys;
  while (run.read(key) == ReadStatus::kKey) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<Key>{Key::plain('a'), Key::plain('b'), Key::plain(13),
                                    Key::extended(59)}));
  EXPECT_EQ(run.count("--- snap 1 ---"), 1u);
  // Reading again after the end gives the end again, without another snap.
  EXPECT_EQ(run.read(key), ReadStatus::kScriptEnd);
  EXPECT_EQ(run.count("--- snap"), 1u);
}

TEST(HeadlessTerminal, SnapIsTakenWhenTheProgramNextWaitsForAKey) {
  ScriptRun run("\"x\" <snap> \"y\"");
  Key key;
  run.write(1, "before");
  ASSERT_EQ(run.read(key), ReadStatus::kKey);  // x
  run.write(1, "after ");                      // drawn after x, before the next read
  ASSERT_EQ(run.read(key), ReadStatus::kKey);  // the snap, then y
  EXPECT_EQ(key, Key::plain('y'));
  EXPECT_NE(run.dump().find("--- snap 1 ---\nafter "), std::string::npos) << run.dump();
  EXPECT_EQ(run.dump().find("before"), std::string::npos);
}

TEST(HeadlessTerminal, VirtualClockMovesOnlyByWaits) {
  ScriptRun run("<wait 3> \"k\" <wait 90000>");
  EXPECT_DOUBLE_EQ(run.terminal->secondsSinceMidnight(), 12 * 3600);
  Key key;
  // A read with a one-second timeout lets one second of the wait pass.
  EXPECT_EQ(run.read(key, 1000), ReadStatus::kTimeout);
  EXPECT_DOUBLE_EQ(run.terminal->secondsSinceMidnight(), 12 * 3600 + 1);
  EXPECT_EQ(run.read(key, 0), ReadStatus::kTimeout);  // timeout 0: no time passes
  EXPECT_DOUBLE_EQ(run.terminal->secondsSinceMidnight(), 12 * 3600 + 1);
  EXPECT_EQ(run.read(key, 5000), ReadStatus::kKey);  // the rest of the wait, then the key
  EXPECT_DOUBLE_EQ(run.terminal->secondsSinceMidnight(), 12 * 3600 + 3);
  run.terminal->waitSeconds(run.screen, 4);
  EXPECT_DOUBLE_EQ(run.terminal->secondsSinceMidnight(), 12 * 3600 + 7);
  // A wait beyond midnight wraps the clock.
  EXPECT_EQ(run.read(key), ReadStatus::kScriptEnd);
  EXPECT_DOUBLE_EQ(run.terminal->secondsSinceMidnight(), 12 * 3600 + 7 + 90000 - 86400);
}

TEST(HeadlessTerminal, EveryWaitRecordsTheScreenAsItBegins) {
  ScriptRun run("");
  run.write(1, "Message one");
  run.terminal->waitSeconds(run.screen, 4);
  run.write(1, "Message two");
  run.terminal->waitSeconds(run.screen, 2);
  EXPECT_NE(run.dump().find("--- wait 1 ---\nMessage one"), std::string::npos);
  EXPECT_NE(run.dump().find("--- wait 2 ---\nMessage two"), std::string::npos);
  EXPECT_NE(run.dump().find("time 12:00:00 wait 4\n"), std::string::npos);
  EXPECT_NE(run.dump().find("time 12:00:04 wait 2\n"), std::string::npos);
}

TEST(HeadlessTerminal, TerminateRequestWinsOverTheScript) {
  ScriptRun run("\"a\"");
  setTerminateRequest(15);
  Key key;
  EXPECT_EQ(run.read(key), ReadStatus::kTerminate);
  setTerminateRequest(0);
  EXPECT_EQ(run.read(key), ReadStatus::kKey);
}

TEST(HeadlessTerminal, RemainingScriptParsesBackToTheUnreadRest) {
  ScriptRun run("\"a\" <wait 10> <snap> \"\\\"\" <Code 179> <Alt-X> <Scan 200> <Ctrl-A>");
  Key key;
  run.read(key);                                         // a
  EXPECT_EQ(run.read(key, 4000), ReadStatus::kTimeout);  // all but the last 2 of the 10 seconds
  EXPECT_EQ(run.terminal->waitLeftMs(), 2000);
  KeyScript rest, expected;
  std::string error;
  ASSERT_TRUE(parseKeyScript(run.terminal->remainingScript(), rest, error)) << error;
  ASSERT_TRUE(parseKeyScript("<wait 2> <snap> \"\\\"\" <Code 179> <Alt-X> <Scan 200> <Ctrl-A>",
                             expected, error));
  EXPECT_EQ(rest, expected);
}

TEST(HeadlessTerminal, KeyWaitingNeverLetsAFlushEatTheScript) {
  ScriptRun run("\"abc\"");
  EXPECT_FALSE(run.terminal->keyWaiting());
}

TEST(HeadlessTerminal, OnlyAKeyTypedAheadIsWaiting) {
  ScriptRun run("\"a\" <snap> <ahead> <Tab> <wait 2> <ahead> \"b\"");
  Key key;
  EXPECT_FALSE(run.terminal->keyWaiting());  // a is typed when asked
  ASSERT_EQ(run.read(key), ReadStatus::kKey);
  EXPECT_TRUE(run.terminal->keyWaiting());   // the snap does not hide the Tab
  ASSERT_EQ(run.read(key, 0), ReadStatus::kKey);
  EXPECT_EQ(key, Key::plain(9));
  EXPECT_FALSE(run.terminal->keyWaiting());  // b comes only after the wait
}

// A program with a clock on the screen wakes every second; however long the
// wait, it wakes only a few times, and the clock ends where the wait ends.
TEST(HeadlessTerminal, ALongWaitTakesAFewWakesOfAProgramWithAClock) {
  for (const int64_t seconds : {int64_t{1}, int64_t{3}, int64_t{99999999}}) {
    SCOPED_TRACE(seconds);
    ScriptRun run("<wait " + std::to_string(seconds) + "> \"k\"");
    Key key;
    int wakes = 0;
    for (;;) {
      const double now = run.terminal->secondsSinceMidnight();
      const int timeout = static_cast<int>((std::floor(now) + 1 - now) * 1000) + 1;
      if (run.read(key, timeout) != ReadStatus::kTimeout || ++wakes > 100) break;
    }
    EXPECT_EQ(key, Key::plain('k'));
    EXPECT_LE(wakes, 4);
    EXPECT_EQ(run.terminal->clockMs(), kHeadlessStartMs + seconds * 1000);
  }
}

// A terminal that starts from a reader at a position, as after a hand-over,
// goes on with the wait under way and the items after it.
TEST(HeadlessTerminal, StartsWhereTheScriptWasHandedOver) {
  const std::string text = "\"ab\" <wait 10> \"cd\"";
  VideoBuffer screen;
  HeadlessTerminal first(KeyScriptReader(text, {}), screen, HeadlessTerminal::Options{});
  Key key;
  ASSERT_EQ(first.readKey(key, -1), ReadStatus::kKey);    // a
  ASSERT_EQ(first.readKey(key, -1), ReadStatus::kKey);    // b
  ASSERT_EQ(first.readKey(key, 4000), ReadStatus::kTimeout);
  HeadlessTerminal::Options options;
  options.clockMs = first.clockMs();
  options.waitLeftMs = first.waitLeftMs();
  HeadlessTerminal second(KeyScriptReader(text, first.scriptPosition()), screen, options);
  ASSERT_EQ(second.readKey(key, -1), ReadStatus::kKey);
  EXPECT_EQ(key, Key::plain('c'));
  EXPECT_EQ(second.clockMs(), kHeadlessStartMs + 10000);
}

}  // namespace
}  // namespace zelmir::console
