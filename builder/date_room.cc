#include "builder/date_room.h"

#include "console/file_names.h"
#include "dictionary/screen_layout.h"

namespace zelmir::builder {

namespace {

constexpr int kShortDate = 8;  // DD/MM/YY
constexpr int kLongDate = 10;  // DD/MM/YYYY
constexpr int kScreenColumns = 80;

// The two columns after an eight-column date at `column` (from 1) of a
// layout row: blank, beyond the row's text, or the field marks.
bool columnsFree(const std::string& row, int column, char delimiter) {
  for (int c = column + kShortDate; c < column + kLongDate; ++c) {
    const size_t i = static_cast<size_t>(c - 1);
    if (i < row.size() && row[i] != ' ' && row[i] != delimiter && row[i] != '~') return false;
  }
  return true;
}

}  // namespace

bool datesHaveRoom(const BuildContext& c, std::string& cramped) {
  for (int n = 0; n < c.request.screenCount(); ++n) {
    const cforge::ProgramScreen& screen = c.request.screens[static_cast<size_t>(n)];
    dictionary::ScreenLayout layout;
    const std::string path = console::resolveFileName(c.settings.dataDirectory + screen.name + ".SD");
    if (dictionary::readScreenLayout(path, layout) != dictionary::LayoutReadStatus::kOk) continue;
    for (const dictionary::LayoutField& date : layout.fields) {
      if (date.type != "DA" || date.row < 1 || date.row > dictionary::kLayoutRows) continue;
      bool room = date.column + kLongDate - 1 <= kScreenColumns &&
                  columnsFree(layout.rowText[static_cast<size_t>(date.row - 1)], date.column, c.settings.fieldDelimiter);
      for (const dictionary::LayoutField& other : layout.fields)
        if (&other != &date && other.row == date.row && other.column > date.column &&
            other.column < date.column + kLongDate)
          room = false;
      if (!room) {
        cramped = date.name + " of screen " + screen.name;
        return false;
      }
    }
  }
  return true;
}

}  // namespace zelmir::builder
