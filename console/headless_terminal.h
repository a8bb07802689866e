// The terminal of a headless run: keys come from a key script, screens go to
// a dump file, and the clock is virtual. The clock starts at 12:00:00 and
// moves only by the program's waits and the script's <wait N>, so no test
// ever sleeps.
//
// Screens are read from the live video buffer (what the program has drawn,
// presented or not, as the PC's video memory showed it at once):
// - a <snap> is taken when the program next waits for a key;
// - every waitSeconds() records the screen as the wait begins;
// - when the script runs out while the program waits for a key, a last snap
//   is taken and readKey returns kScriptEnd (the program then ends with
//   status 3).
//
// A <wait N> passes while the program waits for a key: a read with a timeout
// lets the clock run up to the timeout and returns kTimeout (so an on-screen
// clock ticks), a read without one lets the whole wait pass. A wait longer
// than two seconds is passed over at the first such read up to its last two
// seconds, so that its length costs no time (the clock on the screen shows
// the time as it then stands). Time passes in no other way; a read with
// timeout 0 never advances the clock.
//
// The scripted user types only when asked: keyWaiting() is false, so that
// discarding pending keys (after a message) never eats the script, except
// for a key the script marks <ahead>: that one is waiting already.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/key_script.h"
#include "console/terminal.h"

namespace zelmir::console {

constexpr int64_t kHeadlessStartMs = 12 * 3600 * 1000;  // 12:00:00

class HeadlessTerminal : public Terminal {
 public:
  struct Options {
    std::string dumpPath;     // empty: the dump is kept in memory (dumpText) ...
    bool discardDump = false;  // ... unless it is not wanted at all
    bool appendDump = false;  // continue a dump begun by an earlier program
    int firstScreen = 1;      // number of the first screen written
    int64_t clockMs = kHeadlessStartMs;
    int64_t waitLeftMs = -1;  // what is left of a <wait> under way at the script's start
  };

  // REQUIRES: live outlives the terminal.
  HeadlessTerminal(KeyScript script, const VideoBuffer& live, Options options);
  HeadlessTerminal(KeyScriptReader script, const VideoBuffer& live, Options options);
  ~HeadlessTerminal() override;

  // False when the dump file could not be opened; error() says why.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void present(const VideoBuffer& screen) override;
  ReadStatus readKey(Key& key, int timeoutMs) override;
  bool keyWaiting() override;
  void bell() override { ++bells_; }
  void suspend(std::string_view notice) override;
  void resume() override {}
  bool hasColour() const override { return true; }
  double secondsSinceMidnight() override;
  void waitSeconds(const VideoBuffer& screen, int seconds) override;

  // For the hand-over to another program and for tests: where the script is
  // (a <wait> under way stays the next item, with waitLeftMs() of it left).
  ScriptPosition scriptPosition() { return script_.position(); }
  int64_t waitLeftMs() const { return waitLeftMs_; }
  std::string remainingScript();
  int64_t clockMs() const { return clockMs_; }
  int nextScreenNumber() const { return nextScreen_; }
  int bells() const { return bells_; }
  const std::string& dumpText() const { return memoryDump_; }

 private:
  void writeScreen(const VideoBuffer& screen, int64_t waitSeconds);

  KeyScriptReader script_;
  int64_t waitLeftMs_ = -1;  // rest of the next item, a <wait>; -1 when not begun
  const VideoBuffer& live_;
  std::FILE* dump_ = nullptr;
  std::string memoryDump_;
  std::string error_;
  int nextScreen_;
  int64_t clockMs_;
  int bells_ = 0;
  bool ended_ = false;
  bool discard_ = false;
};

}  // namespace zelmir::console
