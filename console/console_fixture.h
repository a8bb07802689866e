// Test fixture for the console toolkit: a fresh screen, normal colours, the
// default key table from install/TABLE.KYS and a headless terminal that
// types a key script on a virtual clock. Header only; used by *_test.cc.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/headless_terminal.h"
#include "console/kbread.h"
#include "console/key_script.h"
#include "console/key_table.h"
#include "console/messages.h"
#include "console/zmcolor.h"

namespace zelmir::console::testing {

inline std::string sourcePath(const std::string& relative) {
  const char* dir = std::getenv("ZELMIR_SOURCE_DIR");
  return std::string(dir ? dir : ".") + "/" + relative;
}

class ConsoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    loadKeyTable(sourcePath("install/TABLE.KYS"));
    keyTable().dateOrder = std::string("E");
    keyTable().signStyle = std::string("B");
    theConsole().screen().fill(' ', 0x07);
    theConsole().screen().setCursor(1, 1);
    initColours(7, 0);
    setInterruptKeyDialog(nullptr);
    setCommandKeyDialog(nullptr);
    script("");
    clearMessageLines();
  }
  void TearDown() override { theConsole().setTerminal(nullptr); }

  // Replaces the terminal with one that types `text` (key script syntax).
  HeadlessTerminal& script(const std::string& text) {
    KeyScript items;
    std::string error;
    EXPECT_TRUE(parseKeyScript(text, items, error)) << error;
    auto terminal = std::make_unique<HeadlessTerminal>(items, theConsole().screen(),
                                                       HeadlessTerminal::Options{});
    terminal_ = terminal.get();
    theConsole().setTerminal(std::move(terminal));
    return *terminal_;
  }
  HeadlessTerminal& terminal() { return *terminal_; }

  // The characters of a row (1-based columns from..to).
  static std::string row(int r, int from = 1, int to = kCols) {
    std::string text;
    for (int c = from; c <= to; ++c) text += static_cast<char>(theConsole().screen().at(r, c).ch);
    return text;
  }
  static std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first);
  }
  // Seconds on the virtual clock since 12:00:00.
  double elapsed() { return terminal_->secondsSinceMidnight() - 12 * 3600; }

 private:
  HeadlessTerminal* terminal_ = nullptr;
};

}  // namespace zelmir::console::testing
