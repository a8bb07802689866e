#include "tests/e2e/dictmt_fixture.h"

#include <filesystem>
#include <sstream>

#include "zmdefs/export_round_trip_fixture.h"
#include "tools/orla_tool.h"

namespace zelmir::e2e {

namespace fs = std::filesystem;

DictmtTest::DictmtTest() {
  // copy_file throws when its target exists, hence the check first.
  if (!ws_.exists("RESERVED"))
    fs::copy_file(ZELMIR_RESERVED_FILE, ws_.path("RESERVED"));
}

RunResult DictmtTest::run(const std::string& keys) const {
  return ws_.run(programPath("dictmt"), keys);
}

std::vector<std::string> DictmtTest::keys(const std::string& system) const {
  std::ostringstream out, err;
  std::vector<std::string> result;
  // A dump that fails gives no keys, so lookups find nothing and count returns 0 instead of
  // stopping the test.
  if (orla::tool::dump(ws_.path("data/" + system + ".ZM"), out, err) != 0) return result;
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);  // the header line
  while (std::getline(lines, line)) {
    std::string key;
    // The record number follows the last space of the line; searching from the right keeps spaces
    // inside the key out of the split.
    if (orla::tool::unescapeKey(line.substr(0, line.rfind(' ')), key)) {
      // Brings each key to the full length, filled up with NUL, so that keys can be compared whole
      // and cut at fixed offsets.
      key.resize(dictionary::kSystemKeyLength, '\0');
      result.push_back(key);
    }
  }
  return result;
}

void DictmtTest::expectExportRoundTrip(const std::string& system, bool onlySystem) const {
  const tools::testing::RoundTrip t =
      tools::testing::roundTrip(ws_.path("data"), system, ws_.path("exported"), "", onlySystem);
  EXPECT_TRUE(t.differences.empty()) << ::testing::PrintToString(t.differences);
  EXPECT_TRUE(t.notes.empty()) << ::testing::PrintToString(t.notes);
  EXPECT_EQ(t.text, t.textAgain);
}

void DictmtTest::writeSystem(const std::string& name, const std::vector<std::string>& keys) const {
  std::string text = "keylength=110 dup=U\n";
  for (const std::string& key : keys) text += orla::tool::escapeKey(key) + " 1\n";
  std::istringstream in(text);
  std::ostringstream err;
  // The old file goes first, so that the new one holds the given keys and nothing of its former
  // content.
  fs::remove(ws_.path("data/" + name + ".ZM"));
  ASSERT_EQ(orla::tool::load(ws_.path("data/" + name + ".ZM"), in, err), 0) << err.str();
}

bool DictmtTest::field(const std::string& name, const std::string& file,
                       dictionary::FieldRecord& out, const std::string& system) const {
  for (const std::string& key : keys(system)) {
    dictionary::FieldRecord r;
    // Keys that don't decode as a field are passed over; out is changed only when a match is
    // found.
    if (dictionary::decode(key, r) && r.name == name && r.file == file) {
      out = r;
      return true;
    }
  }
  return false;
}

bool DictmtTest::file(const std::string& name, dictionary::FileRecord& out,
                      const std::string& system) const {
  for (const std::string& key : keys(system)) {
    dictionary::FileRecord r;
    if (dictionary::decode(key, r) && r.name == name) {
      out = r;
      return true;
    }
  }
  return false;
}

int DictmtTest::count(char kind, const std::string& file, const std::string& system) const {
  int n = 0;
  for (const std::string& key : keys(system)) {
    if (key[0] != kind) continue;
    std::string owner;
    // A C key holds the field name in bytes 1-10 and the file name in bytes 11-20; the other kinds
    // counted here have the file name at 1. A name of full 10 characters has no NUL, and substr
    // then keeps all of it.
    if (kind == 'C') owner = key.substr(11, 10);
    else owner = key.substr(1, 10);
    owner = owner.substr(0, owner.find('\0'));
    if (file.empty() || owner == file) ++n;
  }
  return n;
}

std::string newSystem(const std::string& name, const std::string& description) {
  return "\"" + name + "\" <Enter> <Enter> \"" + description + "\" <Enter> ";
}

std::string openSystem(const std::string& name) {
  return "\"" + name + "\" <Enter> <Enter> ";
}

std::string newFile(const std::string& name, const std::string& description) {
  return "\"" + name + "\" <Enter> \"" + description + "\" <Enter> <Enter> ";
}

std::string newField(const std::string& name, const std::string& description,
                     const std::string& answers) {
  return "\"" + name + "\" <Enter> \"" + description + "\" <Enter> " + answers + " <Enter> ";
}

const Screen& lastScreen(const RunResult& r) {
  // Static because a reference is returned; the 25 blank rows of 80 let a test look at rows of a
  // run without screens. Otherwise the reference points into r, which must outlive it.
  static const Screen empty{"", 0, std::vector<std::string>(25, std::string(80, ' ')), "",
                            std::vector<std::string>(25, std::string(80, ' '))};
  return r.screens.empty() ? empty : r.screens.back();
}

std::vector<Screen> snaps(const RunResult& r) {
  std::vector<Screen> out;
  for (const Screen& s : r.screens)
    if (s.kind == "snap") out.push_back(s);
  return out;
}

bool anyScreenShows(const RunResult& r, const std::string& text) {
  for (const Screen& s : r.screens)
    if (s.contains(text)) return true;
  return false;
}

}  // namespace zelmir::e2e
