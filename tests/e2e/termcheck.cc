// termcheck: a small program on the console platform layer that shows
// whether a terminal works for the suite. It draws boxes in code page 437
// line characters in several colours and lists every key pressed in its
// DOS form (13, 0/72 ...) with its name. Ctrl-Q ends it (status 0); R
// starts it again in place of itself, carrying a headless run over, as the
// main menu does with the programs of the suite.
#include <unistd.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_names.h"
#include "console/screen_dump.h"
#include "console/startup.h"

using namespace zelmir::console;

namespace {

void text(VideoBuffer& screen, int row, int col, const std::string& s, uint8_t attr) {
  for (size_t i = 0; i < s.size(); ++i) screen.put(row, col + static_cast<int>(i), static_cast<uint8_t>(s[i]), attr);
}

// An outline of CP437 line characters: single (┌─┐│└┘) or double (╔═╗║╚╝).
void box(VideoBuffer& screen, int top, int left, int bottom, int right, bool dbl, uint8_t attr) {
  const uint8_t h = dbl ? 205 : 196, v = dbl ? 186 : 179;
  for (int c = left + 1; c < right; ++c) {
    screen.put(top, c, h, attr);
    screen.put(bottom, c, h, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen.put(r, left, v, attr);
    screen.put(r, right, v, attr);
  }
  screen.put(top, left, dbl ? 201 : 218, attr);
  screen.put(top, right, dbl ? 187 : 191, attr);
  screen.put(bottom, left, dbl ? 200 : 192, attr);
  screen.put(bottom, right, dbl ? 188 : 217, attr);
}

std::string runningProgram() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : "";
}

}  // namespace

int main(int argc, char** argv) {
  if (int status = startConsole(argc, argv)) return status;
  Console& console = theConsole();
  VideoBuffer& screen = console.screen();
  screen.fill(' ', 0x07);
  text(screen, 1, 2, "ZELMIR terminal check", 0x0F);
  text(screen, 1, 40, "Ctrl-Q ends, R restarts", 0x07);
  box(screen, 3, 2, 8, 30, false, 0x1E);   // yellow on blue
  text(screen, 5, 5, "single \xB3 yellow on blue", 0x1E);
  box(screen, 3, 34, 8, 60, true, 0x4F);   // white on red
  text(screen, 5, 37, "double \xBA white on red", 0x4F);
  box(screen, 10, 2, 14, 30, false, 0x2A);  // light green on green
  text(screen, 12, 5, "green \xC4\xC5\xC4 box", 0x2A);
  text(screen, 16, 2, " reverse video ", 0x70);
  text(screen, 17, 2, "glyphs: \x01\x02\x03 \xFA \x18\x19\x1A\x1B \xB0\xB1\xB2\xDB \x82\xAB", 0x07);
  text(screen, 10, 34, "Keys:", 0x0F);
  screen.setCursor(25, 1);

  std::vector<std::string> keys;
  for (;;) {
    Key key;
    ReadStatus status = console.terminal().readKey(key, 1000);
    text(screen, 2, 72, clockText(static_cast<int64_t>(console.terminal().secondsSinceMidnight())), 0x07);
    if (status == ReadStatus::kTimeout) continue;
    actOnReadStatus(status);  // the script ran out, or SIGTERM/SIGHUP: ends here
    if (key == Key::plain(17)) endProgram(0);
    if (key == Key::plain('R')) {
      closeEverything();
      replaceProgram(runningProgram(), {});
    }
    std::string name = keyName(key);
    std::string line = dosForm(key);
    line.resize(8, ' ');
    line += name.empty() && key.code >= 32 ? std::string(1, static_cast<char>(key.code)) : name;
    keys.push_back(line);
    if (keys.size() > 13) keys.erase(keys.begin());
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string shown = keys[i];
      shown.resize(40, ' ');
      text(screen, 11 + static_cast<int>(i), 34, shown, 0x07);
    }
    console.present();
  }
}
