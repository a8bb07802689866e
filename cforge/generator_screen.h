// What CFORGE shows while it runs and the one key it listens for. On a
// terminal and headless the console screen shows the progress texts (row 18),
// the thousands of generated characters (row 19) and the error report (rows
// 21 to 24), and Tab aborts the run; a run without a terminal shows nothing
// and cannot be aborted. Phases only talk to this interface.
#pragma once

#include <string_view>

namespace zelmir::cforge {

class GeneratorScreen {
 public:
  virtual ~GeneratorScreen() = default;
  // Text at (row, col) in the normal colours.
  virtual void showText(int row, int col, std::string_view text) = 0;
  // The error report's screen part: bell; rows 21 to 24 cleared; at row 22,
  // column 1, "FATAL ERROR IN GENERATION CYCLE " bright, then the message.
  virtual void showError(std::string_view message) = 0;
  // Reads every waiting key. True when one of them was Tab.
  virtual bool abortRequested() = 0;
};

// The console (theConsole()); works without a terminal as well, drawing into
// the buffer only and never seeing a key.
class ConsoleGeneratorScreen : public GeneratorScreen {
 public:
  void showText(int row, int col, std::string_view text) override;
  void showError(std::string_view message) override;
  bool abortRequested() override;
};

// Shows nothing and never aborts (tests of the writer and the phases).
class NullGeneratorScreen : public GeneratorScreen {
 public:
  void showText(int, int, std::string_view) override {}
  void showError(std::string_view) override {}
  bool abortRequested() override { return false; }
};

}  // namespace zelmir::cforge
