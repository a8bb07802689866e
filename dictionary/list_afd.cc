/*
 * Lets the user pick a field by walking the "C" keys of a system file in a boxed window. A key
 * holds all that its line shows: the tag byte, the field name at 1, the file at 11 and the
 * description at 21. PagedWindow fetches keys and moves the cursor, while the loop here draws the
 * texts and reads the keyboard. Field and file are written on Return only.
 */
#include "dictionary/list_afd.h"

#include <algorithm>

#include "console/console.h"
#include "console/drawbox.h"
#include "console/kbread.h"
#include "console/list_db.h"
#include "console/listfile.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "dictionary/list_paged.h"

namespace zelmir::dictionary {

namespace {

std::string part(const std::string& key, size_t from, size_t width) {
  // The size test keeps substr from throwing on a key that ends before from.
  std::string text = key.size() > from ? key.substr(from, width) : "";
  return text.substr(0, text.find('\0'));
}

std::string zeroFilled(const std::string& text, size_t width) {
  std::string out = text.substr(0, width);
  out.resize(width, '\0');
  return out;
}

}  // namespace

std::string fieldListText(const std::string& key) {
  return console::blankFilled(part(key, 1, 10), 12) + console::blankFilled(part(key, 11, 10), 12) +
         part(key, 21, 25);
}

void LISTAFD(int top, int left, int bottom, int right, std::string& field, std::string& file,
             int channel, const console::KeyTable& keys) {
  using namespace console;
  PagedListSource source;
  source.prefix = "C";
  source.nameEnd = 21;  // "C", the field name and the file name
  source.name = [](const std::string& key) { return part(key, 1, 10); };
  source.text = fieldListText;
  const int height = std::max(1, bottom - top - 1);
  PagedWindow window(source, channel, height);
  // Padding the field puts the file at byte 11: F3 gives "C", "F3", eight zeros, then the file.
  // Starting before anything is drawn leaves the screen untouched when there is nothing to list.
  if (!window.start("C" + zeroFilled(field, 10) + file)) return;

  const ScreenImage saved = theConsole().screen().save();
  normalColours();
  clearWindow(top, left, bottom, right);
  setDoubleLineBox();
  DRAWBOX(top, left, bottom, right);
  showListHelp();
  // Edges 25 and 79 give 52 columns, 26 to 77; column 78 stays blank before the border.
  const int width = right - left - 2;
  auto show = [&](int line) {
    const auto& texts = window.texts();
    const std::string text = line < static_cast<int>(texts.size()) ? " " + texts[line] : "";
    PRT(top + 1 + line, left + 1, blankFilled(text.substr(0, width), width));
  };
  for (bool done = false; !done;) {
    for (int line = 0; line < height; ++line) show(line);
    reverseColours();
    show(window.line());
    normalColours();
    switch (classifyListKey(KBREAD(kListClockRow, kListClockCol), keys)) {
      case ListKey::kEsc: done = true; break;
      case ListKey::kReturn: {
        // No move empties a window that has started, so the cursor line has a key.
        const std::string& key = window.keys()[window.line()];
        field = part(key, 1, 10);
        file = part(key, 11, 10);
        done = true;
        break;
      }
      case ListKey::kUp: window.up(); break;
      case ListKey::kDown: window.down(); break;
      case ListKey::kHome: window.home(); break;
      case ListKey::kEnd: window.end(); break;
      case ListKey::kPgUp: window.pageUp(); break;
      case ListKey::kPgDn: window.pageDown(); break;
      case ListKey::kCharacter:
      case ListKey::kOther: break;
    }
  }
  theConsole().screen().restore(saved);
}

}  // namespace zelmir::dictionary
