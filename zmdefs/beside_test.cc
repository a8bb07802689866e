// zmdefs beside a system it did not describe, and beside the programs that
// hold what they edit: a description without a system takes the data
// directory's system and never writes it; a file DICTMT or STMTED holds is
// refused, naming it, and nothing is written; every file is replaced in one
// step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "console/file_hold.h"

namespace zelmir::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

ino_t inodeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class ZmdefsBesideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zmdefs_beside_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_EQ(zmdefs(ZELMIR_SAMPLE_FILE), 0) << err();
  }
  void TearDown() override { fs::remove_all(dir_); }

  int zmdefs(const std::string& description) {
    const std::string command = "cd '" + dir_.string() + "' && '" ZMDEFS_PATH "' '" + description +
                                "' data --install '" ZELMIR_TEST_SOURCE_DIR "/install' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int zmdefsOn(const json& description) {
    std::ofstream(dir_ / "d.json") << description.dump();
    return zmdefs((dir_ / "d.json").string());
  }
  std::string err() const { return slurp(dir_ / "err.txt"); }
  fs::path data(const std::string& name) const { return dir_ / "data" / name; }

  fs::path dir_;
};

// A new screen drawn with the system's fields and a program on it, written
// into a data directory that holds the system.
json newScreenAndProgram() {
  return json::parse(R"json({
    "screens": [{"name": "CITYSCR", "description": "Cities", "file": "CUST",
                 "layout": ["", " Customer [CUSTNO]", " City     [CITY              ]"]}],
    "programs": [{"name": "CITYPRG", "type": 3, "prefix": "ci",
                  "screens": [{"name": "CITYSCR"}],
                  "files": [{"name": "CUST", "type": "U"}]}]})json");
}

TEST_F(ZmdefsBesideTest, WithoutASystemTheDataDirectorysSystemIsUsedAndNeverWritten) {
  const std::string system = slurp(data("SHOP.ZM"));
  const ino_t inode = inodeOf(data("SHOP.ZM"));
  ASSERT_EQ(zmdefsOn(newScreenAndProgram()), 0) << err();
  EXPECT_EQ(slurp(dir_ / "out.txt"), "CITYSCR.SD\nCITYSCR.FD\nCITYSCR.VP\nCITYPRG.json\n");
  EXPECT_EQ(inodeOf(data("SHOP.ZM")), inode);
  EXPECT_EQ(slurp(data("SHOP.ZM")), system);
  // The program definition file the sample wrote is not the description's:
  // it stays as it was.
  const json request = json::parse(slurp(data("CITYPRG.json")));
  EXPECT_EQ(request["system_name"], "SHOP");
  EXPECT_EQ(request["files"][0]["description"], "Customers");
  EXPECT_EQ(request["files"][0]["key_expressions"][1], "UPPER(~CNAME~)");
  EXPECT_EQ(request["screen_field_table"][1]["get_specification"], "'021012000N.NN'");
  EXPECT_EQ(request["program_definition_file"], "data/PROGDEF");
  // A field the system does not define is refused at its place.
  json wrong = newScreenAndProgram();
  wrong["screens"][0]["layout"][2] = " Town     [TOWN]";
  EXPECT_EQ(zmdefsOn(wrong), 1);
  EXPECT_EQ(err(), "zmdefs: " + (dir_ / "d.json").string() +
                       ": screens[0].layout row 3, column 11: TOWN is not a field of the system\n");
}

TEST_F(ZmdefsBesideTest, AFileAnotherProgramHoldsIsRefusedAndNothingIsWritten) {
  const struct {
    const char* held;
    const char* holder;
  } cases[] = {{"SHOP.ZM", "DICTMT or MKDATA works on this system"}, {"ORDENT.VP", "STMTED edits this screen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    // A file the run would replace, changed so that a write would show.
    std::ofstream(data("CUSTSCR.SD"), std::ios::binary) << "marker\r\n";
    console::FileHold hold;
    ASSERT_TRUE(hold.take(data(c.held).string()));
    EXPECT_EQ(zmdefs(ZELMIR_SAMPLE_FILE), 1);
    EXPECT_EQ(err(), "zmdefs: data/" + std::string(c.held) + " is in use by another program (" + c.holder +
                         "); nothing written\n");
    EXPECT_EQ(slurp(data("CUSTSCR.SD")), "marker\r\n");
    hold.release();
    ASSERT_EQ(zmdefs(ZELMIR_SAMPLE_FILE), 0) << err();
    EXPECT_NE(slurp(data("CUSTSCR.SD")), "marker\r\n");
  }
}

// Each file is written beside the old one and renamed over it: a reader of
// the old file keeps it whole, nothing is left beside.
TEST_F(ZmdefsBesideTest, EveryFileIsReplacedInOneStep) {
  std::ifstream old(data("SHOPMENU.QXF"), std::ios::binary);
  const std::string before = slurp(data("SHOPMENU.QXF"));
  const ino_t inode = inodeOf(data("SHOPMENU.QXF"));
  ASSERT_EQ(zmdefs(ZELMIR_SAMPLE_FILE), 0) << err();
  EXPECT_NE(inodeOf(data("SHOPMENU.QXF")), inode);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(old)), {}), before);
  for (const auto& entry : fs::directory_iterator(dir_ / "data"))
    EXPECT_EQ(entry.path().string().find(".new"), std::string::npos) << entry.path();
}

}  // namespace
}  // namespace zelmir::tools
