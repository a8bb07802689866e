// The export: the sample system and hand-made files with values no reader
// interprets go round (export, zmdefs into an empty directory, every file
// compared); a change of one definition is a change of one line; what a
// description cannot carry is named; the program exported is chosen by
// its request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/program_definition_records.h"
#include "dictionary/report_definition_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_keys.h"
#include "dictionary/system_file.h"
#include "orla/orla_file.h"
#include "zmdefs/export_round_trip_fixture.h"

namespace zelmir::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Json = nlohmann::ordered_json;
using testing::RoundTrip;
using testing::roundTrip;

json sample() {
  std::ifstream in(ZELMIR_SAMPLE_FILE);
  return json::parse(in);
}

class ExportTest : public ::testing::Test {
 public:
  ExportTest() : dir_(fs::temp_directory_path() / ("zmexport-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
  }
  ~ExportTest() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 protected:
  // Writes a description into dir_/<sub> as zmdefs does.
  std::string define(const json& description, const std::string& sub = "data") const {
    Description d;
    std::string why;
    EXPECT_TRUE(readDescription(description, d, why)) << why;
    writeDescription(d, path(sub), "");
    return path(sub);
  }
  RoundTrip again(const std::string& from, const std::string& program = "") const {
    return roundTrip(from, "SHOP", path("again"), program);
  }

  fs::path dir_;
};

void expectExact(const RoundTrip& t) {
  EXPECT_TRUE(t.differences.empty()) << ::testing::PrintToString(t.differences);
  EXPECT_TRUE(t.notes.empty()) << ::testing::PrintToString(t.notes);
  EXPECT_EQ(t.text, t.textAgain);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(ExportTest, TheSampleGoesRoundExactly) {
  const RoundTrip t = again(define(sample()));
  expectExact(t);
  const json exported = json::parse(t.text);
  for (const char* element : {"system", "screens", "reports", "program_definition", "menu", "colours", "sections",
                              "request"})
    EXPECT_TRUE(exported.contains(element)) << element;
  // Stable: the same definitions give the same text.
  EXPECT_EQ(testing::exportedText(path("data"), "SHOP"), t.text);
  // Names compare as file names do.
  EXPECT_EQ(testing::exportedText(path("data"), "shop"), t.text);
}

TEST_F(ExportTest, AChangedFieldDescriptionChangesOneLine) {
  json changed = sample();
  changed["system"]["files"][0]["fields"][2]["description"] = "Town";
  const std::vector<std::string> before = linesOf(testing::exportedText(define(sample(), "one"), "SHOP"));
  const std::vector<std::string> after = linesOf(testing::exportedText(define(changed, "two"), "SHOP"));
  ASSERT_EQ(before.size(), after.size());
  std::vector<std::string> differing;
  for (size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i]) differing.push_back(after[i]);
  ASSERT_EQ(differing.size(), 1u);
  EXPECT_NE(differing[0].find("\"Town\""), std::string::npos);
}

// Files made without zmdefs hold values no reader interprets, and a system
// file DICTMT's import could make (a file of another type with its record
// length, temporary fields); all of them survive the round trip.
TEST_F(ExportTest, ValuesNoReaderInterpretsSurvive) {
  const std::string data = define(sample());
  {
    dictionary::ScreenLayout layout;
    ASSERT_EQ(dictionary::readScreenLayout(path("data/CUSTSCR.SD"), layout), dictionary::LayoutReadStatus::kOk);
    layout.rowSecond[0] = "second line";
    layout.rowSecond[22] = "last";
    layout.header1 = 5;
    layout.header2 = "H2";
    layout.header4 = -7;
    layout.header5 = 300;
    dictionary::writeScreenLayout(path("data/CUSTSCR.SD"), layout);

    std::vector<dictionary::FieldDefinition> defs;
    for (int n = 1;; ++n) {
      dictionary::FieldDefinition d;
      if (dictionary::readFieldDefinition(path("data/CUSTSCR.FD"), n, d) != dictionary::FieldReadStatus::kOk) break;
      defs.push_back(d);
    }
    ASSERT_GE(defs.size(), 4u);
    defs[1].byte1 = 'x';
    defs[1].byte47 = '\xE9';
    defs[2].valueClass = '#';
    defs[3].fill = '*';  // other than the system field's
    dictionary::writeFieldDefinitions(path("data/CUSTSCR.FD"), defs);

    dictionary::ReportDefinition report;
    ASSERT_TRUE(dictionary::readReportDefinition(path("data/ORDREP.RD"), report));
    report.header.secondText = "Second";
    report.header.numbers = {1, -2, 3, 32767};
    report.thirdTable[4] = 9;
    report.fields[0].byte56 = 200;
    report.fields[0].byte69 = 'q';
    report.fields[0].number70 = -300;
    report.fields[1].rightJustify = 'Y';
    report.fields[1].fill = '0';
    dictionary::writeReportDefinition(path("data/ORDREP.RD"), report);

    dictionary::SystemFile system(1);
    ASSERT_TRUE(system.open(path("data/SHOP.ZM")));
    dictionary::FileRecord imported;
    imported.name = "OLDDATA";
    imported.description = "Imported";
    imported.type = 6;
    imported.recordLength = 99;
    imported.extra = 'Q';
    system.writeFile(nullptr, imported);
    dictionary::FieldRecord work;
    work.name = "WORK";
    work.file = "TMPFLD";
    work.description = "Work field";
    work.type = "NU";
    work.width = 5;
    system.writeField(nullptr, work);
    system.close();
  }
  expectExact(again(data));
}

// Stored content no description holds is named, and the rest still
// goes round.
TEST_F(ExportTest, WhatADescriptionCannotHoldIsNamed) {
  struct Case {
    const char* what;
    std::function<void(const ExportTest&)> damage;
    const char* note;
  };
  const Case cases[] = {
      {"statements of a field the screen does not have",
       [](const ExportTest& t) {
         dictionary::KeyedFile vp(1);
         ASSERT_TRUE(vp.open(t.path("data/CUSTSCR.VP")));
         vp.add(dictionary::encode(dictionary::StatementKey{99, 0, 1, "x = 1"}));
         vp.close();
       },
       "CUSTSCR.VP: field 99 line 1: no description holds it"},
      {"list statements without a list",
       [](const ExportTest& t) {
         dictionary::KeyedFile p(1);
         ASSERT_TRUE(p.open(t.path("data/PROGDEF")));
         p.add(dictionary::encode(dictionary::ListStatement{"CUSTSCR", 1, '\x01', "n = 0"}));
         p.close();
       },
       "list statements of CUSTSCR (kind 1) belong to no list"},
      {"a field record without its membership",
       [](const ExportTest& t) {
         dictionary::KeyedFile zm(1);
         ASSERT_TRUE(zm.open(t.path("data/SHOP.ZM")));
         dictionary::FieldRecord f;
         f.name = "STRAY";
         f.file = "CUST";
         f.description = "Stray";
         f.type = "AN";
         f.width = 3;
         zm.add(dictionary::encode(f));
         zm.close();
       },
       "field STRAY of CUST belongs to no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(path("data"));
    const std::string data = define(sample());
    c.damage(*this);
    const RoundTrip t = again(data);
    ASSERT_EQ(t.notes.size(), 1u) << ::testing::PrintToString(t.notes) << ::testing::PrintToString(t.differences);
    EXPECT_NE(t.notes[0].find(c.note), std::string::npos) << t.notes[0];
    // Only the damaged file differs.
    EXPECT_EQ(t.differences.size(), 1u) << ::testing::PrintToString(t.differences);
  }
}

// The sample's programs: SHOPMAIN, the master program, CUSTPRG, ORDLIST,
// ORDPRG, ORDRPT and SALEAREA.
TEST_F(ExportTest, TheMainProgramBringsItsFilesAndTheOthersTheirRequests) {
  const std::string data = define(sample());
  std::ofstream(path("data/ORDPRG.P3")) << "x = 1\r\n";

  ExportResult all = exportSystem({data, "SHOP", ""});
  ASSERT_TRUE(all.ok);
  EXPECT_EQ(all.description["request"]["file"], "SHOPMAIN.json");
  ASSERT_EQ(all.description["requests"].size(), 5u);
  EXPECT_EQ(all.description["requests"][0]["file"], "CUSTPRG.json");
  EXPECT_EQ(all.description["requests"][2]["file"], "ORDPRG.json");
  EXPECT_EQ(all.description["sections"]["program"], "SHOPMAIN");
  ASSERT_EQ(all.notes.size(), 1u) << ::testing::PrintToString(all.notes);
  EXPECT_EQ(all.notes[0], "ORDPRG.P<n>: the section files of ORDPRG are not kept");

  ExportResult one = exportSystem({data, "SHOP", "ORDPRG"});
  ASSERT_TRUE(one.ok);
  EXPECT_EQ(one.description["request"]["file"], "ORDPRG.json");
  EXPECT_FALSE(one.description.contains("requests"));
  EXPECT_EQ(one.description["sections"]["program"], "ORDPRG");
  EXPECT_EQ(one.description["sections"]["files"]["3"], Json::array({"x = 1"}));
  EXPECT_TRUE(one.notes.empty()) << ::testing::PrintToString(one.notes);
}

TEST_F(ExportTest, AMissingSystemIsRefused) {
  define(sample());
  const ExportResult r = exportSystem({path("data"), "NOSUCH", ""});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "no system NOSUCH in " + path("data"));
  EXPECT_EQ(runExport({path("data"), "NOSUCH"}), 1);
  EXPECT_EQ(runExport({path("data")}), 1);
}

// What cannot be read is a read fault (status 2), never an export that
// leaves it out: a statement file that is no ORLA file or of another key
// length, a layout of the system that does not read whole, a system file
// that is no ORLA file or has no header.
TEST_F(ExportTest, FilesThatCannotBeReadAreReadFaults) {
  const std::string data = define(sample());
  const std::string keep = path("keep");
  fs::copy(data, keep);
  const auto restore = [&] {
    fs::remove_all(data);
    fs::copy(keep, data);
  };
  const auto statusWith = [&](const std::function<void()>& damage) {
    restore();
    damage();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runExport({data, "SHOP"});
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    return status;
  };
  const std::string someVp = sample()["screens"][0]["name"].get<std::string>() + ".VP";
  const std::string someSd = sample()["screens"][0]["name"].get<std::string>() + ".SD";
  EXPECT_EQ(statusWith([&] { std::ofstream(data + "/" + someVp, std::ios::binary) << "not a keyed file"; }), 2);
  EXPECT_EQ(statusWith([&] {
              fs::remove(data + "/" + someVp);
              std::unique_ptr<orla::OrlaFile> file;
              ASSERT_EQ(orla::OrlaFile::create(data + "/" + someVp, 80, 'U', "", file), 0);
            }),
            2);
  EXPECT_EQ(statusWith([&] {
              // The layout still names its system (line 48), but its field entries are cut.
              std::ifstream in(data + "/" + someSd, std::ios::binary);
              std::string text((std::istreambuf_iterator<char>(in)), {});
              size_t at = 0;
              for (int line = 0; line < 50; ++line) at = text.find('\n', at) + 1;
              std::ofstream(data + "/" + someSd, std::ios::binary) << text.substr(0, at);
            }),
            2);
  EXPECT_EQ(statusWith([&] { std::ofstream(data + "/SHOP.ZM", std::ios::binary) << "not a keyed file"; }), 2);
  EXPECT_EQ(statusWith([&] {
              fs::remove(data + "/SHOP.ZM");
              std::unique_ptr<orla::OrlaFile> file;
              ASSERT_EQ(orla::OrlaFile::create(data + "/SHOP.ZM", 110, 'U', "", file), 0);
            }),
            2);
  restore();
  EXPECT_TRUE(exportSystem({data, "SHOP", ""}).ok);
}

// A definition file that cannot be read whole ends the export with status
// 2 naming it, and what the export does write always loads back: a
// directory where a definition file would be, a report definition cut
// short or naming a field record past its end, a field definition file
// ending inside a record, a report field record of code 0 alone.
TEST_F(ExportTest, DamagedDefinitionFilesAreNamedAndNeverExported) {
  const std::string data = define(sample());
  const std::string keep = path("keep");
  fs::copy(data, keep);
  const std::string rd = data + "/" + sample()["reports"][0]["name"].get<std::string>() + ".RD";
  const std::string fd = data + "/" + sample()["screens"][0]["name"].get<std::string>() + ".FD";
  // Rewrites bytes of the report definition: 16-bit `value` at the record
  // and byte (both counted from 1), or the file cut to `size` bytes.
  const auto patchRd = [&](int record, int byte, int value) {
    std::fstream f(rd, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp((record - 1) * dictionary::kReportRecordLength + byte - 1);
    const char two[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    f.write(two, 2);
  };
  const auto cut = [](const std::string& file, size_t size) { fs::resize_file(file, size); };
  struct Case {
    const char* what;
    std::function<void()> damage;
    std::string named;  // the start of what stderr says after "zmdefs: "
  };
  const std::string rdName = fs::path(rd).filename().string(), fdName = fs::path(fd).filename().string();
  const Case cases[] = {
      {"a directory named as a layout", [&] { fs::create_directory(data + "/EXTRA.SD"); },
       data + "/EXTRA.SD: is no file (a directory)"},
      {"a directory named as report statements", [&] { fs::create_directory(data + "/OTHER.RV"); },
       data + "/OTHER.RV: is no file (a directory)"},
      {"a directory in the system file's place",
       [&] {
         for (const char* end : {"", "-wal", "-shm"}) fs::remove(data + "/SHOP.ZM" + end);
         fs::create_directory(data + "/SHOP.ZM");
       },
       data + "/SHOP.ZM: cannot be read (it is no file)"},
      {"a used slot past the end", [&] { patchRd(11, 2 + 2 * 1, 200); },
       data + "/" + rdName + ": slot 2 names field record 200, past the end of the file"},
      {"a used slot on a table record", [&] { patchRd(11, 2, 3); },
       data + "/" + rdName + ": slot 1 names field record 3, which is no field record"},
      {"a report cut inside its tables", [&] { cut(rd, 5 * dictionary::kReportRecordLength); },
       data + "/" + rdName + ": its slot tables end at record 5 of 14"},
      {"a report cut before its header", [&] { cut(rd, 100); },
       data + "/" + rdName + ": ends before its header"},
      {"a field definition file ending inside a record",
       [&] { cut(fd, 2 * dictionary::kFieldDefinitionLength + 5); }, data + "/" + fdName + ": ends inside record 3"},
      {"a request of random bytes", [&] { std::ofstream(data + "/RANDOM.json") << "\x01\x02 not JSON"; },
       data + "/RANDOM.json: cannot be read as a request: whose program it is cannot be told"},
      {"a request of the system that does not read as one",
       [&] {
         std::ifstream in(data + "/SHOPMAIN.json");
         json request = json::parse(in);
         request["program_type"] = 9;
         std::ofstream(data + "/SHOPMAIN.json") << request.dump(2);
       },
       data + "/SHOPMAIN.json: a request of the system that cannot be read ("},
      {"a report field record of code 0 alone",
       [&] {
         std::fstream f(rd, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(14 * dictionary::kReportRecordLength);
         f.write(std::string(dictionary::kReportRecordLength, '\0').data(), dictionary::kReportRecordLength);
       },
       data + "/" + rdName + ": cannot be exported as it stands (reports[0].fields[0].name: must not be empty)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data);
    fs::copy(keep, data);
    c.damage();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = runExport({data, "SHOP"});
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err.rfind("zmdefs: " + c.named, 0), 0u) << err;
  }
}

}  // namespace
}  // namespace zelmir::tools
