#include "console/ncurses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#undef bell  // term.h names capabilities as macros; this one clashes
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "console/terminate_signal.h"

namespace zelmir::console {

namespace {

volatile std::sig_atomic_t gResized = 0;
extern "C" void onWindowChange(int) { gResized = 1; }

// PC colour numbers to curses colours (blue 1 and red 4 swap, cyan 3 and
// brown 6 swap).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ncursesw needs a UTF-8 locale to show box glyphs; take one when the
// environment gives none.
void chooseLocale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

}  // namespace

NcursesTerminal::NcursesTerminal(const VideoBuffer& live) : live_(live) {}

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(const VideoBuffer& live,
                                                       std::string& error) {
  chooseLocale();
  set_escdelay(escDelayMs());
  // newterm instead of initscr: initscr ends the process when TERM is unusable.
  const char* term = std::getenv("TERM");
  const std::string type = term && *term ? std::string("\"") + term + "\"" : "(none: TERM is not set)";
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (!screen) {
    error = "cannot use terminal type " + type + ": it is unknown here; set TERM to your terminal's type";
    return nullptr;
  }
  set_term(screen);
  // Every screen is drawn at given places: a terminal that cannot put the
  // cursor where it is told would show nothing usable.
  const char* move = tigetstr(const_cast<char*>("cup"));
  if (move == nullptr || move == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(screen);
    error = "terminal type " + type + " cannot move the cursor; set TERM to your terminal's type";
    return nullptr;
  }
  std::unique_ptr<NcursesTerminal> terminal(new NcursesTerminal(live));
  terminal->setUp();
  return terminal;
}

void NcursesTerminal::setUp() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  colours_ = Colours::kNone;
  if (has_colors() && start_color() == OK) {
    colours_ = (COLORS >= 16 && COLOR_PAIRS >= 129) ? Colours::k16 : Colours::k8;
    if (colours_ == Colours::k16) {
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg)
          init_pair(static_cast<short>(bg * 16 + fg + 1),
                    static_cast<short>(kCursesColour[fg & 7] + (fg & 8)), kCursesColour[bg]);
    } else {
      // Pair 0 is white on black, so the pair of (fg, bg) is bg * 8 + 7 - fg.
      for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 8; ++fg)
          if (int pair = bg * 8 + 7 - fg; pair > 0 && pair < COLOR_PAIRS)
            init_pair(static_cast<short>(pair), kCursesColour[fg], kCursesColour[bg]);
    }
  }
  struct sigaction action {};
  action.sa_handler = onWindowChange;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  cursorState_ = -1;
  cursorShapeSent_ = -1;
  invalidate();
}

NcursesTerminal::~NcursesTerminal() {
  if (suspended_) return;
  if (const char* reset = tigetstr(const_cast<char*>("Se")); reset && reset != (char*)-1)
    putp(reset);
  curs_set(1);
  endwin();
  if (!leftTooSmall_.empty())
    std::fprintf(stderr, "Ended while waiting for a terminal of 80 x 25 (this one is %s).\n",
                 leftTooSmall_.c_str());
}

int NcursesTerminal::attributeFor(uint8_t attr) const {
  const int fg = attr & 15;
  const int bg = (attr >> 4) & 7;
  switch (colours_) {
    case Colours::k16: return COLOR_PAIR(bg * 16 + fg + 1);
    case Colours::k8: {
      int pair = bg * 8 + 7 - (fg & 7);
      return (pair < COLOR_PAIRS ? COLOR_PAIR(pair) : 0) | ((fg & 8) ? A_BOLD : 0);
    }
    case Colours::kNone:
    default:
      return (bg > (fg & 7) ? A_REVERSE : 0) | ((fg & 8) ? A_BOLD : 0);
  }
}

bool NcursesTerminal::tooSmall() const { return LINES < kRows || COLS < kCols; }

