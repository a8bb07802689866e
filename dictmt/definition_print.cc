// The definition print: for each database file of the system (or the
// current one) its fields with their attributes and positions, its record
// length and its index keys, on the screen a page at a time or on the
// printer.
#include <algorithm>

#include "console/ask.h"
#include "console/configuration.h"
#include "console/console.h"
#include "console/delay.h"
#include "console/messages.h"
#include "console/printer.h"
#include "console/screen_dump.h"
#include "console/zmcolor.h"
#include "dictmt/dictmt.h"
#include "dictmt/field_rules.h"

namespace zelmir::dictmt {

using namespace console;
using dictionary::FieldRecord;
using dictionary::FileRecord;

namespace {

constexpr int kScreenLines = 22;
// The lines pageHeader() writes while none of them is wider than the output; the field table
// header adds three more.
constexpr int kHeaderLines = 7;
constexpr size_t kShownConstruction = 60;
constexpr size_t kLongestTitle = 54;  // leaves the gap before it at least empty

// Also cuts a text longer than width, so the columns after it keep their places.
std::string padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// A text already at or over the width is returned whole: a long number pushes the line to the
// right rather than losing digits.
std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string rightAligned(int value, size_t width) { return rightAligned(std::to_string(value), width); }

std::string typeName(int type) { return type == dictionary::kDbaseFileType ? "DBASE" : ""; }

// Prints files one after another through line(), which counts the lines of the page in lines_.
// Once stop_ is set, line() writes nothing more, so the methods can run to their end without
// testing it after each call. Page number and line count carry on from file to file, while the
// field position starts again. The dictionary and the printer are held by reference and must
// outlive the object.
class DefinitionPrint {
 public:
  DefinitionPrint(Dictmt& d, Printer& out, bool onPrinter, int width)
      : d_(d), printer_(onPrinter), width_(width), out_(out) {
    const Configuration& config = configuration();
    perPage_ = printer_ ? static_cast<int>(config.pageLength) : kScreenLines;
    // On the printer the gap between pages is added to the printable lines; pageHeader() fills up
    // to this total. A negative gap counts as 0.
    pageLength_ = perPage_ + (printer_ ? static_cast<int>(std::max(0L, config.pageGap)) : 0);
    // Eleven lines hold the page header (7), the field table header (3) and one field. With fewer,
    // every new page would already be full before its first field.
    if (perPage_ <= kHeaderLines + 4) perPage_ = kHeaderLines + 4;  // room for something on a page
  }

  bool stopped() const { return stop_; }

  // Prints one file; false when the print was stopped.
  bool printFile(const FileRecord& file) {
    position_ = 1;
    pageHeader(file);
    fieldTableHeader();
    // field_ is result and cursor at once: the next field is looked up from the name of the last
    // one read, so nothing in the loop may change it.
    for (bool ok = d_.system.firstField(file.name, field_); ok && !stop_;
         ok = d_.system.nextField(file.name, field_.name, field_)) {
      // Tested before the field is written, so a page filled by the last field does not start
      // another field table.
      if (lines_ >= perPage_) newPage(file, true);
      fieldLine(field_);
    }
    room(2, file);
    line(" ");
    line("Record length: " + rightAligned(file.recordLength, 4));
    line(" ");
    if (file.type == dictionary::kDbaseFileType) indexTable(file);
    room(3, file);
    line(" ");
    line("**End of file " + file.name);
    line(" ");
    return !stop_;
  }

  // The interrupt check of the printer between two files.
  void checkInterrupt() {
    if (printer_ && interruptRequested()) stop_ = true;
  }

 private:
  // One line to the screen or the printer, in pieces of the line width.
  void line(const std::string& text) {
    size_t from = 0;
    do {
      if (stop_) return;
      checkInterrupt();
      if (stop_) return;
      const std::string piece = text.substr(from, width_);
      if (printer_)
        out_.writeLine(piece);
      else
        printToScreen(piece);
      ++lines_;
      from += width_;
    } while (from < text.size());
  }

