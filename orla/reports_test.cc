// The ISAM error report and the fatal ORLA report, rendered headlessly.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/key_script.h"
#include "console/key_table.h"
#include "orla/isam.h"
#include "orla/isam_report.h"
#include "orla/orla3.h"
#include "orla/service.h"
#include "orla/test_dir.h"

namespace zelmir::orla {
namespace {

// Thrown by the menu handler to unwind out of run(), so the test gets control back.
struct LeftToMenu {};

// Puts a scripted terminal on the shared console and returns a plain pointer to it. The console
// owns the terminal, so the pointer is good only until another setTerminal call. A script that
// does not parse fails the test but does not stop it here.
console::HeadlessTerminal* headless(const std::string& script, const std::string& dump = "") {
  // Field input reads the keys through the installation's key table.
  console::loadKeyTable(
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "install" / "TABLE.KYS")
          .string());
  console::KeyScript keys;
  std::string error;
  EXPECT_TRUE(console::parseKeyScript(script, keys, error)) << error;
  console::HeadlessTerminal::Options options;
  options.dumpPath = dump;
  auto& con = console::theConsole();
  auto terminal = std::make_unique<console::HeadlessTerminal>(keys, con.screen(), options);
  // Taken before the move, which leaves the unique_ptr empty.
  auto* raw = terminal.get();
  con.setTerminal(std::move(terminal));
  return raw;
}

TEST(IsamReportTest, UnknownOperationShowsTheReportAndLeavesForTheMenu) {
  testing::TestDir dir;
  console::HeadlessTerminal* terminal = headless("\"X\" <Enter> <snap> \"e\" <Enter>");
  IsamLayer isam;
  // A valid create comes first. It leaves channel 1 open and the request block filled, so the
  // later checks can tell whether the unknown operation reached the service and whether the
  // channel was closed.
  isam.IsamOp = "OC";
  isam.IsamFile = dir.file("r");
  isam.IsamKeyLength = 4;
  isam.IsamChannel = 1;
  isam.run();
  ASSERT_EQ(isam.IsamResult, kIsamDone);
  bool menu = false;
  console::setMainMenuHandler([&] {
    menu = true;
    throw LeftToMenu{};
  });
  isam.IsamOp = "XY";
  EXPECT_THROW(isam.run(), LeftToMenu);
  // The handler captures the local menu by reference, so it is removed before that variable goes
  // out of scope.
  console::setMainMenuHandler(nullptr);
  EXPECT_TRUE(menu);
  EXPECT_EQ(isam.IsamResult, kIsamFailed);
  EXPECT_EQ(isam.request().functionCode, fn::kCreate);  // the service was not called
  EXPECT_EQ(isam.request().errorCode, err::kUnknownFunction);
  const std::string& dump = terminal->dumpText();
  EXPECT_NE(dump.find("ISAM ERROR - Unknown isam function call"), std::string::npos) << dump;
  EXPECT_NE(dump.find("SEEK ADVICE BEFORE PROCEEDING"), std::string::npos);
  EXPECT_NE(dump.find("Press E to end program"), std::string::npos);
  EXPECT_GE(terminal->bells(), 1);
  // "X" was not taken: the question was still there for the snap.
  EXPECT_NE(dump.find("--- snap"), std::string::npos);
  // Function 13 ran: the channel is free again.
  OrlaRequest r;
  // Error 10 is the answer for an unbound channel; had channel 1 stayed open, the empty file would
  // have given 4.
  EXPECT_EQ(testing::call(r, fn::kFirst, 1), err::kChannelNotOpen);
  console::theConsole().setTerminal(nullptr);
}

// EXPECT_EXIT runs its block in a child process, so the terminal's memory is out of reach here and
// the screen has to come back through the dump file.
TEST(OrlaFatalTest, ListsTheRequestBlockAndEndsTheProgram) {
  testing::TestDir dir;
  const std::string dumpPath = dir.file("screen.txt");
  const std::string file = dir.file("f");
  EXPECT_EXIT(
      {
        headless("<snap> \"x\"", dumpPath);
        setOrlaProgramName("DICTMT");
        int status = 0;
        OrlaCreate(file, 0, 110, status);
        OrlaAddKey(0, "KEY", 1, status);  // channel 0: create on it failed, error 14
        OrlaAddKey(-2, "KEY", 3, status);
        OrlaFatal(status);
      },
      ::testing::ExitedWithCode(1), "");
  std::ifstream in(dumpPath);
  std::stringstream text;
  text << in.rdbuf();
  const std::string dump = text.str();
  std::vector<std::string> rows;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // Stops the test before the row checks, which index up to row 20 and would otherwise read past
  // the vector.
  ASSERT_GT(rows.size(), 20u) << dump;
  EXPECT_EQ(rows[0].rfind("--- snap", 0), 0u) << rows[0];
  // Element 0 is the snap heading, so screen rows count from 1 without any adjustment.
  auto row = [&](int n) { return rows[n]; };  // screen row n is line n of the dump
  // rfind with position 0 can match only at the start, which makes this a prefix test that ignores
  // whatever fills the rest of the row.
  EXPECT_EQ(row(1).rfind("THE FOLLOWING FATAL ORLA ERROR HAS OCCURRED IN PROGRAM DICTMT : -", 0),
            0u);
  EXPECT_EQ(row(3).rfind("File not open", 0), 0u) << row(3);
  // The name and the key length of 110 come from the failed create: the block is reused, and the
  // two adds did not replace them.
  EXPECT_EQ(row(5).rfind("Filename       : " + file, 0), 0u) << row(5);
  EXPECT_EQ(row(6).rfind("Duplicate flag : U", 0), 0u);
  EXPECT_EQ(row(7).rfind("Key in         : KEY", 0), 0u);
  // Key in and key out are 110 characters wide: each takes two rows.
  EXPECT_EQ(row(9).rfind("Key out        : ", 0), 0u) << row(9);
  // The values are those of the second add: channel -2, function 10 and record 3, refused with
  // error 10 because that channel is not open.
  EXPECT_EQ(row(11).rfind("Channel no.    : -2 ", 0), 0u) << row(11);
  EXPECT_EQ(row(12).rfind("Key length     :  110 ", 0), 0u);
  EXPECT_EQ(row(13).rfind("Function code  :  10 ", 0), 0u);
  EXPECT_EQ(row(14).rfind("Data record in :  3 ", 0), 0u);
  EXPECT_EQ(row(15).rfind("Data record out:  0 ", 0), 0u);
  EXPECT_EQ(row(16).rfind("Error code     :  10 ", 0), 0u);
  EXPECT_EQ(row(17).rfind("Compiled flag  :  0 ", 0), 0u);
  EXPECT_EQ(row(19).rfind("Please make a note of the above, and then press a key", 0), 0u);
  EXPECT_EQ(row(20).rfind("to allow the program to make a controlled shutdown", 0), 0u);
}

TEST(OrlaFatalTest, TextsOfTheModule) {
  EXPECT_EQ(orlaFatalText(1), "Unknown ORLA function call");
  EXPECT_EQ(orlaFatalText(13), "Key not found for deletion");
  EXPECT_EQ(orlaFatalText(14), "No more file channels available");
  // Codes without a text give an empty string. That holds for 17, which the service does not
  // define, and also for 27, its code for a locked file.
  EXPECT_EQ(orlaFatalText(17), "");
  EXPECT_EQ(orlaFatalText(26), "Illegal write");
  EXPECT_EQ(orlaFatalText(27), "");
  EXPECT_EQ(orlaFatalText(0), "");
}

}  // namespace
}  // namespace zelmir::orla