void NcursesTerminal::showSizeNotice() {
  erase();
  std::string notice = "This program needs a terminal of 80 x 25; this one is " +
                       std::to_string(COLS) + " x " + std::to_string(LINES) +
                       ". Please enlarge it, or press ESC or Ctrl-C to end the program.";
  attrset(A_NORMAL);
  // Broken between words over as many lines as it needs, so that a narrow
  // terminal shows all of it.
  const size_t width = COLS > 0 ? static_cast<size_t>(COLS) : 0;
  size_t start = 0;
  for (int row = 0; width > 0 && row < LINES && start < notice.size(); ++row) {
    size_t end = notice.size();
    if (end - start > width) {
      end = notice.rfind(' ', start + width);
      if (end == std::string::npos || end <= start) end = start + width;
    }
    mvaddnstr(row, 0, notice.c_str() + start, static_cast<int>(end - start));
    start = end;
    while (start < notice.size() && notice[start] == ' ') ++start;
  }
  curs_set(0);
  cursorState_ = 0;
  refresh();
  invalidate();
}

void NcursesTerminal::handleResize() {
  gResized = 0;
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  clearok(curscr, TRUE);
  erase();
  invalidate();
}

void NcursesTerminal::present(const VideoBuffer& screen) {
  if (suspended_) return;
  if (gResized) handleResize();
  if (tooSmall()) {
    showSizeNotice();
    return;
  }
  int lastAttr = -1;
  int atRow = -1, atCol = -1;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = screen.at(r, c);
      Cell& shown = shadow_[(r - 1) * kCols + (c - 1)];
      if (shadowValid_ && shown == cell) continue;
      if (atRow != r || atCol != c) move(r - 1, c - 1);
      int attr = attributeFor(cell.attr);
      if (attr != lastAttr) {
        attrset(attr);
        lastAttr = attr;
      }
      wchar_t glyph[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), 0};
      cchar_t cc;
      setcchar(&cc, glyph, static_cast<attr_t>(attr) & ~A_COLOR,
               static_cast<short>(PAIR_NUMBER(attr)), nullptr);
      add_wch(&cc);  // at the last cell this reports an error, but the cell is written
      shown = cell;
      atRow = r;
      atCol = c + 1;
    }
  }
  shadowValid_ = true;
  applyCursor(screen);
}

void NcursesTerminal::applyCursor(const VideoBuffer& screen) {
  const CursorShape shape = screen.cursorShape();
  const int state = shape == CursorShape::Hidden ? 0 : shape == CursorShape::Underline ? 1 : 2;
  move(screen.cursorRow() - 1, screen.cursorCol() - 1);
  if (state != cursorState_) {
    curs_set(state);
    cursorState_ = state;
  }
  refresh();
  // Where the terminal can set the cursor style (DECSCUSR), underline and
  // block are shown as such; curs_set alone often cannot tell them apart.
  if (state != 0 && state != cursorShapeSent_) {
    const char* style = tigetstr(const_cast<char*>("Ss"));
    if (style && style != (char*)-1) {
      putp(tiparm(style, state == 1 ? 4 : 2));
      std::fflush(stdout);
    }
    cursorShapeSent_ = state;
  }
}

