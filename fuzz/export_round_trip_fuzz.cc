// The export and the definition writer agree: whatever a data directory
// holds that zmdefs wrote or DICTMT imported, its export is read back by
// zmdefs, and the directory written from it exports to the same text.
//
// The first byte chooses the input, by its remainder divided by 3: 0, the
// rest is a zmdefs description (a system of one's own making); 1, the rest
// is a .DBF file imported by DICTMT's database import into a small system;
// 2, the rest is a data directory's definition files, damaged or whole
// (damagedSet below; the seeds are the sample's files, whole and with the
// damages of fuzz/make_damaged_seeds.py). A refusal of the export by
// zmdefs, or a second export that differs from the first, is a finding;
// of a damaged set the export may refuse (a read fault naming the file),
// but what it writes must load back.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dictionary/dbf_structure.h"
#include "dictionary/system_file.h"
#include "dictmt/import_records.h"
#include "fuzz/fuzz_support.h"
#include "zmdefs/description.h"
#include "zmdefs/export.h"
#include "zmdefs/writer.h"

namespace {

using namespace zelmir;
namespace fs = std::filesystem;

[[noreturn]] void finding(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "export round trip: %s\n%s\n", what.c_str(), text.c_str());
  std::abort();
}

std::string directory(const char* name) {
  const std::string dir = fuzz::scratchDirectory() + name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir + "/";
}

// The export of `from` read back into `to`, exported again: both texts
// must be the same. `damaged`: the export may refuse a file it cannot read
// whole, and what zmdefs writes of a damaged file need not export to the
// same text, but it must export.
void roundTrip(const std::string& from, const std::string& system, bool damaged = false) {
  const tools::ExportResult first = tools::exportSystem({from, system, ""});
  if (!first.ok && damaged) return;
  if (!first.ok) finding("the export is refused", first.error);
  const std::string text = tools::exportText(first.description);
  tools::Description again;
  std::string why;
  if (!tools::readDescription(nlohmann::json::parse(text), again, why)) finding("zmdefs refuses the export: " + why, text);
  const std::string to = directory("again");
  tools::writeDescription(again, to, "");
  const tools::ExportResult second = tools::exportSystem({to, system, ""});
  if (!second.ok) finding("the second export is refused", second.error);
  if (damaged) return;
  const std::string textAgain = tools::exportText(second.description);
  if (textAgain != text) finding("the second export differs", text + "\n----\n" + textAgain);
}

void fromDescription(std::string_view bytes) {
  const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
  if (document.is_discarded()) return;
  tools::Description d;
  std::string why;
  if (!tools::readDescription(document, d, why) || !d.hasSystem) return;
  const std::string from = directory("from");
  tools::writeDescription(d, from, "");
  roundTrip(from, d.system.name);
}

void fromDatabase(const uint8_t* data, size_t size) {
  const std::string path = fuzz::writeScratch("IMPORT.DBF", data, size);
  dictionary::DbfStructure dbf;
  if (dictionary::readDbfStructure(path, dbf) != dictionary::DbfStatus::kOk) return;
  tools::Description d;
  std::string why;
  const nlohmann::json small = {{"system", {{"name", "FZ"}, {"description", "Fuzz"}, {"files", nlohmann::json::array()}}}};
  if (!tools::readDescription(small, d, why)) finding("the small system is refused: " + why, small.dump());
  const std::string from = directory("from");
  tools::writeDescription(d, from, "");
  dictionary::SystemFile system(2);
  if (!system.open(from + "FZ.ZM")) finding("the small system does not open", from);
  const auto none = [](const auto&) {};
  dictmt::importDatabase(dbf, system, "IMP", "Imported", dictmt::ImportDisplay{none, none, none, {}, {}});
  system.close();
  roundTrip(from, "FZ");
}

// A data directory from bytes: files one after another, each a name
// length (one byte), the name, a size (three bytes, low first) and its
// bytes; the size FFFFFF makes a directory of that name. Names are cut to
// letters, digits, '.', '_' and '$'; a size past the end takes what is
// left. The system is the first .ZM's stem.
void damagedSet(std::string_view bytes) {
  const std::string from = directory("from");
  std::string system;
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t length = static_cast<unsigned char>(bytes[at++]);
    std::string name;
    for (char c : bytes.substr(at, length))
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '$') name += c;
    at = std::min(bytes.size(), at + length);
    if (at + 3 > bytes.size()) break;
    const size_t size = static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
                        static_cast<size_t>(static_cast<unsigned char>(bytes[at + 2])) << 16;
    at += 3;
    if (name.empty() || name == "." || name == "..") continue;
    if (size == 0xFFFFFF) {
      std::error_code ec;
      fs::create_directory(from + name, ec);
      continue;
    }
    const std::string_view content = bytes.substr(at, size);
    at += content.size();
    if (fs::exists(from + name)) continue;
    fuzz::writeScratch("from/" + name, reinterpret_cast<const uint8_t*>(content.data()), content.size());
    if (system.empty() && name.size() > 3 && name.compare(name.size() - 3, 3, ".ZM") == 0)
      system = name.substr(0, name.size() - 3);
  }
  if (!system.empty()) roundTrip(from, system, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::readerRun([&] {
    switch (data[0] % 3) {
      case 0: fromDescription(fuzz::bytes(data + 1, size - 1)); break;
      case 1: fromDatabase(data + 1, size - 1); break;
      default: damagedSet(fuzz::bytes(data + 1, size - 1)); break;
    }
  });
  return 0;
}
