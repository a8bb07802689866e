// LISTSD over a directory of screen layouts: the name given is kept unless
// an entry is chosen.
#include "console/list_sd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console/console_fixture.h"
#include "console/prt.h"

namespace zelmir::console {
namespace {

// Gives each test its own directory, removed with its files afterwards.
class ListSdTest : public testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    ConsoleFixture::TearDown();
  }
  void layout(const std::string& name, const std::string& description) {
    std::ofstream(dir_ + "/" + name + ".SD", std::ios::binary) << description << "\r\n";
  }
  // The keys are queued before the list opens. name starts as OLD, so getting OLD back shows that
  // LISTSD left it alone.
  std::string pick(const std::string& keys, std::string name = "OLD") {
    script(keys);
    LISTSD(8, 35, 23, 73, dir_ + "/", "*.SD", name, 3, keyTable());
    return name;
  }
  // The process id and the test name keep runs at the same time out of each other's files.
  std::string dir_ = std::filesystem::temp_directory_path() /
                     ("list_sd_test." + std::to_string(getpid()) + "." +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ListSdTest, NoLayoutsLeaveTheNameAndShowNothing) {
  PRT(10, 40, "UNDER");
  layout("NOTSD", "x");
  // The directory is not empty, but nothing in it matches the mask any more.
  std::filesystem::rename(dir_ + "/NOTSD.SD", dir_ + "/NOTSD.FD");
  EXPECT_EQ(pick("<Enter>"), "OLD");
  EXPECT_EQ(row(10, 40, 44), "UNDER");
  EXPECT_EQ(row(24), std::string(80, ' '));
}

TEST_F(ListSdTest, ReturnOrALetterChoosesEscKeepsTheName) {
  layout("CUSTSCR", "Customers");
  PRT(10, 40, "UNDER");
  EXPECT_EQ(pick("<snap> <Enter>"), "CUSTSCR");
  // The name has 7 letters and is filled to 10, hence three blanks before the description.
  EXPECT_NE(terminal().dumpText().find("CUSTSCR   Customers"), std::string::npos)
      << terminal().dumpText();
  EXPECT_EQ(row(10, 40, 44), "UNDER");  // the screen is restored
  EXPECT_EQ(pick("<Esc>"), "OLD");
  EXPECT_EQ(pick("\"c\""), "CUSTSCR");
  // The letter finds no entry and the list stays open, so the Esc is needed to end it.
  EXPECT_EQ(pick("\"x\" <Esc>"), "OLD");  // no entry begins with X
}

}  // namespace
}  // namespace zelmir::console
