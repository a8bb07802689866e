#include "setupa/setupa.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/field_date.h"
#include "console/field_input.h"
#include "console/file_hold.h"
#include "console/form_field.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/program_heading.h"
#include "console/prt.h"
#include "console/video_buffer.h"
#include "console/zmcolor.h"
#include "setupa/configuration_form.h"

namespace zelmir::setupa {

using namespace console;
namespace fs = std::filesystem;

namespace {

constexpr int kLabelCol = 5, kValueCol = 36, kWidthCol = 66;
constexpr QuestionClock kClock{kHeadingClockRow, kHeadingClockCol};
const char* const kFile = "FD01";

enum Row {
  kDataDirectory = 5,
  kDefaultSystem = 6,
  kWorkingDate = 7,
  kTitle = 8,
  kPageGap = 10,
  kPageLength = 11,
  kNormalPrint = 12,
  kCompressedPrint = 13,
  kForeground = 15,
  kBackground = 16,
  kDialect = 18,
};

struct Label {
  int row;
  const char* text;
} const kLabels[] = {
    {kDataDirectory, "Data directory               :"},
    {kDefaultSystem, "Default system               :"},
    {kWorkingDate, "Working date                 :"},
    {kTitle, "Installation title           :"},
    {kPageGap, "Blank lines between pages    :"},
    {kPageLength, "Printed page length (lines)  :"},
    {kNormalPrint, "Normal print set-up text     :"},
    {kCompressedPrint, "Compressed print set-up text :"},
    {kForeground, "Foreground colour (0..15)    :"},
    {kBackground, "Background colour (0..15)    :"},
    {kDialect, "Dialect (C or F)             :"},
};

bool dayFirst() { return keyTable().dateOrder != "A"; }

void drawScreen() {
  drawProgramHeading("SYSTEM CONFIGURATION");
  DRAWBOX(4, 3, 19, 78);
  DRAWBOX(9, 3, 9, 78);
  DRAWBOX(14, 3, 14, 78);
  DRAWBOX(17, 3, 17, 78);
  for (const Label& l : kLabels) PRT(l.row, kLabelCol, l.text);
  PRT(kNormalPrint, kWidthCol - 7, "width");
  PRT(kCompressedPrint, kWidthCol - 7, "width");
}

// The colours as they will look: a sample in the normal, reverse and
// bright attributes the suite derives from them.
void showColourSample(int fore, int back) {
  VideoBuffer& screen = theConsole().screen();
  const struct {
    int row;
    const char* text;
    uint8_t attr;
  } samples[] = {{kForeground, " Normal text  ", normalAttribute(fore, back)},
                 {kBackground, " Reverse text ", reverseAttribute(fore, back)}};
  for (const auto& s : samples) {
    int col = 50;
    for (const char* p = s.text; *p; ++p) screen.put(s.row, col++, static_cast<uint8_t>(*p), s.attr);
  }
  int col = 65;
  for (const char* p = " Bright text "; *p; ++p)
    screen.put(kForeground, col++, static_cast<uint8_t>(*p), brightAttribute(fore, back));
}

void showDialectName(const std::string& letter) {
  PRT(kDialect, 40, letter == "C" ? "Clipper family [CLIPPER]  " : letter == "F" ? "FoxBASE [FOXBASE]         "
                                                                               : "                          ");
}

// The form's values while they are edited.
struct Form {
  Configuration c;
  std::string normalWidth, compressedWidth;
};

std::string whole(long value) { return std::to_string(value); }

void showAll(const Form& f) {
  display(kDataDirectory, kValueCol, field::kText, 40, f.c.dataDirectory);
  display(kDefaultSystem, kValueCol, field::kName, 8, f.c.line2);
  FieldInput date = fieldAt(kWorkingDate, kValueCol, field::kDate, 10, "");
  date.mode = field::kDisplay;
  date.startDay = workingDateDay(f.c.workingDate, dayFirst());
  fieldInput(date);
  display(kTitle, kValueCol, field::kText, 40, f.c.title);
  display(kPageGap, kValueCol, field::kNumber, 4, whole(f.c.pageGap));
  display(kPageLength, kValueCol, field::kNumber, 5, whole(f.c.pageLength));
  display(kNormalPrint, kValueCol, field::kText, 20, f.c.normalPrint.setup);
  display(kNormalPrint, kWidthCol, field::kNumber, 5, whole(f.c.normalPrint.width));
  display(kCompressedPrint, kValueCol, field::kText, 20, f.c.compressedPrint.setup);
  display(kCompressedPrint, kWidthCol, field::kNumber, 5, whole(f.c.compressedPrint.width));
  display(kForeground, kValueCol, field::kNumber, 3, whole(f.c.foreground));
  display(kBackground, kValueCol, field::kNumber, 3, whole(f.c.background));
  showColourSample(f.c.foreground, f.c.background);
  display(kDialect, kValueCol, field::kCode, 1, f.c.dialect);
  showDialectName(f.c.dialect);
}

// How a field of the form ended.
enum class Move { kNext, kBack };

// A field input that repeats with the message until check() accepts.
Move edit(FieldInput f, const std::function<std::string(const FieldResult&)>& check) {
  for (;;) {
    const FieldResult r = fieldInput(f);
    if (r.escape) return Move::kBack;
    const std::string why = check(r);
    if (why.empty()) return Move::kNext;
    showMessages("", why);
    f.start = r.text;
    if (f.type == field::kDate) f.startDay = r.dayNumber;
  }
}

Move editNumber(int row, int col, int width, long& value, long low, long high, const std::string& prompt) {
  return edit(fieldAt(row, col, field::kNumber, width, whole(value), prompt), [&](const FieldResult& r) {
    const std::string why = checkWholeNumber(r.number, low, high);
    if (why.empty()) value = static_cast<long>(r.number);
    return why;
  });
}

Move editSetupText(int row, PrinterSetting& printer, const std::string& prompt) {
  FieldInput in = fieldAt(row, kValueCol, field::kText, 20, printer.setup, prompt);
  in.maxLength = 60;
  return edit(in, [&](const FieldResult& r) {
    const std::string text = r.text.substr(0, r.text.find_last_not_of(' ') + 1);
    const std::string why = checkSetupText(text);
    if (why.empty()) printer.setup = text;
    return why;
  });
}

// The form's fields in order; each edits its value and says where to go.
std::vector<std::function<Move(Form&)>> fields() {
  return {
      [](Form& f) {
        FieldInput in = fieldAt(kDataDirectory, kValueCol, field::kText, 40, f.c.dataDirectory,
                                "The directory of the systems' files (relative to the workspace, or from /)",
                                "It must exist, or it is made when you agree");
        in.maxLength = 255;
        return edit(in, [&](const FieldResult& r) -> std::string {
          std::string directory = r.text;
          bool missing = false;
          if (std::string why = checkDataDirectory(directory, missing); !why.empty()) return why;
          if (missing) {
            const AskResult a = ask(directory + " does not exist: make it", "YYN", true, {}, kClock);
            if (a.answer != 'Y') return "The data directory must exist";
            std::error_code ec;
            fs::create_directories(directory, ec);
            if (ec) return directory + " cannot be made (" + ec.message() + ")";
          }
          f.c.dataDirectory = directory;
          display(kDataDirectory, kValueCol, field::kText, 40, directory);
          return "";
        });
      },
      [](Form& f) {
        return edit(fieldAt(kDefaultSystem, kValueCol, field::kName, 8, f.c.line2,
                            "The system DICTMT and the other programs offer first (or empty)"),
                    [&](const FieldResult& r) {
                      std::string name = r.text.substr(0, r.text.find_last_not_of(' ') + 1);
                      const std::string why = checkSystemName(name);
                      if (why.empty()) f.c.line2 = name;
                      return why;
                    });
      },
      [](Form& f) {
        FieldInput in = fieldAt(kWorkingDate, kValueCol, field::kDate, 10, "",
                                "The working date every screen and printout shows");
        in.startDay = workingDateDay(f.c.workingDate, dayFirst());
        return edit(in, [&](const FieldResult& r) -> std::string {
          if (r.dayNumber == 0) return "The working date is needed";
          f.c.workingDate = dateText(r.dayNumber, dayFirst());
          return "";
        });
      },
      [](Form& f) {
        FieldInput in = fieldAt(kTitle, kValueCol, field::kText, 40, f.c.title,
                                "The installation's title, shown in the menu's heading");
        in.maxLength = 60;
        return edit(in, [&](const FieldResult& r) {
          f.c.title = r.text.substr(0, r.text.find_last_not_of(' ') + 1);
          return std::string();
        });
      },
      [](Form& f) {
        return editNumber(kPageGap, kValueCol, 4, f.c.pageGap, 0, 999, "Blank lines printed between two pages");
      },
      [](Form& f) {
        return editNumber(kPageLength, kValueCol, 5, f.c.pageLength, 1, 9999, "Lines of a printed page");
      },
      [](Form& f) {
        return editSetupText(kNormalPrint, f.c.normalPrint, "Sent to the printer before normal print (or empty)");
      },
      [](Form& f) {
        return editNumber(kNormalPrint, kWidthCol, 5, f.c.normalPrint.width, 1, 9999, "Line width of normal print");
      },
      [](Form& f) {
        return editSetupText(kCompressedPrint, f.c.compressedPrint,
                             "Sent to the printer before compressed print (or empty)");
      },
      [](Form& f) {
        return editNumber(kCompressedPrint, kWidthCol, 5, f.c.compressedPrint.width, 1, 9999,
                          "Line width of compressed print");
      },
      [](Form& f) {
        long fore = f.c.foreground;
        const Move m = editNumber(kForeground, kValueCol, 3, fore, 0, 15, "Foreground colour: 0 black ... 7 white ... 15");
        f.c.foreground = static_cast<int>(fore);
        showColourSample(f.c.foreground, f.c.background);
        return m;
      },
      [](Form& f) {
        for (;;) {
          long back = f.c.background;
          const Move m = editNumber(kBackground, kValueCol, 3, back, 0, 15, "Background colour: 0 black, 1 blue ... 15");
          if (m == Move::kBack) return m;
          if (back == f.c.foreground) {
            showMessages("", "Foreground and background are one colour: nothing would show");
            continue;
          }
          f.c.background = static_cast<int>(back);
          showColourSample(f.c.foreground, f.c.background);
          return m;
        }
      },
      [](Form& f) {
        return edit(fieldAt(kDialect, kValueCol, field::kCode, 1, f.c.dialect.substr(0, 1),
                            "The dialect generated: C Clipper, F FoxBASE"),
                    [&](const FieldResult& r) {
                      const std::string why = checkDialect(r.text);
                      if (why.empty()) {
                        f.c.dialect = r.text;
                        showDialectName(r.text);
                      }
                      return why;
                    });
      },
  };
}

// Writes the form as FD01, beside it and renamed over it. "" when done.
std::string save(const Form& f, FileHold& hold) {
  std::ifstream in(kFile, std::ios::binary);
  std::ostringstream old;
  old << in.rdbuf();
  const std::string text = configurationText(f.c, linesAfterFourteen(old.str()));
  hold.release();
  const std::string error = replaceHeldFile(kFile, [&](const std::string& beside) -> std::string {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out ? "" : beside + " cannot be written";
  });
  hold.take(kFile);
  return error;
}

}  // namespace

void runSetupa() {
  FileHold hold;
  if (!hold.take(kFile)) {
    showMessages("", "FD01 is in use by another program (System Configuration in another session)",
                 {.timed = true});
    return;
  }
  Form form;
  form.c = readConfiguration(kFile);
  drawScreen();
  showAll(form);
  const std::vector<std::function<Move(Form&)>> steps = fields();
  size_t i = 0;
  for (;;) {
    const Move m = steps[i](form);
    if (m == Move::kNext && i + 1 < steps.size()) {
      ++i;
      continue;
    }
    if (m == Move::kBack && i > 0) {
      --i;
      continue;
    }
    // Past the last field, or back from the first: save or not.
    const AskResult a = ask("Save, Amend or Leave without saving", "SSAL", true, {}, kClock);
    if (a.answer == 'A') {
      i = 0;
      continue;
    }
    if (a.escape || a.answer == 'L') return;
    const std::string error = save(form, hold);
    if (!error.empty()) {
      showMessages("FD01 is as it was", error);
      continue;
    }
    configuration() = form.c;
    showMessages("Configuration saved", "Every program reads it at its next start", {.timed = true});
    return;
  }
}

}  // namespace zelmir::setupa
