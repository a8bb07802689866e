// The export and the definition writer agree: whatever a data directory
// holds that zmdefs wrote or DICTMT imported, its export is read back by
// zmdefs, and the directory written from it exports to the same text.
//
// The first byte chooses the input: even, the rest is a zmdefs description
// (a system of one's own making); odd, the rest is a .DBF file imported by
// DICTMT's database import into a small system. A refusal of the export by
// zmdefs, or a second export that differs from the first, is a finding.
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
// must be the same.
void roundTrip(const std::string& from, const std::string& system) {
  const tools::ExportResult first = tools::exportSystem({from, system, ""});
  if (!first.ok) finding("the export is refused", first.error);
  const std::string text = tools::exportText(first.description);
  tools::Description again;
  std::string why;
  if (!tools::readDescription(nlohmann::json::parse(text), again, why)) finding("zmdefs refuses the export: " + why, text);
  const std::string to = directory("again");
  tools::writeDescription(again, to, "");
  const tools::ExportResult second = tools::exportSystem({to, system, ""});
  if (!second.ok) finding("the second export is refused", second.error);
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
  dictmt::importDatabase(dbf, system, "IMP", "Imported", dictmt::ImportDisplay{none, none, none});
  system.close();
  roundTrip(from, "FZ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::readerRun([&] {
    if (data[0] % 2 == 0) fromDescription(fuzz::bytes(data + 1, size - 1));
    else fromDatabase(data + 1, size - 1);
  });
  return 0;
}