  // The printer runs on without a question and only looks for an interrupt; on the screen, ESC or
  // E ends the whole print, not just this file.
  void endPage() {
    if (printer_) {
      checkInterrupt();
      return;
    }
    const AskResult a = ask("Next page or End print", "NNE", true);
    if (a.escape || a.answer == 'E') stop_ = true;
  }

  void pageHeader(const FileRecord& file) {
    if (stop_) return;
    if (!printer_) {
      clearScreen();
      theConsole().screen().setCursor(1, 1);
    } else if (pagePrinted_) {
      while (lines_ < pageLength_ && !stop_) line("");
    }
    // Reset only now, because the filling above needs the count of the page before.
    lines_ = 0;
    pagePrinted_ = true;
    const Configuration& config = configuration();
    const std::string title = config.title.substr(0, kLongestTitle);
    const int n = static_cast<int>(title.size());
    // Example: a title of 20 characters gives half 30, first 17 and second 25. With a date text of
    // 13 the line is 13 + 17 + 20 + 25 + 4 = 79 long. A date text of 15 lowers second to 23 and
    // the total stays 79.
    const int half = (80 - n) / 2;
    const std::string date = "Date:" + config.workingDate;
    const int first = std::max(0, half - 13);
    // A date longer than 8 characters takes its surplus from the second gap,
    // so that "Page" keeps its column and the line stays within 80.
    const int surplus = std::max(0, static_cast<int>(date.size()) - 13);
    const int second = std::max(1, (80 - n) - half - 5 - surplus);
    line(date + std::string(first, ' ') + title + std::string(second, ' ') + "Page");
    const std::string time = clockText(static_cast<int64_t>(clockSeconds())).substr(0, 5);
    // 5 + 5 + 66 + 3 is again 79, so the page number ends under the end of "Page".
    line("Time:" + time + std::string(66, ' ') + rightAligned(page_, 3));
    line(std::string(29, ' ') + "SYSTEM DEFINITION PRINT");
    line(" ");
    line("System: " + d_.systemName + " " + d_.header.description);
    // A blank stands where a negative number has its sign, so the digits start in the same column.
    const std::string type = file.type < 0 ? std::to_string(file.type) : " " + std::to_string(file.type);
    line("File  : " + file.name + " " + file.description + "    Type:" + type + " " +
         typeName(file.type));
    line(" ");
    ++page_;
  }

  void fieldTableHeader() {
    line(std::string(80, '-'));
    line("Field Name      Description                 Type Wid Dcp   R.Just  Arr");
    line(std::string(80, '-'));
  }

  // The question comes before the header because pageHeader() clears the screen, and the reader
  // must have seen the page by then.
  void newPage(const FileRecord& file, bool withFieldHeader) {
    endPage();
    if (stop_) return;
    pageHeader(file);
    if (withFieldHeader) fieldTableHeader();
  }

  // Room for n more lines on the page, else a new page.
  void room(int n, const FileRecord& file) {
    if (lines_ + n > perPage_) newPage(file, false);
  }

  // Code 0 in the one-character attributes becomes a blank, so that no zero bytes reach the
  // output. Numeric fields show "Y" for right justification whatever the record holds, since
  // editField() stores 'N' for them.
  void fieldLine(const FieldRecord& f) {
    const bool numeric = f.type == "NU";
    const bool array = f.array == 'Y';
    std::string text = padded(f.name, 16) + padded(f.description, 29) + padded(f.type, 2) + "  " +
                       rightAligned(f.width, 3) + "  " +
                       (numeric ? rightAligned(f.decimals, 2) : "  ") + "   " +
                       (numeric ? 'Y' : (f.rightJustify == '\0' ? ' ' : f.rightJustify)) + "   " +
                       (f.fill == '\0' ? ' ' : f.fill) + "   " + (f.array == '\0' ? ' ' : f.array) +
                       "  " + (array ? rightAligned(f.elements, 3) : "   ") +
                       rightAligned(position_, 6);
    line(text);
    // Added after the line is built, so each line shows where its field starts: a first field of
    // length 10 stands at 1 and the next at 11.
    position_ += fieldLength(f);
  }

