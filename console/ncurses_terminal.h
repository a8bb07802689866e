// The real terminal, through ncursesw. It owns the terminal from open()
// until it is destroyed (or suspended around a child program).
//
// Colours: an attribute is background x 16 + foreground. With 16 colours
// and enough colour pairs the 16 foregrounds and 8 backgrounds each get a
// pair; with 8 colours the bright foregrounds show as bold; without colours
// an attribute whose background is lighter than its foreground shows in
// reverse video and a bright one in bold.
//
// present() compares with a shadow of what the terminal shows and sends
// only the cells that changed, moving and changing attributes only where
// needed. readKey() presents the live buffer first, so that what the program
// drew is on the terminal while it waits, as it was on the PC.
//
// A terminal smaller than 80 x 25 shows a notice (broken between words to
// fit) instead of the screen until it is made large enough; keys typed
// meanwhile are dropped, but ESC and Ctrl-C end the program cleanly (as
// SIGTERM does), and a line on stderr says why it ended.
// SIGWINCH only sets a flag; the key loop redraws.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "console/terminal.h"

namespace zelmir::console {

class NcursesTerminal : public Terminal {
 public:
  // Starts ncurses on the terminal of standard input and output. Returns
  // nothing, with error set, when the terminal cannot be used.
  // REQUIRES: live outlives the terminal; only one instance at a time.
  static std::unique_ptr<NcursesTerminal> open(const VideoBuffer& live, std::string& error);
  ~NcursesTerminal() override;

  void present(const VideoBuffer& screen) override;
  ReadStatus readKey(Key& key, int timeoutMs) override;
  bool keyWaiting() override;
  void bell() override;
  void suspend(std::string_view notice) override;
  void resume() override;
  bool hasColour() const override { return colours_ != Colours::kNone; }
  double secondsSinceMidnight() override;
  void waitSeconds(const VideoBuffer& screen, int seconds) override;

 private:
  enum class Colours { kNone, k8, k16 };
  explicit NcursesTerminal(const VideoBuffer& live);
  void setUp();
  int attributeFor(uint8_t attr) const;
  void applyCursor(const VideoBuffer& screen);
  bool tooSmall() const;
  std::string leftTooSmall_;  // "80 x 24" once ESC or Ctrl-C left the size notice
  void showSizeNotice();
  void handleResize();
  void invalidate() { shadowValid_ = false; }
  // Reads one input event; returns true and a key, or false when the event
  // gave none (or nothing came within timeoutMs).
  bool readEvent(Key& key, int timeoutMs);

  const VideoBuffer& live_;
  std::array<Cell, kRows * kCols> shadow_{};
  bool shadowValid_ = false;
  Colours colours_ = Colours::kNone;
  int cursorState_ = -1;       // the curs_set value last set
  int cursorShapeSent_ = -1;   // the DECSCUSR shape last sent
  bool suspended_ = false;
};

}  // namespace zelmir::console
