#include "dictionary/screen_layout.h"

#include "console/file_names.h"
#include "console/runtime_error.h"
#include "console/text_file.h"

namespace zelmir::dictionary {

using console::TextFileReader;

namespace {
constexpr long kIntLow = -32768, kIntHigh = 32767;
// 49 lines of at most a few hundred characters and 100 field entries of ten
// short items: far below this.
constexpr size_t kLayoutFileLimit = size_t{1} << 20;

long readInt(TextFileReader& in) { return in.readInteger(kIntLow, kIntHigh); }

LayoutReadStatus readLayout(const std::string& path, ScreenLayout& layout, bool firstFields,
                            bool& more) {
  layout = ScreenLayout{};
  more = false;
  if (!console::fileExists(path)) return LayoutReadStatus::kMissing;
  TextFileReader in(path, kLayoutFileLimit);
  try {
    layout.description = in.readLine();
    for (int r = 0; r < kLayoutRows; ++r) {
      layout.rowText[r] = in.readLine();
      layout.rowSecond[r] = in.readLine();
    }
    layout.systemName = in.readLine();
    layout.systemDescription = in.readLine();
    layout.header1 = static_cast<int>(readInt(in));
    layout.header2 = in.readItem();
    const long count = readInt(in);
    layout.header4 = static_cast<int>(readInt(in));
    layout.header5 = static_cast<int>(readInt(in));
    if (count < 0 || (count > kMaxScreenFields && !firstFields)) return LayoutReadStatus::kMalformed;
    more = count > kMaxScreenFields;
    for (long i = 0; i < count && i < kMaxScreenFields; ++i) {
      LayoutField f;
      f.sequence = static_cast<int>(readInt(in));
      f.row = static_cast<int>(readInt(in));
      f.column = static_cast<int>(readInt(in));
      f.name = in.readItem();
      f.width = static_cast<int>(readInt(in));
      f.record = static_cast<int>(readInt(in));
      f.type = in.readItem();
      f.flag48 = in.readItem();
      f.flag49 = in.readItem();
      f.value40 = static_cast<int>(readInt(in));
      layout.fields.push_back(f);
    }
  } catch (const RuntimeError& e) {
    if (e.number() == rterr::kInputPastEnd) return LayoutReadStatus::kTruncated;
    if (e.number() == 6) return LayoutReadStatus::kMalformed;  // a number out of range
    throw;
  }
  return LayoutReadStatus::kOk;
}

}  // namespace

LayoutReadStatus readScreenLayout(const std::string& path, ScreenLayout& layout) {
  bool more = false;
  return readLayout(path, layout, false, more);
}

LayoutReadStatus readScreenLayoutFirstFields(const std::string& path, ScreenLayout& layout,
                                             bool& more) {
  return readLayout(path, layout, true, more);
}

void writeScreenLayout(const std::string& path, const ScreenLayout& layout) {
  console::TextFileWriter out(path);
  out.writeLine(layout.description);
  for (int r = 0; r < kLayoutRows; ++r) {
    out.writeLine(layout.rowText[r]);
    out.writeLine(layout.rowSecond[r]);
  }
  out.writeLine(layout.systemName);
  out.writeLine(layout.systemDescription);
  // The quotes keep a comma inside a text from splitting it into two items. Nothing is escaped,
  // hence the ban on double quotes in these texts.
  const auto q = [](const std::string& text) { return '"' + text + '"'; };
  // The count written is the number of fields held; above 100, readScreenLayout would refuse the
  // file.
  out.writeLine(std::to_string(layout.header1) + "," + q(layout.header2) + "," +
                std::to_string(layout.fields.size()) + "," + std::to_string(layout.header4) +
                "," + std::to_string(layout.header5));
  for (const LayoutField& f : layout.fields) {
    out.writeLine(std::to_string(f.sequence) + "," + std::to_string(f.row) + "," +
                  std::to_string(f.column) + "," + q(f.name) + "," + std::to_string(f.width) +
                  "," + std::to_string(f.record) + "," + q(f.type) + "," + q(f.flag48) + "," +
                  q(f.flag49) + "," + std::to_string(f.value40));
  }
  out.close();
}

}  // namespace zelmir::dictionary