bool NcursesTerminal::readEvent(Key& key, int timeoutMs) {
  wint_t ch;
  timeout(timeoutMs);
  int rc = get_wch(&ch);
  if (rc == ERR) return false;
  if (rc == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      gResized = 1;
      return false;
    }
    const char* name = keyname(static_cast<int>(ch));
    auto decoded = keyFromCurses(static_cast<int>(ch), name ? name : "");
    if (!decoded) return false;
    key = *decoded;
    return true;
  }
  if (ch != 27) {
    auto decoded = keyFromChar(static_cast<char32_t>(ch));
    if (!decoded) return false;
    key = *decoded;
    return true;
  }
  // Esc: ncurses has waited the Esc delay for a sequence it knows. Whatever
  // is already here belongs to the Esc (Alt, or a sequence ncurses did not know).
  wint_t next;
  timeout(0);
  rc = get_wch(&next);
  if (rc == ERR) {
    key = Key::plain(27);
    return true;
  }
  if (rc == KEY_CODE_YES) {
    const char* name = keyname(static_cast<int>(next));
    auto decoded = keyFromCurses(static_cast<int>(next), name ? name : "");
    if (!decoded) return false;
    key = altKey(*decoded);
    return true;
  }
  if (next == '[' || next == 'O') {
    std::string seq(1, static_cast<char>(next));
    wint_t b;
    while (seq.size() < 16 && get_wch(&b) == OK) {
      seq += static_cast<char>(b);
      if (b >= 0x40 && b <= 0x7E && !(seq.size() == 2 && seq[0] == '[' && b == '[')) break;
    }
    if (seq.size() == 1) {
      key = altKey(Key::plain(static_cast<uint8_t>(next)));
      return true;
    }
    auto decoded = keyFromSequence(seq);
    if (!decoded) return false;
    key = *decoded;
    return true;
  }
  auto decoded = keyFromChar(static_cast<char32_t>(next));
  if (!decoded) return false;
  key = altKey(*decoded);
  return true;
}

ReadStatus NcursesTerminal::readKey(Key& key, int timeoutMs) {
  const int64_t deadline = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  present(live_);
  for (;;) {
    if (terminateRequested()) return ReadStatus::kTerminate;
    if (gResized) {
      handleResize();
      present(live_);
    }
    int slice = 100;  // short enough to notice signals and resizes at once
    if (deadline >= 0) {
      int64_t left = deadline - nowMs();
      if (left <= 0) return ReadStatus::kTimeout;
      if (left < slice) slice = static_cast<int>(left);
    }
    Key k;
    if (readEvent(k, slice)) {
      if (tooSmall()) {
        // ESC or Ctrl-C leave a program that waits for a larger terminal:
        // it ends as on SIGTERM, closing everything; other keys typed blind
        // are dropped.
        if (!k.isExtended() && (k.code == 27 || k.code == 3)) {
          leftTooSmall_ = std::to_string(COLS) + " x " + std::to_string(LINES);
          setTerminateRequest(SIGINT);
          return ReadStatus::kTerminate;
        }
        continue;
      }
      key = k;
      return ReadStatus::kKey;
    }
  }
}

bool NcursesTerminal::keyWaiting() {
  if (suspended_) return false;
  timeout(0);
  wint_t ch;
  int rc = get_wch(&ch);
  if (rc == ERR) return false;
  // Put it back whole, a character or a key code alike.
  if (rc == KEY_CODE_YES) ungetch(static_cast<int>(ch));
  else unget_wch(static_cast<wchar_t>(ch));
  return true;
}

void NcursesTerminal::bell() { beep(); }

void NcursesTerminal::suspend(std::string_view notice) {
  if (suspended_) return;
  def_prog_mode();
  curs_set(1);
  endwin();
  suspended_ = true;
  // endwin leaves the terminal's alternate screen, so what the program
  // drew last is gone; the notice is written again where the child runs.
  if (!notice.empty()) {
    const std::string text = cp437ToUtf8(notice) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void NcursesTerminal::resume() {
  if (!suspended_) return;
  suspended_ = false;
  reset_prog_mode();
  clearok(curscr, TRUE);
  cursorState_ = -1;
  cursorShapeSent_ = -1;
  invalidate();
  present(live_);
}

double NcursesTerminal::secondsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

void NcursesTerminal::waitSeconds(const VideoBuffer& screen, int seconds) {
  present(screen);
  const int64_t end = nowMs() + int64_t{seconds < 0 ? 0 : seconds} * 1000;
  while (!terminateRequested()) {
    int64_t left = end - nowMs();
    if (left <= 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(left < 100 ? left : 100));
    if (gResized) {
      handleResize();
      present(screen);
    }
  }
}

}  // namespace zelmir::console
