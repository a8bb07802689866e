// The screens' own text: one procedure per screen of the program that
// clears the screen and writes the layout's rows (rows 1 to 23 of its .SD
// at screen rows 0 to 22). The field delimiters that mark a list area are
// written as blanks. A screen whose layout is missing only clears.
#include "builder/build_numbers.h"
#include "builder/steps.h"
#include "builder/xbase_text.h"
#include "cforge/text_helpers.h"
#include "console/file_names.h"
#include "dictionary/screen_layout.h"

namespace zelmir::builder {

void writeScreenTexts(BuildContext& c) {
  StepWriter w(c, kScreenTextsFirst);
  for (int n = 1; n <= c.request.screenCount(); ++n) {
    const std::string& name = c.request.screens[n - 1].name;
    w.procedureHeader("PROCEDURE " + c.prefixed("scr_" + std::to_string(n)) +
                      cforge::commented("", "Text of screen " + name));
    w->write("SET COLOR TO &c_screen");
    w->write("CLEAR");
    dictionary::ScreenLayout layout;
    const std::string path = console::resolveFileName(c.settings.dataDirectory + name + ".SD");
    if (dictionary::readScreenLayout(path, layout) == dictionary::LayoutReadStatus::kOk) {
      for (int row = 0; row < dictionary::kLayoutRows; ++row) {
        std::string text = layout.rowText[row];
        for (char& ch : text)
          if (ch == c.settings.fieldDelimiter || static_cast<unsigned char>(ch) < 32) ch = ' ';
        text = cforge::trimRight(text);
        if (text.empty()) continue;
        w->write("@ " + std::to_string(row) + ", " + cforge::columnExpression(c.clipper(), 0.0) + " SAY " +
                 quotedText(text));
      }
    }
    w.procedureEnd();
  }
}

}  // namespace zelmir::builder
