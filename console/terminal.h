// The terminal a program talks to: it presents the video buffer, reads keys,
// rings the bell and keeps the program's one clock. Two backends implement
// it: the real terminal (ncurses) and the headless one (key script, screen
// dump, virtual clock). The rest of the toolkit sees only this interface.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/key.h"
#include "console/video_buffer.h"

namespace zelmir::console {

enum class ReadStatus {
  kKey,        // a key was read into the out-parameter
  kTimeout,    // no key within the timeout
  kScriptEnd,  // headless: the key script ran out (the program ends with status 3)
  kTerminate,  // SIGTERM or SIGHUP arrived: the program closes everything and ends
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Sends the cells that changed since the last present, and the cursor.
  virtual void present(const VideoBuffer& screen) = 0;
  // Waits at most timeoutMs milliseconds (negative: without limit) for a key.
  // On kKey, key holds it; otherwise key is unchanged.
  virtual ReadStatus readKey(Key& key, int timeoutMs) = 0;
  virtual bool keyWaiting() = 0;
  virtual void bell() = 0;
  // Hand the terminal to a child program and take it back afterwards.
  // notice (code page 437; empty: none) is a line the child's user should
  // see: a real terminal writes it after the program's screen has given way
  // to the terminal's own, where the child runs.
  virtual void suspend(std::string_view notice) = 0;
  virtual void resume() = 0;
  // False on a terminal without colours (the adapter then counts as monochrome).
  virtual bool hasColour() const = 0;

  // The program's clock: seconds since midnight (fractions allowed) and the
  // calendar date. Real time on a terminal; a virtual clock headless.
  virtual double secondsSinceMidnight() = 0;
  // Waits whole seconds (timed messages, the 4-second rule, DELAY).
  // Headless: records the screen as the wait begins and advances the clock.
  virtual void waitSeconds(const VideoBuffer& screen, int seconds) = 0;
};

}  // namespace zelmir::console