  void indexTable(const FileRecord& file) {
    room(4, file);
    dictionary::IndexSet indexes;
    d_.system.loadIndexes(file.name, indexes);
    line(padded("Index Name   Index Construction", 70));
    line(std::string(80, '-'));
    // Slots count from 1 as in the index names, the set from 0. An empty construction marks an
    // unused slot and is passed over, so the numbers printed may have gaps.
    for (int slot = 1; slot <= dictionary::kMaxIndexes && !stop_; ++slot) {
      const dictionary::IndexRecord& index = indexes[slot - 1];
      if (index.construction.empty()) continue;
      if (lines_ >= perPage_) newPage(file, false);
      line(indexName(file.name, slot, d_.clipper) + " " +
           padded(index.construction.substr(0, kShownConstruction), kShownConstruction) + " " +
           std::string(1, index.dupFlag));
      // What lies beyond 60 characters, up to 37 more, goes on a line of its own, which may fall
      // on the next page.
      if (index.construction.size() <= kShownConstruction) continue;
      if (lines_ >= perPage_) newPage(file, false);
      line(std::string(13, ' ') + index.construction.substr(kShownConstruction));
    }
    line(" ");
  }

  Dictmt& d_;
  bool printer_;
  size_t width_;
  int perPage_ = kScreenLines;
  int pageLength_ = kScreenLines;
  Printer& out_;
  FieldRecord field_;
  int page_ = 1;
  int lines_ = 0;
  int position_ = 1;
  bool pagePrinted_ = false;
  bool stop_ = false;
};

// The destination; 0 when the print is not wanted.
char askDestination(PrinterSetup& setup, Printer& printer) {
  for (;;) {
    const AskResult a = ask("Print on Printer or Screen or Return", " PSR", true);
    if (a.escape || a.answer == 'R') return 0;
    if (a.answer == 'S') return 'S';
    setup = setUpPrinter(printer, true);
    if (setup.abandoned) continue;
    if (!askAlignStationery()) continue;
    showPrintInProgress();
    return 'P';
  }
}

}  // namespace

void printDefinitions(Dictmt& d, bool wholeSystem) {
  FileRecord file;
  bool have = true;
  if (wholeSystem) have = d.system.firstFile(file);
  else file = d.file;
  Printer printer;
  PrinterSetup setup;
  const char destination = askDestination(setup, printer);
  if (destination == 0) return;
  const bool onPrinter = destination == 'P';
  // setup.width is read only for the printer, because after the answer "S" no set-up need have
  // been made.
  DefinitionPrint print(d, printer, onPrinter, onPrinter ? setup.width : 80);
  while (have) {
    if (!print.printFile(file)) break;
    // Only a print of the whole system on the printer runs on by itself; in the other cases the
    // user is asked after each file.
    if (onPrinter && wholeSystem) {
      print.checkInterrupt();
      if (print.stopped()) break;
    } else {
      if (onPrinter) clearMessageLines();
      const AskResult a = ask("Next file or End print", wholeSystem ? "NNE" : "ENE", true);
      if (a.escape || a.answer == 'E') break;
      if (onPrinter) showPrintInProgress();
    }
    FileRecord last;
    d.system.readFile(file.name, last);
    // The next file replaces the one just printed. This also holds when the print began with the
    // current file: answering with the next one walks on through the system.
    have = d.system.nextFile(file);
  }
  // The loop is left by break, never by return, so the printer also gets its form feed and is
  // closed after a stopped print.
  if (onPrinter) {
    printer.formFeed();
    printer.close();
  }
  clearMessageLines();
}

}  // namespace zelmir::dictmt
